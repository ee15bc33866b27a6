// The form's settings as the settings file keeps them from one start of the program to the next.
#pragma once

#include "watermark.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QSettings;

// What the form remembers from one start of the program to the next.
struct FormSettings {
    QString sourceFolder;
    bool includesSubfolders = false;
    QString destinationFolder;
    QString logoFile;
    bool usesText = false;
    // With usesText, the logo as well ("both" in the file).
    bool usesLogoWithText = false;
    TextPlacement textPlacement = TextPlacement::BelowLogo;
    QString text;
    QString fontFamily;
    QString fontSize;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor textColor; // invalid while no colour has been chosen
    int opacityPercent = 0;
    Anchor anchor = Anchor::UpperLeft;
    MarkSizeMode markSize = MarkSizeMode::OwnSize;
    int markSizePercent = 20;
    int marginPercent = 0;
    int angleDegrees = 0;
    bool tiles = false;
    int tileSpacingPercent = 50;
    bool hasOutline = false;
    bool hasShadow = false;
    bool choosesColour = false;
    bool resizes = false;
    bool keepsAspect = false;
    int width = -1; // -1 stands for a size field left empty
    int height = -1;
    QString outputExtension;
    int outputQuality = 0;
    // The preview's size and place as QWidget::saveGeometry gives them; empty until it is opened.
    QByteArray previewGeometry;
};

// The items the form's lists offer; a remembered value must be one of them.
struct FormChoices {
    QStringList fontFamilies;
    QStringList fontSizes;
    QStringList outputExtensions;
};

// The items of the form's size and format boxes, for the front ends that have no form.
extern const QStringList formFontSizes;
extern const QStringList formOutputExtensions;

// The names the settings file gives the nine anchors, "upper-left" to "lower-right", row by row.
QString anchorName(Anchor anchor);
std::optional<Anchor> anchorNamed(const QString& name);
QStringList anchorNameList();

// The names the settings file gives the mark's sizes: "own", then the side a relative size is
// measured on, "width", "height", "shorter" and "longer".
QString markSizeModeName(MarkSizeMode mode);
std::optional<MarkSizeMode> markSizeModeNamed(const QString& name);

// The percentages the form's mark size and margin boxes take.
constexpr int smallestMarkSizePercent = 1;
constexpr int largestMarkSizePercent = 100;
constexpr int largestMarginPercent = 25;
// The degrees the form's angle box takes, and the percentages of its gap between repeated copies.
constexpr int smallestAngleDegrees = -180;
constexpr int largestAngleDegrees = 180;
constexpr int smallestTileSpacingPercent = 10;
constexpr int largestTileSpacingPercent = 400;

// The names the settings file gives the places of a text beside a logo: "below" and "beside".
QString textPlacementName(TextPlacement placement);
std::optional<TextPlacement> textPlacementNamed(const QString& name);

// A key that a settings file holds with a value the form cannot take.
struct RejectedSetting {
    QString key;
    QString value;
};

// Reads the remembered form key by key: a key that is missing, of the wrong type, out of range or
// not among the choices leaves that field of the fallback as it is. Keys that are present but
// cannot be taken are added to rejected, when it is given, in the order of the form.
FormSettings readFormSettings(const QSettings& settings, const FormChoices& choices, FormSettings fallback,
    QList<RejectedSetting>* rejected = nullptr);

// Replaces everything the settings hold with the form's keys, so a damaged or older file is
// rewritten whole. The preview's geometry is written once there is one.
void writeFormSettings(QSettings& settings, const FormSettings& form);

// Reading the settings file key by key against what the form can take, and writing it whole.
#include "formsettings.h"

#include <QRegularExpression>
#include <QSettings>

#include <optional>
#include <utility>

namespace {

const QString sourceFolderKey = QStringLiteral("Form/sourceFolder");
const QString includeSubfoldersKey = QStringLiteral("Form/includeSubfolders");
const QString destinationFolderKey = QStringLiteral("Form/destinationFolder");
const QString logoFileKey = QStringLiteral("Form/logoFile");
const QString watermarkKey = QStringLiteral("Form/watermark");
const QString textKey = QStringLiteral("Form/text");
const QString fontKey = QStringLiteral("Form/font");
const QString fontSizeKey = QStringLiteral("Form/fontSize");
const QString boldKey = QStringLiteral("Form/bold");
const QString italicKey = QStringLiteral("Form/italic");
const QString underlineKey = QStringLiteral("Form/underline");
const QString textColorKey = QStringLiteral("Form/textColor");
const QString opacityKey = QStringLiteral("Form/opacity");
const QString positionKey = QStringLiteral("Form/position");
const QString markSizeKey = QStringLiteral("Form/markSize");
const QString markSizePercentKey = QStringLiteral("Form/markSizePercent");
const QString marginKey = QStringLiteral("Form/margin");
const QString angleKey = QStringLiteral("Form/angle");
const QString tileKey = QStringLiteral("Form/tile");
const QString tileSpacingKey = QStringLiteral("Form/tileSpacing");
const QString outlineKey = QStringLiteral("Form/outline");
const QString shadowKey = QStringLiteral("Form/shadow");
const QString autoColorKey = QStringLiteral("Form/autoColor");
const QString textPlacementKey = QStringLiteral("Form/textPlacement");
const QString resizeKey = QStringLiteral("Form/resize");
const QString keepAspectRatioKey = QStringLiteral("Form/keepAspectRatio");
const QString widthKey = QStringLiteral("Form/width");
const QString heightKey = QStringLiteral("Form/height");
const QString outputExtensionKey = QStringLiteral("Form/outputExtension");
const QString outputQualityKey = QStringLiteral("Form/outputQuality");
const QString previewGeometryKey = QStringLiteral("Form/previewGeometry");

const std::pair<Anchor, QString> anchorNames[] = {
    { Anchor::UpperLeft, QStringLiteral("upper-left") },
    { Anchor::UpperCenter, QStringLiteral("upper-center") },
    { Anchor::UpperRight, QStringLiteral("upper-right") },
    { Anchor::CenterLeft, QStringLiteral("center-left") },
    { Anchor::Center, QStringLiteral("center") },
    { Anchor::CenterRight, QStringLiteral("center-right") },
    { Anchor::LowerLeft, QStringLiteral("lower-left") },
    { Anchor::LowerCenter, QStringLiteral("lower-center") },
    { Anchor::LowerRight, QStringLiteral("lower-right") },
};

const std::pair<MarkSizeMode, QString> markSizeModeNames[] = {
    { MarkSizeMode::OwnSize, QStringLiteral("own") },
    { MarkSizeMode::PercentOfWidth, QStringLiteral("width") },
    { MarkSizeMode::PercentOfHeight, QStringLiteral("height") },
    { MarkSizeMode::PercentOfShorterSide, QStringLiteral("shorter") },
    { MarkSizeMode::PercentOfLongerSide, QStringLiteral("longer") },
};

const std::pair<TextPlacement, QString> textPlacementNames[] = {
    { TextPlacement::BelowLogo, QStringLiteral("below") },
    { TextPlacement::BesideLogo, QStringLiteral("beside") },
};

} // namespace

QString textPlacementName(TextPlacement placement)
{
    for (const auto& [candidate, name] : textPlacementNames) {
        if (candidate == placement)
            return name;
    }
    return textPlacementNames[0].second;
}

std::optional<TextPlacement> textPlacementNamed(const QString& name)
{
    for (const auto& [placement, candidate] : textPlacementNames) {
        if (candidate == name)
            return placement;
    }
    return std::nullopt;
}

QString markSizeModeName(MarkSizeMode mode)
{
    for (const auto& [candidate, name] : markSizeModeNames) {
        if (candidate == mode)
            return name;
    }
    return markSizeModeNames[0].second;
}

std::optional<MarkSizeMode> markSizeModeNamed(const QString& name)
{
    for (const auto& [mode, candidate] : markSizeModeNames) {
        if (candidate == name)
            return mode;
    }
    return std::nullopt;
}

QString anchorName(Anchor anchor)
{
    for (const auto& [candidate, name] : anchorNames) {
        if (candidate == anchor)
            return name;
    }
    return anchorNames[0].second;
}

std::optional<Anchor> anchorNamed(const QString& name)
{
    for (const auto& [anchor, candidate] : anchorNames) {
        if (candidate == name)
            return anchor;
    }
    return std::nullopt;
}

QStringList anchorNameList()
{
    QStringList names;
    for (const auto& entry : anchorNames)
        names.append(entry.second);
    return names;
}

const QStringList formFontSizes = { QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
    QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("10.5"), QStringLiteral("11"),
    QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("15"),
    QStringLiteral("16"), QStringLiteral("18"), QStringLiteral("20"), QStringLiteral("22"),
    QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("28"), QStringLiteral("32"),
    QStringLiteral("36"), QStringLiteral("40"), QStringLiteral("44"), QStringLiteral("48"),
    QStringLiteral("54"), QStringLiteral("60"), QStringLiteral("66"), QStringLiteral("72"),
    QStringLiteral("80"), QStringLiteral("88"), QStringLiteral("96") };

const QStringList formOutputExtensions = { QStringLiteral(".bmp"), QStringLiteral(".jpg"),
    QStringLiteral(".jpeg"), QStringLiteral(".png"), QStringLiteral(".ppm"), QStringLiteral(".tiff"),
    QStringLiteral(".xbm"), QStringLiteral(".xpm"), QStringLiteral(".webp"), QStringLiteral(".avif") };

namespace {

const QString imageMode = QStringLiteral("image");
const QString textMode = QStringLiteral("text");
const QString bothMode = QStringLiteral("both");

// The percentages of the opacity and quality boxes, and what the size fields' validator takes.
constexpr int largestPercent = 100;
constexpr int largestSize = 9999;

// A text file hands every value back as a string; a value still held from this process's own
// writes keeps its type. A list (an unquoted comma) or anything else is of the wrong type.
std::optional<QString> stringValue(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> boolValue(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const std::optional<QString> text = stringValue(settings, key);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

std::optional<int> intValue(const QSettings& settings, const QString& key, int smallest, int largest)
{
    const QVariant value = settings.value(key);
    bool isNumber = false;
    qlonglong number = 0;
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        number = value.toLongLong(&isNumber);
    else if (value.typeId() == QMetaType::QString)
        number = value.toString().toLongLong(&isNumber, 10);
    if (!isNumber || number < smallest || number > largest)
        return std::nullopt;
    return int(number);
}

std::optional<QString> choiceValue(const QSettings& settings, const QString& key, const QStringList& choices)
{
    const std::optional<QString> text = stringValue(settings, key);
    if (!text || !choices.contains(*text))
        return std::nullopt;
    return text;
}

struct MarkMode {
    bool usesText;
    bool usesLogoWithText;
};

std::optional<MarkMode> markModeValue(const QSettings& settings)
{
    const std::optional<QString> mode
        = choiceValue(settings, watermarkKey, { imageMode, textMode, bothMode });
    if (!mode)
        return std::nullopt;
    return MarkMode { *mode != imageMode, *mode == bothMode };
}

QString markModeName(const FormSettings& form)
{
    if (!form.usesText)
        return imageMode;
    return form.usesLogoWithText ? bothMode : textMode;
}

std::optional<TextPlacement> textPlacementValue(const QSettings& settings)
{
    const std::optional<QString> text = stringValue(settings, textPlacementKey);
    return text ? textPlacementNamed(*text) : std::nullopt;
}

// An empty value is a colour never chosen; otherwise #rrggbb or #aarrggbb.
std::optional<QColor> colorValue(const QSettings& settings)
{
    static const QRegularExpression hexColor(QStringLiteral("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    const std::optional<QString> text = stringValue(settings, textColorKey);
    if (!text)
        return std::nullopt;
    if (text->isEmpty())
        return QColor();
    if (!hexColor.match(*text).hasMatch())
        return std::nullopt;
    return QColor(*text);
}

std::optional<Anchor> anchorValue(const QSettings& settings)
{
    const std::optional<QString> text = stringValue(settings, positionKey);
    return text ? anchorNamed(*text) : std::nullopt;
}

std::optional<MarkSizeMode> markSizeValue(const QSettings& settings)
{
    const std::optional<QString> text = stringValue(settings, markSizeKey);
    return text ? markSizeModeNamed(*text) : std::nullopt;
}

// An empty value is an empty field.
std::optional<int> sizeValue(const QSettings& settings, const QString& key)
{
    const std::optional<QString> text = stringValue(settings, key);
    if (text && text->isEmpty())
        return -1;
    return intValue(settings, key, 0, largestSize);
}

// Written as @ByteArray(...), which the file hands back as bytes.
std::optional<QByteArray> bytesValue(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

// A value as the file spells it, for naming a rejected one; a list was written with commas.
QString valueText(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                    : value.toString();
}

class FormReader {
public:
    FormReader(const QSettings& settings, QList<RejectedSetting>* rejected)
        : settings(settings)
        , rejected(rejected)
    {
    }

    template <typename T> void take(T& field, const QString& key, const std::optional<T>& value)
    {
        if (value)
            field = *value;
        else if (rejected && settings.contains(key))
            rejected->append({ key, valueText(settings.value(key)) });
    }

private:
    const QSettings& settings;
    QList<RejectedSetting>* rejected;
};

} // namespace

FormSettings readFormSettings(const QSettings& settings, const FormChoices& choices, FormSettings form,
    QList<RejectedSetting>* rejected)
{
    FormReader reader(settings, rejected);
    reader.take(form.sourceFolder, sourceFolderKey, stringValue(settings, sourceFolderKey));
    reader.take(form.includesSubfolders, includeSubfoldersKey, boolValue(settings, includeSubfoldersKey));
    reader.take(form.destinationFolder, destinationFolderKey, stringValue(settings, destinationFolderKey));
    reader.take(form.logoFile, logoFileKey, stringValue(settings, logoFileKey));
    MarkMode mode { form.usesText, form.usesLogoWithText };
    reader.take(mode, watermarkKey, markModeValue(settings));
    form.usesText = mode.usesText;
    form.usesLogoWithText = mode.usesLogoWithText;
    reader.take(form.textPlacement, textPlacementKey, textPlacementValue(settings));
    reader.take(form.text, textKey, stringValue(settings, textKey));
    reader.take(form.fontFamily, fontKey, choiceValue(settings, fontKey, choices.fontFamilies));
    reader.take(form.fontSize, fontSizeKey, choiceValue(settings, fontSizeKey, choices.fontSizes));
    reader.take(form.bold, boldKey, boolValue(settings, boldKey));
    reader.take(form.italic, italicKey, boolValue(settings, italicKey));
    reader.take(form.underline, underlineKey, boolValue(settings, underlineKey));
    reader.take(form.textColor, textColorKey, colorValue(settings));
    reader.take(form.opacityPercent, opacityKey, intValue(settings, opacityKey, 0, largestPercent));
    reader.take(form.anchor, positionKey, anchorValue(settings));
    reader.take(form.markSize, markSizeKey, markSizeValue(settings));
    reader.take(form.markSizePercent, markSizePercentKey,
        intValue(settings, markSizePercentKey, smallestMarkSizePercent, largestMarkSizePercent));
    reader.take(form.marginPercent, marginKey, intValue(settings, marginKey, 0, largestMarginPercent));
    reader.take(
        form.angleDegrees, angleKey, intValue(settings, angleKey, smallestAngleDegrees, largestAngleDegrees));
    reader.take(form.tiles, tileKey, boolValue(settings, tileKey));
    reader.take(form.tileSpacingPercent, tileSpacingKey,
        intValue(settings, tileSpacingKey, smallestTileSpacingPercent, largestTileSpacingPercent));
    reader.take(form.hasOutline, outlineKey, boolValue(settings, outlineKey));
    reader.take(form.hasShadow, shadowKey, boolValue(settings, shadowKey));
    reader.take(form.choosesColour, autoColorKey, boolValue(settings, autoColorKey));
    reader.take(form.resizes, resizeKey, boolValue(settings, resizeKey));
    reader.take(form.keepsAspect, keepAspectRatioKey, boolValue(settings, keepAspectRatioKey));
    reader.take(form.width, widthKey, sizeValue(settings, widthKey));
    reader.take(form.height, heightKey, sizeValue(settings, heightKey));
    reader.take(form.outputExtension, outputExtensionKey,
        choiceValue(settings, outputExtensionKey, choices.outputExtensions));
    reader.take(
        form.outputQuality, outputQualityKey, intValue(settings, outputQualityKey, 0, largestPercent));
    reader.take(form.previewGeometry, previewGeometryKey, bytesValue(settings, previewGeometryKey));
    return form;
}

void writeFormSettings(QSettings& settings, const FormSettings& form)
{
    const auto sizeText = [](int size) { return size < 0 ? QString() : QString::number(size); };
    settings.clear();
    settings.setValue(sourceFolderKey, form.sourceFolder);
    settings.setValue(includeSubfoldersKey, form.includesSubfolders);
    settings.setValue(destinationFolderKey, form.destinationFolder);
    settings.setValue(logoFileKey, form.logoFile);
    settings.setValue(watermarkKey, markModeName(form));
    settings.setValue(textPlacementKey, textPlacementName(form.textPlacement));
    settings.setValue(textKey, form.text);
    settings.setValue(fontKey, form.fontFamily);
    settings.setValue(fontSizeKey, form.fontSize);
    settings.setValue(boldKey, form.bold);
    settings.setValue(italicKey, form.italic);
    settings.setValue(underlineKey, form.underline);
    settings.setValue(
        textColorKey, form.textColor.isValid() ? form.textColor.name(QColor::HexArgb) : QString());
    settings.setValue(opacityKey, form.opacityPercent);
    settings.setValue(positionKey, anchorName(form.anchor));
    settings.setValue(markSizeKey, markSizeModeName(form.markSize));
    settings.setValue(markSizePercentKey, form.markSizePercent);
    settings.setValue(marginKey, form.marginPercent);
    settings.setValue(angleKey, form.angleDegrees);
    settings.setValue(tileKey, form.tiles);
    settings.setValue(tileSpacingKey, form.tileSpacingPercent);
    settings.setValue(outlineKey, form.hasOutline);
    settings.setValue(shadowKey, form.hasShadow);
    settings.setValue(autoColorKey, form.choosesColour);
    settings.setValue(resizeKey, form.resizes);
    settings.setValue(keepAspectRatioKey, form.keepsAspect);
    settings.setValue(widthKey, sizeText(form.width));
    settings.setValue(heightKey, sizeText(form.height));
    settings.setValue(outputExtensionKey, form.outputExtension);
    settings.setValue(outputQualityKey, form.outputQuality);
    if (!form.previewGeometry.isEmpty())
        settings.setValue(previewGeometryKey, form.previewGeometry);
}

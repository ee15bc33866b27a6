/*
 * Declares the main window, which turns the form's choices into stamped images. The widgets in ui
 * hold most of the state; the listed file names and the text colour are kept beside them.
 * doWatermark gathers and checks a RunSettings, then processFiles takes each image through
 * stampImage and resizeImage.
 */
#pragma once

#include "ui_mainwindow.h"

#include <QColor>
#include <QMainWindow>
#include <QStringList>

#include <array>
#include <utility>

class QPainter;
class QSettings;
class ImprintaProbe;

// An enum class declared without its values is already a complete type, so anchorButtons can hold
// it by value; the structs below stay incomplete until their definitions are included.
enum class Anchor;
struct FormChoices;
struct FormSettings;
struct RunSettings;

class Imprinta : public QMainWindow {
    Q_OBJECT

public:
    explicit Imprinta(QWidget* parent = nullptr);
    ~Imprinta() override;

    // Fills the form from what an earlier start left, and from then on saves the form back there
    // at each Start; the settings must outlive the window.
    void restoreSettings(QSettings& settings);
    void saveSettings(QSettings& settings) const;

public slots:
    void selectSourceFolder();
    void selectDestinationFolder();
    void selectLogo();
    void imageTextChange();
    void showColorDialog();
    void doWatermark();
    void about();

private:
    bool stampImage(QPainter& painter, QImage& image, const QImage& logo, const QString& text);
    bool resizeImage(QImage& image, int width, int height);

    bool hasBothFolders();
    bool takeWatermark(RunSettings& run);
    bool wouldReplaceSources(const QString& extension) const;
    void processFiles(const RunSettings& run);
    Anchor checkedAnchor() const;
    std::array<std::pair<QRadioButton*, Anchor>, 9> anchorButtons() const;

    void listSourceFolder(const QString& folder);

    FormSettings formSettings() const;
    FormChoices formChoices() const;
    void applyFormSettings(const FormSettings& form);
    void restoreSourceFolder(const QString& folder);
    void saveToRestoredSettings() const;

    QStringList sourceFiles;
    QColor textColor;
    Ui_MainWindow ui;
    // Borrowed, not owned; null as long as no settings have been handed over.
    QSettings* restoredSettings = nullptr;

    friend class ImprintaProbe;
};

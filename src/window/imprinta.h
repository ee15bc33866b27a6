#pragma once

#include "ui_mainwindow.h"

#include <QColor>
#include <QMainWindow>
#include <QSet>
#include <QStringList>

#include <array>
#include <utility>

class BatchRun;
class QPainter;
class QSettings;
class QShortcut;
class ImprintaProbe;

enum class Anchor;
struct MarkSize;
enum class PhotoResult;
struct FormChoices;
struct FormSettings;
struct PreparedRun;
struct ResizeSettings;
struct RunPreparation;
struct RunSettings;
struct Watermark;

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

protected:
    // Closing during a run stops it: no photo is started after, none is left half written.
    void closeEvent(QCloseEvent* event) override;

private:
    // What a run changes on the form, so that its end can put the form back as it was.
    struct FormBeforeRun {
        QList<bool> enabledStates;
        QString startButtonText;
    };

    // The percentage serves a relative size only, and the points box text at its own size only.
    void markSizeChange();
    void startOrStopRun();
    // Stops the run that is on, as closing the window does, but leaves the window open.
    void stopRun();
    bool stampImage(QPainter& painter, QImage& image, const QImage& logo, const QString& text);
    bool resizeImage(QImage& image, int width, int height);

    // A size field's number, or -1 when it is empty.
    static int sizeFieldValue(const QLineEdit* field);
    bool hasBothFolders();
    bool takeWatermarkSource(QString& logoPath, QString& text);
    bool prepareWithFormLocked(const RunPreparation& preparation, PreparedRun& prepared);
    void processFiles(const RunSettings& run);
    void reportPhoto(const RunSettings& run, int index, PhotoResult result);
    // Everything a user could change or start while a run is on: all but Quit, the progress and
    // the Start button, which stops the run.
    QList<QObject*> controlsLockedDuringRun() const;
    FormBeforeRun lockForm();
    void unlockForm(const FormBeforeRun& before);
    Watermark watermarkFromForm(const QImage& logo, const QByteArray& logoSvg, const QString& text) const;
    MarkSize markSizeFromForm() const;
    ResizeSettings resizeFromForm(int width, int height) const;
    Anchor checkedAnchor() const;
    std::array<std::pair<QRadioButton*, Anchor>, 9> anchorButtons() const;

    void listSourceFolder(const QString& folder);

    FormSettings formSettings() const;
    FormChoices formChoices() const;
    void applyFormSettings(const FormSettings& form);
    void restoreSourceFolder(const QString& folder);
    void saveToRestoredSettings() const;

    QStringList sourceFiles;
    // The places in sourceFiles of names whose bytes are not valid UTF-8: shown, but not openable.
    QSet<int> unrepresentableSourceFiles;
    QColor textColor;
    Ui_MainWindow ui;
    BatchRun* activeRun = nullptr;
    bool isPreparingRun = false;
    bool isStartCancelled = false;
    QShortcut* stopShortcut = nullptr;
    QSettings* restoredSettings = nullptr;

    friend class ImprintaProbe;
};

#pragma once

#include "resultowners.h"
#include "ui_mainwindow.h"

#include <QByteArray>
#include <QColor>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <utility>

class BackgroundListing;
class BatchRun;
class PreviewWindow;
class QPainter;
class QSettings;
class QShortcut;
class ImprintaProbe;

enum class Anchor;
struct MarkSize;
struct PhotoResult;
struct FormChoices;
struct FolderListing;
struct ListingRequest;
struct FormSettings;
struct PreparedRun;
struct PreviewForm;
struct ResizeSettings;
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

    // Opens the preview, or brings it to the front, showing the form as it is.
    void openPreview();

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
    // How a run tells of the images that get no result: a box each, until the user asks for one
    // list at the end instead.
    struct FailureReport {
        bool showsBoxes = true;
        QStringList imagesWithoutResult;
        ResultOwners resultOwners;
    };

    // What a run changes on the form, so that its end can put the form back as it was.
    struct FormBeforeRun {
        QList<bool> enabledStates;
        QString startButtonText;
    };

    // Shows the form's changes in the preview while it is open, gathering those of one turn of the
    // event loop into one.
    void refreshPreview();
    void watchFormForPreview();
    void showFormInPreview();
    PreviewForm previewForm() const;

    // The percentage serves a relative size only, and the points box text at its own size only.
    void markSizeChange();
    void startOrStopRun();
    // Whether the latest press of the Start button came within a double-click of the one that
    // started the run: the second click of a double-click on Start, which is not a stop.
    bool isSecondPressOfStart() const;
    // Stops the run that is on, as closing the window does, but leaves the window open.
    void stopRun();
    bool stampImage(QPainter& painter, QImage& image, const QImage& logo, const QString& text);
    bool resizeImage(QImage& image, int width, int height);

    // A size field's number, or -1 when it is empty.
    static int sizeFieldValue(const QLineEdit* field);
    bool hasBothFolders();
    // Empty when the stamp is a text.
    QString logoPathFromForm() const;
    bool takeLogoPath(QString& logoPath);
    // The run's settings as the form gives them, with the logo not read yet.
    // The run the form asks for, and why its text cannot be stamped, if it cannot.
    RunSettings runSettingsFromForm(QString* textRefusal = nullptr) const;
    bool prepareWithFormLocked(const RunSettings& run, const QString& logoPath, PreparedRun& prepared);
    void processFiles(const RunSettings& run);
    void reportPhoto(const RunSettings& run, int index, const PhotoResult& result, FailureReport& failures);
    // The sentence is the box's text, and the reason, where one is known, its informative text.
    void reportFailure(
        const QString& text, const QString& reason, const QString& imageName, FailureReport& failures);
    void reportReplacedResult(const RunSettings& run, int index, FailureReport& failures);
    void showFailureBox(const QString& text, const QString& reason, FailureReport& failures);
    void reportUnreadableFolders(const RunSettings& run);
    void reportResultsLeftOut(const RunSettings& run);
    void reportCompletion(const RunSettings& run);
    // Everything a user could change or start while a run is on: all but Quit, the progress and
    // the Start button, which stops the run.
    QList<QObject*> controlsLockedDuringRun() const;
    FormBeforeRun lockForm();
    void unlockForm(const FormBeforeRun& before);
    Watermark watermarkFromForm(const QImage& logo, const QString& text) const;
    MarkSize markSizeFromForm() const;
    ResizeSettings resizeFromForm(int width, int height) const;
    Anchor checkedAnchor() const;
    std::array<std::pair<QRadioButton*, Anchor>, 9> anchorButtons() const;

    // Lists the folder off the window's thread, with Start locked until its list is there. The
    // source picker stays free, since a newer listing wins over an older one still under way.
    void listSourceFolder(const QString& folder);
    void takeSourceList(const FolderListing& listing);
    // From now on lists source folders with this; set before any folder is listed.
    void listSourceFoldersWith(const std::function<FolderListing(const ListingRequest& request)>& lister);
    void lockForListing();
    void unlockAfterListing();

    FormSettings formSettings() const;
    FormChoices formChoices() const;
    void applyFormSettings(const FormSettings& form);
    void restoreSourceFolder(const QString& folder);
    void saveToRestoredSettings() const;

    QStringList sourceFiles;
    // The places in sourceFiles of names whose bytes are not valid UTF-8: shown, but not openable.
    QSet<int> unrepresentableSourceFiles;
    // The sub-folders of the listed source folder that could not be read, relative to it.
    QStringList unreadableSourceFolders;
    // How many images the source folder's sub-folders hold while they are not included and it
    // holds none of its own.
    qsizetype imagesInSourceSubfolders = 0;
    QColor textColor;
    Ui_MainWindow ui;
    BatchRun* activeRun = nullptr;
    bool isPreparingRun = false;
    bool isStartCancelled = false;
    QElapsedTimer latestStartButtonPress;
    QElapsedTimer pressThatStartedRun;
    QShortcut* stopShortcut = nullptr;
    std::unique_ptr<BackgroundListing> sourceListing;
    // The locked control that had the keyboard focus, which Qt moves off a control it disables,
    // and the control Qt gave it to: the focus goes back once the list is there.
    QWidget* focusBeforeListing = nullptr;
    QPointer<QWidget> focusDuringListing;
    QSettings* restoredSettings = nullptr;
    PreviewWindow* preview = nullptr;
    // Where the preview was when the form was last saved, until it is opened again.
    QByteArray previewGeometry;
    QTimer previewRefresh;

    friend class ImprintaProbe;
};

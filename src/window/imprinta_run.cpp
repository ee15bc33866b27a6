#include "backgroundlisting.h"
#include "batchrun.h"
#include "failedimagesdialog.h"
#include "folderlisting.h"
#include "imagefiles.h"
#include "imprinta.h"
#include "photomessages.h"
#include "photoresult.h"
#include "phototext.h"
#include "previewwindow.h"
#include "resize.h"
#include "resultowners.h"
#include "runplan.h"
#include "runpreparation.h"
#include "runsettings.h"
#include "translations.h"
#include "watermark.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMessageBox>
#include <QPainter>
#include <QShortcut>

#include <algorithm>
#include <mutex>
#include <thread>

namespace {

// The box turns an event loop of its own until it is answered, so signals and timers still arrive
// while the caller waits.
void inform(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

} // namespace

// An empty field gives -1, but text that toInt cannot read gives 0: "" is -1, "800" is 800, "abc"
// is 0.
int Imprinta::sizeFieldValue(const QLineEdit* field)
{
    return field->text().isEmpty() ? -1 : field->text().toInt(nullptr, 10);
}

void Imprinta::startOrStopRun()
{
    if (!activeRun && !isPreparingRun) {
        // Copied before doWatermark, which returns only when the run is over; presses made
        // meanwhile are measured against this one.
        pressThatStartedRun = latestStartButtonPress;
        doWatermark();
        return;
    }
    if (!isSecondPressOfStart())
        stopRun();
}

// From press to press, as the platform tells a double-click; Escape stops the run at any time.
bool Imprinta::isSecondPressOfStart() const
{
    // With an interval of 400 ms, a press 250 ms after the starting one is ignored, and one at 400
    // ms stops the run. If no press has started a run, the timer is invalid and the press counts
    // as a stop.
    return pressThatStartedRun.isValid()
        && pressThatStartedRun.msecsTo(latestStartButtonPress) < QApplication::doubleClickInterval();
}

// With no run on, this changes nothing that matters. A preparation is not interrupted: its thread
// works to the end, and prepareWithFormLocked then turns the result down.
void Imprinta::stopRun()
{
    if (activeRun)
        activeRun->stop();
    // A stop while Start is still preparing the run means the run never starts.
    isStartCancelled = isPreparingRun;
}

void Imprinta::doWatermark()
{
    // Start is locked until the source folder's list is there.
    if (activeRun || isPreparingRun || sourceListing->isListing())
        return;
    saveToRestoredSettings();
    if (!hasBothFolders())
        return;
    QString logoPath;
    if (!takeLogoPath(logoPath))
        return;
    QString textRefusal;
    RunSettings run = runSettingsFromForm(&textRefusal);
    if (!textRefusal.isEmpty()) {
        warn(this, tr("Text"), textRefusal);
        return;
    }
    PreparedRun prepared;
    if (!prepareWithFormLocked(run, logoPath, prepared))
        return;
    if (prepared.isLogoUnreadable) {
        warn(this, tr("Error"), tr("The watermark image '%1' could not be read.").arg(logoPath));
        return;
    }
    if (prepared.replacesSources) {
        inform(this, tr("Destination"),
            tr("The output files would replace the source images. "
               "Choose another destination folder or output format."));
        return;
    }
    run.watermark.logo = prepared.logo;
    run.watermark.logoSvg = prepared.logoSvg;
    processFiles(run);
}

RunSettings Imprinta::runSettingsFromForm(QString* textRefusal) const
{
    RunSettings run;
    run.extension = ui.outputComboBox->currentText();
    run.quality = ui.outputSpinBox->value();
    run.sourceFolder = ui.sourceLineEdit->text();
    run.destinationFolder = ui.destinationLineEdit->text();
    // Results already in a destination within the source are not stamped again.
    const QString destinationPrefix = destinationPrefixWithin(run.sourceFolder, run.destinationFolder);
    for (int index = 0; index < sourceFiles.size(); ++index) {
        if (isWithinFolderOfPrefix(sourceFiles.at(index), destinationPrefix))
            continue;
        if (unrepresentableSourceFiles.contains(index))
            run.unrepresentableFiles.insert(int(run.fileNames.size()));
        run.fileNames.append(sourceFiles.at(index));
    }
    int width = -1;
    int height = -1;
    if (ui.resizeGroupBox->isChecked()) {
        width = sizeFieldValue(ui.widthLineEdit);
        height = sizeFieldValue(ui.heightLineEdit);
    }
    run.watermark = watermarkFromForm(QImage(), ui.textLineEdit->text());
    const QString refusal = takeRunText(run, ui.textLineEdit->text(), translationLocale());
    if (textRefusal)
        *textRefusal = refusal;
    run.resize = resizeFromForm(width, height);
    return run;
}

bool Imprinta::hasBothFolders()
{
    if (ui.sourceLineEdit->text().isEmpty()) {
        inform(this, tr("Empty Path"), tr("Please enter a path to load images."));
        return false;
    }
    if (ui.destinationLineEdit->text().isEmpty()) {
        inform(this, tr("Empty Path"), tr("Please enter a path to save images."));
        return false;
    }
    return true;
}

QString Imprinta::logoPathFromForm() const
{
    return ui.imageRadioButton->isChecked() ? ui.watermarkLineEdit->text() : QString();
}

// An empty path from logoPathFromForm can mean a text stamp or a logo not chosen yet, so the radio
// button is asked again to tell them apart.
bool Imprinta::takeLogoPath(QString& logoPath)
{
    logoPath = logoPathFromForm();
    if (ui.imageRadioButton->isChecked() && logoPath.isEmpty()) {
        inform(this, tr("Empty Path"), tr("Please enter a path for the watermark image."));
        return false;
    }
    return true;
}

// Making the run's paths, reading the logo and looking at every output for a source it would
// replace take long over a large folder, so they run on a thread of their own while the window's
// loop turns, with the form locked as for the run. Returns false when Start ends meanwhile: Stop
// is pressed, the program quits or the window is closed.
bool Imprinta::prepareWithFormLocked(const RunSettings& run, const QString& logoPath, PreparedRun& prepared)
{
    // A window that was not visible to begin with may still prepare a run; only going from visible
    // to hidden counts as closed.
    const bool wasVisible = isVisible();
    const FormBeforeRun formBefore = lockForm();
    isPreparingRun = true;
    isStartCancelled = false;
    QEventLoop loop;
    // Hands the result over with a primitive that ThreadSanitizer follows, where Qt's event queue
    // uses futexes it cannot see; the queued call carries nothing but the wake-up.
    std::mutex handOver;
    bool isPrepared = false;
    // The thread works on this method's locals and arguments by reference, so join() must come
    // before any return.
    std::thread preparing([&] {
        PreparedRun result = prepareRun(runPreparationOf(run, logoPath));
        {
            std::lock_guard<std::mutex> lock(handOver);
            prepared = std::move(result);
            isPrepared = true;
        }
        // Queued, so the wake-up waits in the event queue if the thread is done before exec()
        // begins; a direct quit() at that point would be lost and the loop would not end.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    loop.exec();
    bool wasPreparedFirst = false;
    {
        // Read before join(), after which it would be true in every case. False here means that
        // something else ended the loop, such as the program quitting.
        std::lock_guard<std::mutex> lock(handOver);
        wasPreparedFirst = isPrepared;
    }
    preparing.join();
    isPreparingRun = false;
    unlockForm(formBefore);
    return wasPreparedFirst && !isStartCancelled && (isVisible() || !wasVisible);
}

void Imprinta::processFiles(const RunSettings& run)
{
    // A range of 0 to 0 would show a busy bar, as if a run over nothing went on.
    ui.totalProgressBar->setMinimum(1);
    ui.totalProgressBar->setMaximum(qMax<qsizetype>(1, run.fileNames.size()));
    if (run.fileNames.isEmpty())
        ui.totalProgressBar->reset();
    reportUnreadableFolders(run);
    reportResultsLeftOut(run);
    FailureReport failures;
    BatchRun batch(run);
    connect(&batch, &BatchRun::photoFinished, this, [&](int index, const PhotoResult& result) {
        if (result != PhotoResult::NeedsSizes) {
            reportPhoto(run, index, result, failures);
            return;
        }
        batch.stop();
        inform(this, tr("Empty Field"), tr("Set a width and a height for the output images."));
    });
    QEventLoop loop;
    connect(&batch, &BatchRun::finished, &loop, &QEventLoop::quit);

    const FormBeforeRun formBefore = lockForm();
    activeRun = &batch;
    batch.start();
    if (!batch.isFinished())
        loop.exec();
    // The loop also ends when the application quits; the photos in flight are still waited for.
    batch.waitForWorkers();
    activeRun = nullptr;
    unlockForm(formBefore);
    if (!failures.showsBoxes && !failures.imagesWithoutResult.isEmpty())
        FailedImagesDialog(failures.imagesWithoutResult, this).exec();
    if (!batch.wasStopped())
        reportCompletion(run);
}

// A run over nothing says where the images are when the sub-folders, not included, hold them.
void Imprinta::reportCompletion(const RunSettings& run)
{
    if (!run.fileNames.isEmpty() || imagesInSourceSubfolders == 0) {
        inform(this, tr("Success"), tr("Processing Completed."));
        return;
    }
    inform(this, tr("No Images"),
        tr("No images in '%1'. Images in its sub-folders: %2. \"%3\" takes them.")
            .arg(run.sourceFolder)
            .arg(imagesInSourceSubfolders)
            .arg(ui.includeSubfoldersCheckBox->text()));
}

// The images of a destination within the source are results, of this run or an earlier one, and
// are not stamped again.
void Imprinta::reportResultsLeftOut(const RunSettings& run)
{
    const QString destinationPrefix = destinationPrefixWithin(run.sourceFolder, run.destinationFolder);
    const auto leftOut = std::count_if(sourceFiles.cbegin(), sourceFiles.cend(),
        [&](const QString& name) { return isWithinFolderOfPrefix(name, destinationPrefix); });
    if (leftOut > 0)
        inform(this, tr("Destination"), resultsLeftOutText(destinationPrefix.chopped(1), leftOut));
}

// The run goes on, without the sub-folders that could not be read. Those of a destination within
// the source are none of the run's.
void Imprinta::reportUnreadableFolders(const RunSettings& run)
{
    const QString destinationPrefix = destinationPrefixWithin(run.sourceFolder, run.destinationFolder);
    QStringList folders;
    for (const QString& folder : unreadableSourceFolders) {
        if (!isWithinFolderOfPrefix(folder, destinationPrefix))
            folders.append(folder);
    }
    // A list that scrolls, since a tree may hold hundreds of them.
    if (!folders.isEmpty())
        FailedImagesDialog(tr("These sub-folders could not be read, so their images are left out:"), folders, this)
            .exec();
}

void Imprinta::reportPhoto(const RunSettings& run, int index, const PhotoResult& result, FailureReport& failures)
{
    const QString& name = run.fileNames.at(index);
    switch (result.kind) {
    // As the command line names it: an image that painting cannot begin on is no photo of its own.
    case PhotoResult::NotPaintable:
    case PhotoResult::Unreadable:
        reportFailure(tr("The image '%1' could not be read.").arg(name), result.reason, name, failures);
        return;
    case PhotoResult::SaveFailed:
        reportFailure(tr("An error occurred while saving the image '%1'")
                          .arg(shortenedName(outputFileName(name, run.extension))),
            result.reason, name, failures);
        break;
    case PhotoResult::Saved:
        reportReplacedResult(run, index, failures);
        break;
    case PhotoResult::NeedsSizes:
    case PhotoResult::Dropped:
        return;
    }
    ui.totalProgressBar->setValue(index + 1);
}

// The later of two photos of one output name is the one that remains; the earlier one is named then.
void Imprinta::reportReplacedResult(const RunSettings& run, int index, FailureReport& failures)
{
    const QString& name = run.fileNames.at(index);
    const QString output = outputFileName(name, run.extension);
    const int earlier = failures.resultOwners.noteWritten(output, index);
    if (earlier < 0)
        return;
    const QString& earlierName = run.fileNames.at(earlier);
    failures.imagesWithoutResult.append(
        withReason(earlierName, tr("'%1' is also written as '%2'").arg(name, output)));
    if (failures.showsBoxes)
        showFailureBox(tr("The image '%1' has no result of its own: '%2' is also written as '%3'.")
                           .arg(earlierName, name, output),
            QString(), failures);
}

void Imprinta::reportFailure(
    const QString& text, const QString& reason, const QString& imageName, FailureReport& failures)
{
    failures.imagesWithoutResult.append(withReason(imageName, reason));
    if (failures.showsBoxes)
        showFailureBox(text, reason, failures);
}

void Imprinta::showFailureBox(const QString& text, const QString& reason, FailureReport& failures)
{
    QMessageBox box(QMessageBox::Warning, tr("Error"), text, QMessageBox::Ok, this);
    box.setInformativeText(reasonAsSentence(reason));
    auto* hidesFurtherBoxes = new QCheckBox(tr("Don't show this again during this run"), &box);
    box.setCheckBox(hidesFurtherBoxes);
    box.exec();
    failures.showsBoxes = !hidesFurtherBoxes->isChecked();
}

// Widgets and actions share only QObject as a base, hence the list's type and the access through
// the "enabled" property. lockForm and unlockForm match states to controls by place, so the order
// must be the same in both calls.
QList<QObject*> Imprinta::controlsLockedDuringRun() const
{
    return { ui.sourceGroupBox, ui.desinationGroupBox, ui.resizeGroupBox, ui.PositionGroupBox,
        ui.usingGroupBox, ui.OutputFormatGroupBox, ui.previewPushButton, ui.actionPreview, ui.actionAbout };
}

Imprinta::FormBeforeRun Imprinta::lockForm()
{
    FormBeforeRun before;
    for (QObject* control : controlsLockedDuringRun()) {
        // The state is noted before the control is disabled, so one that was already off stays off
        // after unlockForm.
        before.enabledStates.append(control->property("enabled").toBool());
        control->setProperty("enabled", false);
    }
    before.startButtonText = ui.startPushButton->text();
    ui.startPushButton->setText(tr("Stop"));
    stopShortcut->setEnabled(true);
    return before;
}

void Imprinta::unlockForm(const FormBeforeRun& before)
{
    stopShortcut->setEnabled(false);
    ui.startPushButton->setText(before.startButtonText);
    const QList<QObject*> controls = controlsLockedDuringRun();
    for (int index = 0; index < controls.size(); ++index)
        controls.at(index)->setProperty("enabled", before.enabledStates.at(index));
}

void Imprinta::closeEvent(QCloseEvent* event)
{
    // This does not wait for the run: the nested loop in doWatermark is still on the stack and
    // finishes the clean-up once the event is handled.
    stopRun();
    if (preview)
        preview->close();
    QMainWindow::closeEvent(event);
}

Watermark Imprinta::watermarkFromForm(const QImage& logo, const QString& text) const
{
    Watermark watermark;
    watermark.anchor = checkedAnchor();
    watermark.opacityPercent = ui.transparencySpinBox->value();
    watermark.usesText = ui.textRadioButton->isChecked();
    watermark.size = markSizeFromForm();
    watermark.marginPercent = ui.marginSpinBox->value();
    // Only the fields of the kind in use are filled, so a text left in its field does not travel
    // with a logo stamp.
    if (watermark.usesText) {
        TextStyle style;
        style.baseFont = ui.fontComboBox->currentFont();
        style.bold = ui.boldToolButton->isChecked();
        style.italic = ui.italicToolButton->isChecked();
        style.underline = ui.underlineToolButton->isChecked();
        style.pointSize = ui.sizeTextComboBox->currentText();
        watermark.font = textWatermarkFont(style);
        watermark.color = textColor;
        watermark.text = text;
    } else {
        watermark.logo = logo;
    }
    return watermark;
}

// The box's items follow the modes' order.
MarkSize Imprinta::markSizeFromForm() const
{
    // A box with no current item has index -1, which becomes 0, the first mode.
    return { MarkSizeMode(qMax(0, ui.markSizeComboBox->currentIndex())), ui.markSizeSpinBox->value() };
}

ResizeSettings Imprinta::resizeFromForm(int width, int height) const
{
    ResizeSettings settings;
    settings.enabled = ui.resizeGroupBox->isChecked();
    settings.keepsAspect = ui.aspectRationCheckBox->isChecked();
    settings.width = width;
    settings.height = height;
    return settings;
}

// Reads the form as it stands at the call, not a run's settings, so it belongs on the window's
// thread.
bool Imprinta::stampImage(QPainter& painter, QImage& image, const QImage& logo, const QString& text)
{
    return paintWatermark(painter, image, watermarkFromForm(logo, text));
}

bool Imprinta::resizeImage(QImage& image, int width, int height)
{
    return applyResize(image, resizeFromForm(width, height));
}

Anchor Imprinta::checkedAnchor() const
{
    for (const auto& [button, anchor] : anchorButtons()) {
        if (button->isChecked())
            return anchor;
    }
    return Anchor::UpperLeft;
}

// One table serves both directions: checkedAnchor goes from button to anchor, applyFormSettings
// from anchor to button.
std::array<std::pair<QRadioButton*, Anchor>, 9> Imprinta::anchorButtons() const
{
    return { {
        { ui.ULRadioButton, Anchor::UpperLeft },
        { ui.UCRadioButton, Anchor::UpperCenter },
        { ui.URRadioButton, Anchor::UpperRight },
        { ui.CLRadioButton, Anchor::CenterLeft },
        { ui.CCRadioButton, Anchor::Center },
        { ui.CRRadioButton, Anchor::CenterRight },
        { ui.LLRadioButton, Anchor::LowerLeft },
        { ui.LCRadioButton, Anchor::LowerCenter },
        { ui.LRRadioButton, Anchor::LowerRight },
    } };
}

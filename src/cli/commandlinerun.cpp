#include "commandlinerun.h"
#include "batchrun.h"
#include "clitexts.h"
#include "photomessages.h"
#include "photoresult.h"
#include "commandlineoptions.h"
#include "terminationsignals.h"

#include <QDir>
#include <QEventLoop>
#include <QFontDatabase>
#include <QIODevice>
#include <QThread>

namespace {

// Back to the start of the line, and the line cleared.
constexpr char clearLine[] = "\r\033[K";

// For texts shared with the window. The text must match the window's source text exactly, or it
// comes back untranslated.
QString windowText(const char* text) { return QCoreApplication::translate("Imprinta", text); }

// How long a stopped program may take to end by itself: the photos in flight are finished or
// dropped well within it, and a read that blocks is never waited for past it.
constexpr std::chrono::milliseconds stopGrace(700);

QByteArray messageLine(const QString& message)
{
    return (QCoreApplication::applicationName() + QLatin1String(": ") + message).toUtf8() + '\n';
}

void writeMessage(QIODevice& device, const QString& message) { device.write(messageLine(message)); }

QString stoppedText() { return ImprintaCli::tr("Stopped; the images written so far are whole."); }

} // namespace

CommandLineRun::CommandLineRun(const CliPreparedRun& run, int jobs, bool showsProgress, QIODevice& errors)
    : run(run)
    , jobs(jobs)
    , showsProgress(showsProgress)
    , errors(errors)
    , failedPhotos(int(run.irregularFiles.size()))
{
}

int CommandLineRun::exec()
{
    BatchRun batchRun(run.settings, jobs);
    batch = &batchRun;
    connect(&batchRun, &BatchRun::photoFinished, this, &CommandLineRun::reportPhoto);
    QEventLoop loop;
    connect(&batchRun, &BatchRun::finished, &loop, &QEventLoop::quit);
    showProgress();
    batchRun.start();
    if (!batchRun.isFinished())
        loop.exec();
    batchRun.waitForWorkers();
    batch = nullptr;
    clearProgress();
    const int total = int(run.settings.fileNames.size() + run.irregularFiles.size());
    // Photos finished out of order after the stop are not reported, so no count is given here.
    if (stopSignal != 0)
        writeMessage(errors, stoppedText());
    else if (failedPhotos > 0)
        writeMessage(
            errors, ImprintaCli::tr("%1 of %2 images could not be written.").arg(failedPhotos).arg(total));
    return exitStatus();
}

void CommandLineRun::stop(int signalNumber)
{
    // The first signal decides the exit status; later ones only repeat the request to the batch.
    if (stopSignal == 0)
        stopSignal = signalNumber;
    if (batch)
        batch->stop();
}

void CommandLineRun::reportPhoto(int index, const PhotoResult& result)
{
    ++reportedPhotos;
    switch (result.kind) {
    case PhotoResult::Saved:
        noteSaved(index);
        break;
    case PhotoResult::Dropped:
        break;
    case PhotoResult::SaveFailed:
        ++failedPhotos;
        writeLine(withReason(
            windowText("An error occurred while saving the image '%1'").arg(shortenedName(run.shownOutputs.at(index))),
            result.reason));
        break;
    case PhotoResult::Unreadable:
    case PhotoResult::NotPaintable:
    case PhotoResult::NeedsSizes:
        ++failedPhotos;
        writeLine(withReason(
            windowText("The image '%1' could not be read.").arg(run.shownInputs.at(index)), result.reason));
        break;
    }
    showProgress();
}

// The later of two images of one output name is the one that remains, as in the window; the earlier
// one then has no result of its own.
void CommandLineRun::noteSaved(int index)
{
    const QString& output = run.shownOutputs.at(index);
    const int earlier = resultOwners.noteWritten(output, index);
    if (earlier < 0)
        return;
    ++failedPhotos;
    writeLine(windowText("The image '%1' has no result of its own: '%2' is also written as '%3'.")
                  .arg(run.shownInputs.at(earlier), run.shownInputs.at(index), output));
}

void CommandLineRun::writeLine(const QString& line)
{
    // The progress line has no line break, so without this the message would be appended to it.
    clearProgress();
    writeMessage(errors, line);
}

void CommandLineRun::showProgress()
{
    if (!showsProgress)
        return;
    const QString progress
        = ImprintaCli::tr("%1 of %2 images").arg(reportedPhotos).arg(run.settings.fileNames.size());
    // Each call overwrites the line before it, since clearLine returns to its start.
    errors.write(clearLine + progress.toUtf8());
}

void CommandLineRun::clearProgress()
{
    // Without progress nothing is written, which keeps control characters out of a redirected
    // error stream.
    if (showsProgress)
        errors.write(clearLine);
}

int CommandLineRun::exitStatus() const
{
    // A signal outweighs failed photos: signal 2 gives 130, whatever was counted.
    if (stopSignal != 0)
        return ExitStatus::stoppedBySignalBase + stopSignal;
    return failedPhotos > 0 ? ExitStatus::someImagesFailed : ExitStatus::everyImageWritten;
}

int runCommandLine(const QStringList& arguments, QIODevice& output, QIODevice& errors, bool errorsIsTerminal)
{
    // From the first moment, so that a signal ends the program in every state: while it reads a
    // settings file or a logo, lists a folder, or waits on a read that does not come back.
    TerminationSignals terminationSignals(stopGrace, messageLine(stoppedText()));
    const CommandLineRequest request = parseCommandLine(
        arguments, [] { return QFontDatabase::families(); }, QThread::idealThreadCount());
    switch (request.action) {
    case CommandLineRequest::Action::ShowHelp:
    case CommandLineRequest::Action::ShowVersion:
        output.write(request.message.toUtf8());
        return ExitStatus::everyImageWritten;
    case CommandLineRequest::Action::Refuse:
        writeMessage(errors, request.message);
        return ExitStatus::runRefused;
    case CommandLineRequest::Action::Run:
        break;
    }
    const CliPreparedRun run = prepareCliRun(request);
    if (!run.refusal.isEmpty()) {
        writeMessage(errors, run.refusal);
        return ExitStatus::runRefused;
    }
    for (const QString& path : run.irregularFiles)
        writeMessage(errors, ImprintaCli::tr("The image '%1' is not a regular file.").arg(path));
    // Nothing done for a folder that was given is no success: it is told, and the status is 1 even
    // when the images named besides it are written.
    if (run.isSourceFolderEmpty && run.imagesInSubfolders > 0)
        writeMessage(errors,
            ImprintaCli::tr("No images in '%1'. Images in its sub-folders: %2. -r takes them.")
                .arg(request.sourceFolder)
                .arg(run.imagesInSubfolders));
    else if (run.isSourceFolderEmpty)
        writeMessage(errors, ImprintaCli::tr("No images in '%1'.").arg(request.sourceFolder));
    for (const QString& folder : run.unreadableFolders)
        writeMessage(
            errors, windowText(QT_TRANSLATE_NOOP("Imprinta", "The folder '%1' could not be read.")).arg(folder));
    if (run.imagesInDestination > 0)
        writeMessage(errors, resultsLeftOutText(request.form.destinationFolder, run.imagesInDestination));
    if (run.settings.fileNames.isEmpty())
        return ExitStatus::someImagesFailed;
    if (!QDir().mkpath(request.form.destinationFolder)) {
        writeMessage(errors,
            ImprintaCli::tr("The destination folder '%1' cannot be made.")
                .arg(request.form.destinationFolder));
        return ExitStatus::runRefused;
    }
    CommandLineRun commandLineRun(run, request.jobs, errorsIsTerminal && !request.isQuiet, errors);
    QObject::connect(
        &terminationSignals, &TerminationSignals::received, &commandLineRun, &CommandLineRun::stop);
    const int status = commandLineRun.exec();
    const bool missedImages
        = run.isSourceFolderEmpty || !run.unreadableFolders.isEmpty() || !run.irregularFiles.isEmpty();
    return status == ExitStatus::everyImageWritten && missedImages ? ExitStatus::someImagesFailed : status;
}

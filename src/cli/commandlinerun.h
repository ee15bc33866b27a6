#pragma once

#include "clirunpreparation.h"
#include "resultowners.h"

#include <QObject>

class BatchRun;
class QIODevice;
struct PhotoResult;

// Drives one prepared run to its end and tells the user what became of it on standard error:
// nothing when every image was written, a line for each image that was not (unreadable, not
// saved, or its result replaced by a later image's of the same name), and, on a terminal, one
// line of progress that follows the file list.
class CommandLineRun : public QObject {
    Q_OBJECT

public:
    CommandLineRun(const CliPreparedRun& run, int jobs, bool showsProgress, QIODevice& errors);

    // Runs until the last photo is reported, or until stop(); returns the exit status.
    int exec();

public slots:
    // Stops as closing the window does: no photo starts after, none is left half written.
    void stop(int signalNumber);

private:
    void reportPhoto(int index, const PhotoResult& result);
    void noteSaved(int index);
    void writeLine(const QString& line);
    void showProgress();
    void clearProgress();
    int exitStatus() const;

    const CliPreparedRun run;
    const int jobs;
    const bool showsProgress;
    QIODevice& errors;
    BatchRun* batch = nullptr;
    // The last image written to each output path.
    ResultOwners resultOwners;
    int reportedPhotos = 0;
    int failedPhotos = 0;
    int stopSignal = 0;
};

// The whole program after the application object is made: reads the command line, prepares and
// runs; returns the exit status.
int runCommandLine(const QStringList& arguments, QIODevice& output, QIODevice& errors, bool errorsIsTerminal);

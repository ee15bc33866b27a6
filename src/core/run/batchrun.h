// A run over a folder's photos on worker threads, outcomes reported in the file list's order.
#pragma once

#include "memorybudget.h"
#include "photojob.h"
#include "runsettings.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <mutex>
#include <vector>

class DecodeBuffer;

// One run over the files of a source folder: several photos at a time on worker threads, each
// photo's outcome reported on the thread that made the run, in the order of the file list, as if
// they had been done one after the other.
class BatchRun : public QObject {
    Q_OBJECT

public:
    explicit BatchRun(const RunSettings& settings, int threadCount = QThread::idealThreadCount(),
        qint64 memoryBudget = memoryBudgetBytes(physicalMemoryBytes()), QObject* parent = nullptr);
    // Stops the run and waits for the photos in flight, so no worker outlives the run.
    ~BatchRun() override;

    void start();
    // No photo is started after this; photos in flight are finished or dropped, and no further
    // outcome is reported. finished() follows once the last worker is done.
    void stop();
    bool isFinished() const { return hasFinished; }
    bool wasStopped() const { return stopping.load(); }
    // Blocks until every worker is done; for a caller that can no longer wait for finished().
    void waitForWorkers();

signals:
    // The file list's photos in order. The connected slot may open a modal dialog: no other
    // outcome is reported until it returns.
    void photoFinished(int index, const PhotoResult& result);
    void finished();

private slots:
    void takeResults();

private:
    struct Result {
        int index;
        int bufferSlot;
        PhotoResult result;
    };

    void wakeUp();
    void startPhotos();
    bool canStart(int index) const;
    void takeResult(const Result& result);
    void retireBuffer(int slot);
    void reportInOrder();
    void finishWhenDone();
    QString outputKey(int index) const;

    const RunSettings settings;
    QThreadPool workers;
    MemoryBudget budget;
    std::atomic_bool stopping { false };
    // Guards finishedPhotos, and is taken by the window's thread while it hands a photo to a
    // worker and by a worker when it starts: it orders every hand-over with a primitive that
    // ThreadSanitizer follows, where Qt's pool and event queue use futexes it cannot see. Nothing
    // is held under it beyond the hand-over itself.
    std::mutex handOver;
    std::vector<Result> finishedPhotos;
    // One decode buffer a worker, handed out with each photo and given back with its result.
    std::vector<DecodeBuffer> buffers;
    std::vector<int> freeBuffers;
    // Outputs being written, by name: a photo whose output name is still being written waits,
    // so that the later of two sources of one name is the one that remains.
    QHash<QString, int> outputsInFlight;
    QMap<int, PhotoResult> unreported;
    int nextToStart = 0;
    int nextToReport = 0;
    int photosInFlight = 0;
    bool isReporting = false;
    bool hasFinished = false;
};

// The batch run: photos handed to workers with their decode buffers, results taken back and
// reported in order, in slices that let the window repaint.
#include "batchrun.h"
#include "decodebuffer.h"
#include "memoryreleaser.h"
#include "runplan.h"
#include "scaledlogocache.h"

#include <QElapsedTimer>

#include <memory>
#include <utility>

namespace {

constexpr qint64 reportSliceMilliseconds = 10;

// The run's workers share its logo at each relative size, so each size is scaled once a run, and
// whether its mark has colour, so the logo is looked through once.
RunSettings preparedForWorkers(RunSettings settings)
{
    settings.watermark.scaledLogos = std::make_shared<ScaledLogoCache>();
    settings.watermark.hasColour = markHasColour(settings.watermark);
    return settings;
}

} // namespace

BatchRun::BatchRun(const RunSettings& settings, int threadCount, qint64 memoryBudget, QObject* parent)
    : QObject(parent)
    , settings(preparedForWorkers(settings))
    , budget(memoryBudget)
    , buffers(size_t(qMax(1, threadCount)))
{
    workers.setMaxThreadCount(int(buffers.size()));
    for (int slot = int(buffers.size()) - 1; slot >= 0; --slot)
        freeBuffers.push_back(slot);
}

BatchRun::~BatchRun()
{
    stop();
    waitForWorkers();
    // Orders the workers' last writes before the members they wrote are destroyed here.
    std::lock_guard<std::mutex> lock(handOver);
    for (DecodeBuffer& buffer : buffers) {
        if (buffer.keptBytes() > 0)
            releaseInBackground(buffer);
    }
}

void BatchRun::start()
{
    startPhotos();
    finishWhenDone();
}

void BatchRun::stop()
{
    stopping = true;
    budget.close();
}

void BatchRun::waitForWorkers() { workers.waitForDone(); }

// File systems that ignore case would make one file of two names that differ in case only.
QString BatchRun::outputKey(int index) const
{
    return outputFileName(settings.fileNames.at(index), settings.extension).toCaseFolded();
}

bool BatchRun::canStart(int index) const
{
    return !stopping && index < settings.fileNames.size() && !freeBuffers.empty()
        && !outputsInFlight.contains(outputKey(index));
}

void BatchRun::startPhotos()
{
    while (canStart(nextToStart)) {
        const int index = nextToStart++;
        const int slot = freeBuffers.back();
        freeBuffers.pop_back();
        outputsInFlight[outputKey(index)] += 1;
        ++photosInFlight;
        std::lock_guard<std::mutex> lock(handOver);
        workers.start([this, index, slot] {
            {
                std::lock_guard<std::mutex> startLock(handOver);
            }
            const PhotoResult result = processPhoto(settings, index, buffers[size_t(slot)], budget, stopping);
            std::lock_guard<std::mutex> resultLock(handOver);
            finishedPhotos.push_back({ index, slot, result });
            // One wake-up takes every result that came before it is handled.
            if (finishedPhotos.size() == 1)
                wakeUp();
        });
    }
}

// By name, so that the queued call carries nothing of the calling thread's but the wake-up.
void BatchRun::wakeUp() { QMetaObject::invokeMethod(this, "takeResults", Qt::QueuedConnection); }

void BatchRun::takeResults()
{
    std::vector<Result> results;
    {
        std::lock_guard<std::mutex> lock(handOver);
        results.swap(finishedPhotos);
    }
    for (const Result& result : results)
        takeResult(result);
    reportInOrder();
}

void BatchRun::takeResult(const Result& result)
{
    --photosInFlight;
    if (stopping || nextToStart >= settings.fileNames.size())
        retireBuffer(result.bufferSlot);
    else
        freeBuffers.push_back(result.bufferSlot);
    const QString key = outputKey(result.index);
    if (--outputsInFlight[key] == 0)
        outputsInFlight.remove(key);
    unreported.insert(result.index, result.result);
    startPhotos();
}

// The worker is done with the buffer. A buffer holds up to a whole photo's memory, which takes
// long enough to hand back to the system that it is freed in the background.
void BatchRun::retireBuffer(int slot)
{
    DecodeBuffer& buffer = buffers[size_t(slot)];
    budget.giveBack(buffer.keptBytes());
    releaseInBackground(buffer);
}

void BatchRun::reportInOrder()
{
    // A slot showing a message box runs a nested event loop, in which further results arrive;
    // they wait for the box, so that boxes come one at a time and in order.
    if (isReporting)
        return;
    isReporting = true;
    // Many results can be ready at once, after a slow photo or over small files; reporting them
    // in slices lets the window repaint and its timers run in between.
    QElapsedTimer slice;
    slice.start();
    while (!stopping && !unreported.isEmpty() && unreported.firstKey() == nextToReport) {
        if (slice.elapsed() >= reportSliceMilliseconds) {
            wakeUp();
            break;
        }
        const PhotoResult result = unreported.take(nextToReport);
        emit photoFinished(nextToReport++, result);
    }
    isReporting = false;
    finishWhenDone();
}

void BatchRun::finishWhenDone()
{
    if (hasFinished || isReporting || photosInFlight > 0)
        return;
    if (!stopping && nextToReport < settings.fileNames.size())
        return;
    hasFinished = true;
    emit finished();
}

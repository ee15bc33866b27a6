// The hand-over of an image's work to Qt's global pool and back, waited for.
#include "poolthread.h"

#include <QImage>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace {

// Below this the hand-over costs more than it saves.
constexpr qint64 handOverPixels = 1000000;

// Orders every hand-over and hand-back; made before any thread of the pool, with a primitive that
// ThreadSanitizer follows, where Qt's pool and semaphores hand over through futexes it cannot see.
std::mutex handOver;

} // namespace

void runOnPoolThread(const QImage& image, const std::function<void()>& work)
{
    if (qint64(image.width()) * image.height() < handOverPixels) {
        work();
        return;
    }
    runOnPoolThread(work);
}

void runOnPoolThread(const std::function<void()>& work)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    // Waiting from within the pool for another of its threads could wait forever.
    if (pool->contains(QThread::currentThread())) {
        work();
        return;
    }
    std::condition_variable handedBack;
    bool isDone = false;
    std::unique_lock<std::mutex> lock(handOver);
    pool->start([state = std::make_pair(&work, &isDone), signal = &handedBack] {
        {
            std::lock_guard<std::mutex> takeOver(handOver);
        }
        (*state.first)();
        std::lock_guard<std::mutex> handBack(handOver);
        *state.second = true;
        signal->notify_one();
    });
    handedBack.wait(lock, [&] { return isDone; });
}

// The thread that frees the decode buffers handed to it.
#include "memoryreleaser.h"
#include "decodebuffer.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace {

class MemoryReleaser {
public:
    MemoryReleaser()
        : releasing([this] { releaseUntilClosed(); })
    {
    }

    ~MemoryReleaser()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            isClosed = true;
        }
        handedOver.notify_one();
        releasing.join();
    }

    void release(DecodeBuffer& buffer)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            buffers.emplace_back();
            std::swap(buffers.back(), buffer);
        }
        handedOver.notify_one();
    }

private:
    void releaseUntilClosed()
    {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            handedOver.wait(lock, [this] { return isClosed || !buffers.empty(); });
            if (buffers.empty())
                return;
            DecodeBuffer buffer;
            std::swap(buffer, buffers.front());
            buffers.pop_front();
            lock.unlock();
            buffer.giveBack();
            lock.lock();
        }
    }

    // Guards buffers and isClosed; the thread sleeps on handedOver.
    std::mutex mutex;
    std::condition_variable handedOver;
    std::deque<DecodeBuffer> buffers;
    bool isClosed = false;
    // Started last, once the members it uses exist.
    std::thread releasing;
};

} // namespace

void releaseInBackground(DecodeBuffer& buffer)
{
    static MemoryReleaser releaser;
    releaser.release(buffer);
}

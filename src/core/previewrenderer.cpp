#include "previewrenderer.h"

// The thread is the last member declared, so everything work() uses is built before it starts.
PreviewRenderer::PreviewRenderer(QObject* parent)
    : QObject(parent)
    , thread([this] { work(); })
{
}

PreviewRenderer::~PreviewRenderer()
{
    {
        // Set under the lock, or the worker could miss the wake-up between testing its condition
        // and going to sleep.
        std::lock_guard<std::mutex> lock(handOver);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

quint64 PreviewRenderer::request(const PreviewRequest& request)
{
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(handOver);
        pending = request;
        generation = ++pendingGeneration;
    }
    wake.notify_one();
    return generation;
}

void PreviewRenderer::work()
{
    for (;;) {
        PreviewRequest request;
        quint64 generation = 0;
        {
            std::unique_lock<std::mutex> lock(handOver);
            wake.wait(lock, [this] { return stopping || pending; });
            if (stopping)
                return;
            request = std::move(*pending);
            pending.reset();
            generation = pendingGeneration;
        }
        PreviewResult made = previewer.render(request, generation);
        {
            std::lock_guard<std::mutex> lock(handOver);
            result = std::move(made);
        }
        // By name, so that the queued call carries nothing of this thread's but the wake-up.
        QMetaObject::invokeMethod(this, "takeResult", Qt::QueuedConnection);
    }
}

void PreviewRenderer::takeResult()
{
    std::optional<PreviewResult> taken;
    {
        std::lock_guard<std::mutex> lock(handOver);
        taken.swap(result);
    }
    // Two queued calls can find one result between them; the later one then emits nothing.
    if (taken)
        emit rendered(*taken);
}

// The preview's thread: requests taken newest first, results handed back to the window's thread.
#include "previewrenderer.h"

PreviewRenderer::PreviewRenderer(QObject* parent)
    : QObject(parent)
    , thread([this] { work(); })
{
}

PreviewRenderer::~PreviewRenderer()
{
    {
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

void PreviewRenderer::recycle(QImage picture)
{
    if (picture.isNull())
        return;
    {
        std::lock_guard<std::mutex> lock(handOver);
        recycled.push_back(std::move(picture));
    }
    wake.notify_one();
}

void PreviewRenderer::work()
{
    for (;;) {
        std::optional<PreviewRequest> request;
        std::vector<QImage> toFree;
        quint64 generation = 0;
        {
            std::unique_lock<std::mutex> lock(handOver);
            wake.wait(lock, [this] { return stopping || pending || !recycled.empty(); });
            if (stopping)
                return;
            request.swap(pending);
            toFree.swap(recycled);
            generation = pendingGeneration;
        }
        for (QImage& picture : toFree)
            PhotoPreviewer::discard(picture);
        if (!request)
            continue;
        PreviewResult made = previewer.render(*request, generation);
        // One the window has not taken yet is dropped here, outside the lock the window takes.
        std::optional<PreviewResult> untaken;
        {
            std::lock_guard<std::mutex> lock(handOver);
            untaken.swap(result);
            result = std::move(made);
        }
        if (untaken) {
            PhotoPreviewer::discard(untaken->fitted);
            PhotoPreviewer::discard(untaken->full);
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
    if (taken)
        emit rendered(*taken);
}

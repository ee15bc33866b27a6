// The preview's pictures made on a thread of their own, the newest request winning.
#pragma once

#include "photopreview.h"

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Makes the preview's pictures on a thread of its own. Each request gets the next generation
// number; the thread always takes the newest request waiting and drops older ones, so the newest
// change wins, and results come back in the order of their generations. Nothing here waits on
// the thread but the destructor.
class PreviewRenderer : public QObject {
    Q_OBJECT

public:
    explicit PreviewRenderer(QObject* parent = nullptr);
    // Waits for the picture in hand, which a request cannot interrupt.
    ~PreviewRenderer() override;

    // Returns the request's generation.
    quint64 request(const PreviewRequest& request);
    // Takes a picture no longer shown, so that the window's thread never frees a whole photo,
    // which would make it wait for the memory map's lock.
    void recycle(QImage picture);

signals:
    // On the thread that made the renderer.
    void rendered(const PreviewResult& result);

private slots:
    void takeResult();

private:
    void work();

    // Guards everything below it, and hands requests and results between the threads with a
    // primitive that ThreadSanitizer follows, where Qt's event queue uses futexes it cannot see:
    // the queued call that announces a result carries nothing itself.
    std::mutex handOver;
    std::condition_variable wake;
    std::optional<PreviewRequest> pending;
    // The generation of the newest request, taken or not.
    quint64 pendingGeneration = 0;
    std::optional<PreviewResult> result;
    std::vector<QImage> recycled;
    bool stopping = false;

    // Only the thread touches it.
    PhotoPreviewer previewer;
    std::thread thread;
};

// Memory that a worker decodes its photos into, one after the other, kept from photo to photo.
#pragma once

#include <QImage>
#include <QSize>

#include <memory>

// Unmapping a photo's memory frees its pages under the process's lock on its memory map, which
// every thread that maps or unmaps memory meanwhile waits for, the window's thread included: tens
// of milliseconds for a large photo. Dropped first with this, a few megabytes at a time, the pages
// are freed while others take their turns at the lock, and the unmapping that follows is short.
// The memory's contents are gone; only whole pages inside it are dropped.
void dropPages(uchar* data, size_t bytes);

// Memory that a batch decodes its photos into, one after the other. Fresh memory for every photo
// is faulted in and cleared by the kernel page by page, which costs about a tenth of decoding it;
// memory kept from the photo before is ready.
class DecodeBuffer {
public:
    // An image of this size and format over the buffer's memory, which grows when needed. While
    // an image from an earlier call is still held, it keeps that memory and this one gets new.
    // Null when such an image would be beyond the readers' allocation limit.
    QImage imageOf(const QSize& size, QImage::Format format);

    // The memory kept for the next photo.
    qsizetype keptBytes() const { return capacity; }
    // Whether a photo of this decoded size would be decoded into the memory the buffer has,
    // whose kept pages are then ready, grown in place up to the largest photo since it was
    // allocated.
    bool servesInPlace(qint64 neededBytes) const;
    // Gives back memory that would not serve a photo of this decoded size: all of it when it
    // cannot grow to it; kept from a photo more than twice as large, what lies beyond the photo's
    // needs, so that a buffer holds about what the photo at hand needs and the pages it decodes
    // into are not faulted in again. Returns the bytes given back.
    qsizetype fitTo(qint64 neededBytes);
    // Gives all its memory back; returns the bytes given back.
    qsizetype giveBack();

private:
    std::shared_ptr<uchar[]> memory;
    // The pages kept, from the start of the memory; those beyond, up to its size, are dropped.
    qsizetype capacity = 0;
    qsizetype reserved = 0;
};

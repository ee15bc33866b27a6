#pragma once

#include <QImage>
#include <QSize>

#include <memory>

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
    // Gives back memory that would not serve a photo of this decoded size: too little for it, or
    // kept from a photo more than twice as large, so that a buffer holds about what the photo at
    // hand needs. Returns the bytes given back.
    qsizetype fitTo(qint64 neededBytes);
    // Gives all its memory back; returns the bytes given back.
    qsizetype giveBack();

private:
    std::shared_ptr<uchar[]> memory;
    qsizetype capacity = 0;
};

#include "decodebuffer.h"

#include <QImageReader>
#include <QPixelFormat>

#include <new>

namespace {

// Rounds a line up to whole 32-bit words: 3 pixels of 24 bits make 72 bits, (72 + 31) >> 5 is 3
// words, so 12 bytes.
qint64 bytesPerLine(int width, int depth) { return ((qint64(width) * depth + 31) >> 5) << 2; }

// The readers refuse an image whose 32-bit form would exceed the limit; memory handed to them
// must not sidestep that.
bool exceedsAllocationLimit(const QSize& size, int depth)
{
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) << 20;
    return limitBytes > 0 && bytesPerLine(size.width(), qMax(depth, 32)) * size.height() > limitBytes;
}

// Each image over the memory holds a share of it, given back when Qt drops the image's data.
void releaseShare(void* share) { delete static_cast<std::shared_ptr<uchar[]>*>(share); }

} // namespace

QImage DecodeBuffer::imageOf(const QSize& size, QImage::Format format)
{
    const int depth = int(QImage::toPixelFormat(format).bitsPerPixel());
    if (size.isEmpty() || depth == 0 || exceedsAllocationLimit(size, depth))
        return QImage();
    const qint64 lineBytes = bytesPerLine(size.width(), depth);
    const qint64 neededBytes = lineBytes * size.height();
    if (memory.use_count() > 1 || neededBytes > capacity) {
        memory.reset();
        capacity = 0;
        memory.reset(new (std::nothrow) uchar[size_t(neededBytes)]);
        if (!memory)
            return QImage();
        capacity = neededBytes;
    }
    return QImage(memory.get(), size.width(), size.height(), qsizetype(lineBytes), format, releaseShare,
        new std::shared_ptr<uchar[]>(memory));
}

qsizetype DecodeBuffer::fitTo(qint64 neededBytes)
{
    // For 100 bytes needed, a capacity of 100 to 200 is kept, while 99 or 201 is given back.
    if (capacity < neededBytes || capacity > 2 * neededBytes)
        return giveBack();
    return 0;
}

qsizetype DecodeBuffer::giveBack()
{
    const qsizetype givenBack = capacity;
    memory.reset();
    capacity = 0;
    return givenBack;
}

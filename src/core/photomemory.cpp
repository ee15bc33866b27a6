#include "photomemory.h"
#include "lanczosresampler.h"
#include "resize.h"

#include <QPixelFormat>

namespace {

qint64 pixelsOf(const QSize& size) { return size.isValid() ? qint64(size.width()) * size.height() : 0; }

int storedDepth(QImage::Format format) { return int(QImage::toPixelFormat(format).bitsPerPixel()); }

// The JPEG encoder's output starts at an eighth of a byte a pixel and doubles as it fills; a photo
// at the usual qualities needs at most half a byte a pixel. Other writers get the raw size.
qint64 encodedBytesOf(const QSize& size, const QByteArray& outputFormat)
{
    const bool isJpeg = outputFormat == "jpg" || outputFormat == "jpeg";
    return isJpeg ? pixelsOf(size) / 2 : pixelsOf(size) * 4;
}

} // namespace

qint64 decodedBytesOf(const QSize& size, QImage::Format format)
{
    return pixelsOf(size) * (qMax(32, storedDepth(format)) / 8);
}

PhotoMemory photoMemoryOf(const QSize& size, QImage::Format format, bool isTurned,
    const ResizeSettings& resize, const QByteArray& outputFormat, int decodeReduction)
{
    PhotoMemory memory;
    const QSize decodedSize = reducedSize(size, decodeReduction);
    memory.decodedBytes = decodedBytesOf(decodedSize, format);
    if (isTurned)
        memory.copyBytes += memory.decodedBytes;
    if (storedDepth(format) < 32)
        memory.copyBytes += pixelsOf(decodedSize) * 4;
    const QSize outputSize = resizedSize(size, resize);
    if (resize.enabled) {
        memory.copyBytes += decodedBytesOf(outputSize, format);
        // The photo is resampled as painted: in full colour, at its own depth.
        const QImage::Format painted = storedDepth(format) > 32 ? QImage::Format_RGBA64_Premultiplied
                                                                : QImage::Format_ARGB32_Premultiplied;
        memory.copyBytes += lanczosWorkingBytes(decodedSize, painted, outputSize);
    }
    memory.encodedBytes = encodedBytesOf(outputSize, outputFormat);
    return memory;
}

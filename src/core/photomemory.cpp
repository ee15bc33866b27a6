#include "photomemory.h"
#include "resize.h"
#include "watermark.h"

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

// A grey photo painted in colour takes as many bytes a pixel as the colour image it becomes.
qint64 paintedBytesOf(const QSize& size, QImage::Format format, bool markHasColour)
{
    return decodedBytesOf(size, paintedFormatOf(format, false, markHasColour));
}

} // namespace

qint64 decodedBytesOf(const QSize& size, QImage::Format format)
{
    return pixelsOf(size) * (qMax(32, storedDepth(format)) / 8);
}

PhotoMemory photoMemoryOf(const QSize& size, QImage::Format format, bool isTurned,
    const ResizeSettings& resize, const QByteArray& outputFormat, int decodeReduction, bool markHasColour)
{
    PhotoMemory memory;
    const QSize decodedSize = reducedSize(size, decodeReduction);
    memory.decodedBytes = decodedBytesOf(decodedSize, format);
    if (isTurned)
        memory.copyBytes += memory.decodedBytes;
    if (storedDepth(format) < 32)
        memory.copyBytes += paintedBytesOf(decodedSize, format, markHasColour);
    const QSize outputSize = resizedSize(size, resize);
    if (resize.enabled)
        memory.copyBytes += paintedBytesOf(outputSize, format, markHasColour);
    memory.encodedBytes = encodedBytesOf(outputSize, outputFormat);
    return memory;
}

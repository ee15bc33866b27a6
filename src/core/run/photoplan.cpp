// A photo's plan from its header: the sizes the resize gives it and the memory each step holds,
// worked out in one place for the reading, stamping, resizing, encoding and the budget.
#include "photoplan.h"
#include "imagefiles.h"
#include "lanczosresampler.h"
#include "resize.h"
#include "runsettings.h"
#include "watermark.h"

#include <QImageReader>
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

// The resampler works on the photo as painted. Whether a palette has transparency the header does
// not tell: it is counted as if it had, with the premultiplied copy that takes.
qint64 resamplingBytesOf(const ImageHeader& header, const ResizePlan& sizes, bool markHasColour)
{
    return lanczosWorkingBytes(
        sizes.decodedSize, paintedFormatOf(header.format, true, markHasColour), sizes.resultSize);
}

PhotoMemory memoryOf(const ImageHeader& header, const ResizePlan& sizes, bool resizes,
    const QByteArray& outputFormat, int quality, bool markHasColour)
{
    PhotoMemory memory;
    memory.decodedBytes = decodedBytesOf(sizes.decodedSize, header.format);
    if (header.isTurned())
        memory.copyBytes += memory.decodedBytes;
    if (storedDepth(header.format) < 32)
        memory.copyBytes += paintedBytesOf(sizes.decodedSize, header.format, markHasColour);
    if (resizes) {
        memory.copyBytes += paintedBytesOf(sizes.resultSize, header.format, markHasColour)
            + resamplingBytesOf(header, sizes, markHasColour);
    }
    memory.copyBytes += header.decodingBytes;
    memory.encodedBytes = encodedBytesOf(sizes.resultSize, outputFormat)
        + encoderWorkingBytes(sizes.resultSize, outputFormat, quality);
    return memory;
}

} // namespace

qint64 decodedBytesOf(const QSize& size, QImage::Format format)
{
    return pixelsOf(size) * (qMax(32, storedDepth(format)) / 8);
}

PhotoPlan photoPlanOf(const ImageHeader& header, const ResizeSettings& resize, const QByteArray& outputFormat,
    int quality, bool markHasColour)
{
    const ResizePlan sizes = resizePlanOf(header.uprightSize(), resize, header.decodesIntoBuffer());
    PhotoPlan plan;
    plan.header = header;
    plan.decodeReduction = sizes.decodeReduction;
    plan.resultSize = sizes.resultSize;
    plan.outputFormat = outputFormat;
    plan.memory = memoryOf(header, sizes, resize.enabled, outputFormat, quality, markHasColour);
    return plan;
}

PhotoPlan photoPlanOf(const ImageHeader& header, const ResizeSettings& resize, const QByteArray& outputFormat,
    int quality, const Watermark& watermark)
{
    PhotoPlan plan = photoPlanOf(header, resize, outputFormat, quality, watermark.hasColour);
    // The decoded photo's resolution is not known before it is decoded; a photo without one gets
    // an image's default, which this has.
    plan.memory.markBytes = markBytesOf(plan, watermark, QImage(1, 1, QImage::Format_RGB32));
    return plan;
}

qint64 markBytesOf(const PhotoPlan& plan, const Watermark& watermark, const QImage& resolution)
{
    if (plan.uprightSize().isEmpty())
        return 0;
    Watermark measured = watermark;
    if (measured.usesText)
        measured.font = unsharedFont(watermark.font);
    return markWorkingBytes(measured, plan.uprightSize(), plan.decodeReduction, resolution);
}

PhotoPlan photoPlanOf(QImageReader& reader, const RunSettings& settings, const QByteArray& outputFormat)
{
    return photoPlanOf(readImageHeader(reader), settings.resize, outputFormat, settings.quality, settings.watermark);
}

#include "photorender.h"
#include "heifdecoder.h"
#include "imagefiles.h"
#include "photojob.h"
#include "photometadata.h"
#include "resize.h"
#include "runsettings.h"

#include <QImageReader>
#include <QPainter>

namespace {

// Copies of a QFont share private data whose font engine cache the painter fills in; a font
// rebuilt from its description shares nothing with the window's thread or another worker.
QFont unsharedCopy(const QFont& font)
{
    QFont copy;
    copy.fromString(font.toString());
    copy.setResolveMask(font.resolveMask());
    return copy;
}

bool paintOn(QImage& image, const Watermark& watermark, const PhotoReduction& reduction)
{
    QPainter painter;
    if (reduction.denominator == 1)
        return paintWatermark(painter, image, watermark);
    return paintWatermark(painter, image, watermark, reduction.uprightSize, reduction.denominator);
}

// libjpeg rounds a reduced photo's sides up, so its last column and row stand for fewer of the
// photo's pixels than the others. Scaled so that every other pixel maps where its photo's pixels
// map at its own size, then cut to the result's size, it keeps the photo's geometry.
void resizeReducedTo(QImage& image, const PhotoReduction& reduction, const QSize& size)
{
    const auto coveringSide = [&](int reducedSide, int fullSide, int resultSide) {
        return qRound(qreal(reducedSide) * reduction.denominator * resultSide / fullSide);
    };
    const QSize covering(coveringSide(image.width(), reduction.uprightSize.width(), size.width()),
        coveringSide(image.height(), reduction.uprightSize.height(), size.height()));
    resizeTo(image, covering);
    if (covering != size)
        image = image.copy(QRect(QPoint(0, 0), size));
}

} // namespace

PhotoReduction photoReductionOf(const RunSettings& settings, QImageReader& reader)
{
    PhotoReduction reduction;
    const bool isTurned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    reduction.uprightSize = isTurned ? reader.size().transposed() : reader.size();
    if (decodesIntoBuffer(reader))
        reduction.denominator = decodeReductionFor(reduction.uprightSize, settings.resize);
    return reduction;
}

PhotoMemory photoMemoryOfFile(QImageReader& reader, const RunSettings& settings,
    const QByteArray& outputFormat, const PhotoReduction& reduction)
{
    PhotoMemory memory;
    QSize uprightSize;
    if (holdsHeif(reader.device())) {
        const HeifImageInfo info = heifImageInfo(reader.device());
        uprightSize = info.size;
        memory = photoMemoryOf(uprightSize, info.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32,
            false, settings.resize, outputFormat);
        memory.copyBytes += info.decodingBytes();
    } else {
        uprightSize = reduction.uprightSize;
        memory = photoMemoryOf(uprightSize, reader.imageFormat(),
            reader.transformation() != QImageIOHandler::TransformationNone, settings.resize, outputFormat,
            reduction.denominator, settings.watermark.hasColour);
    }
    memory.encodedBytes
        += encoderWorkingBytes(resizedSize(uprightSize, settings.resize), outputFormat, settings.quality);
    return memory;
}

QImage readPhoto(
    const RunSettings& settings, QImageReader& reader, DecodeBuffer& buffer, const PhotoReduction& reduction)
{
    const QImage image = readImage(reader, buffer, reduction.denominator);
    return settings.keepsMetadata ? withoutMetadataTexts(image) : withoutTexts(image);
}

bool readsAlike(const RunSettings& first, const RunSettings& second)
{
    return first.keepsMetadata == second.keepsMetadata;
}

namespace {

PhotoResult finishWith(
    const RunSettings& settings, Watermark& watermark, QImage& image, const PhotoReduction& reduction)
{
    if (image.isNull())
        return PhotoResult::Unreadable;
    if (watermark.usesText)
        watermark.font = unsharedCopy(watermark.font);
    if (!paintOn(image, watermark, reduction))
        return PhotoResult::NotPaintable;
    if (reduction.denominator > 1)
        resizeReducedTo(image, reduction, resizedSize(reduction.uprightSize, settings.resize));
    else if (!applyResize(image, settings.resize))
        return PhotoResult::NeedsSizes;
    return PhotoResult::Saved;
}

} // namespace

PhotoResult finishPhoto(const RunSettings& settings, QImage& image, const PhotoReduction& reduction)
{
    Watermark watermark = settings.watermark;
    return finishWith(settings, watermark, image, reduction);
}

PhotoResult finishPhotoWithText(
    const RunSettings& settings, QImage& image, const PhotoReduction& reduction, const QString& text)
{
    Watermark watermark = settings.watermark;
    watermark.text = text;
    return finishWith(settings, watermark, image, reduction);
}

// A photo read, stamped and resized as its plan says: the run's pixels before encoding, reduced
// marks and reduced resizing for a photo decoded reduced.
#include "photorender.h"
#include "imagefiles.h"
#include "photometadata.h"
#include "resize.h"
#include "runsettings.h"

#include <QPainter>

namespace {

bool paintOn(QImage& image, const Watermark& watermark, const PhotoPlan& plan)
{
    QPainter painter;
    if (plan.decodeReduction == 1)
        return paintWatermark(painter, image, watermark);
    return paintWatermark(painter, image, watermark, plan.uprightSize(), plan.decodeReduction);
}

// libjpeg rounds a reduced photo's sides up, so its last column and row stand for fewer of the
// photo's pixels than the others. Scaled so that every other pixel maps where its photo's pixels
// map at its own size, then cut to the result's size, it keeps the photo's geometry.
void resizeReducedTo(QImage& image, const PhotoPlan& plan)
{
    const QSize& size = plan.resultSize;
    const QSize upright = plan.uprightSize();
    const auto coveringSide = [&](int reducedSide, int fullSide, int resultSide) {
        return qRound(qreal(reducedSide) * plan.decodeReduction * resultSide / fullSide);
    };
    const QSize covering(coveringSide(image.width(), upright.width(), size.width()),
        coveringSide(image.height(), upright.height(), size.height()));
    resizeTo(image, covering);
    if (covering != size)
        image = image.copy(QRect(QPoint(0, 0), size));
}

PhotoResult finishWith(
    const RunSettings& settings, Watermark& watermark, QImage& image, const PhotoPlan& plan)
{
    if (image.isNull())
        return PhotoResult::Unreadable;
    if (watermark.usesText)
        watermark.font = unsharedFont(watermark.font);
    if (!paintOn(image, watermark, plan))
        return PhotoResult::NotPaintable;
    if (plan.decodeReduction > 1)
        resizeReducedTo(image, plan);
    else if (!applyResize(image, settings.resize))
        return PhotoResult::NeedsSizes;
    return PhotoResult::Saved;
}

} // namespace

QImage readPhoto(const RunSettings& settings, QImageReader& reader, DecodeBuffer& buffer, const PhotoPlan& plan,
    ReadFailure* failure)
{
    const QImage image = readImage(reader, plan.header, buffer, plan.decodeReduction, failure);
    return settings.keepsMetadata ? withoutMetadataTexts(image) : withoutTexts(image);
}

bool readsAlike(const RunSettings& first, const RunSettings& second)
{
    return first.keepsMetadata == second.keepsMetadata;
}

bool readsAlike(const PhotoPlan& first, const PhotoPlan& second)
{
    return first.uprightSize() == second.uprightSize() && first.decodeReduction == second.decodeReduction;
}

PhotoResult finishPhoto(const RunSettings& settings, QImage& image, const PhotoPlan& plan)
{
    Watermark watermark = settings.watermark;
    return finishWith(settings, watermark, image, plan);
}

PhotoResult finishPhotoWithText(
    const RunSettings& settings, QImage& image, const PhotoPlan& plan, const QString& text)
{
    Watermark watermark = settings.watermark;
    watermark.text = text;
    return finishWith(settings, watermark, image, plan);
}

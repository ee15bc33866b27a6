#include "photorender.h"
#include "imagefiles.h"
#include "photojob.h"
#include "photometadata.h"
#include "runsettings.h"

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

} // namespace

QImage readPhoto(const RunSettings& settings, QImageReader& reader, DecodeBuffer& buffer)
{
    const QImage image = readImage(reader, buffer);
    return settings.keepsMetadata ? withoutMetadataTexts(image) : withoutTexts(image);
}

bool readsAlike(const RunSettings& first, const RunSettings& second)
{
    return first.keepsMetadata == second.keepsMetadata;
}

PhotoResult finishPhoto(const RunSettings& settings, QImage& image)
{
    if (image.isNull())
        return PhotoResult::Unreadable;
    Watermark watermark = settings.watermark;
    if (watermark.usesText)
        watermark.font = unsharedCopy(watermark.font);
    QPainter painter;
    if (!paintWatermark(painter, image, watermark))
        return PhotoResult::NotPaintable;
    if (!applyResize(image, settings.resize))
        return PhotoResult::NeedsSizes;
    return PhotoResult::Saved;
}

/*
 * Scales an image in place to the size asked for, choosing between an exact size and one that
 * keeps the proportions. The checks for missing sizes come before any scaling, so a refusal leaves
 * the image as it was.
 */
#include "resize.h"

#include <QImage>

namespace {

// Zero counts as given; only negative values mean missing.
bool isGiven(int size) { return size >= 0; }

bool applyAspectKeepingResize(QImage& image, int width, int height)
{
    if (!isGiven(height)) {
        if (!isGiven(width))
            return false;
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
    } else if (isGiven(width)) {
        // Fits inside the box: 4000 x 3000 into 800 x 800 gives 800 x 600.
        image = image.scaled(QSize(width, height), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    } else {
        image = image.scaledToHeight(height, Qt::SmoothTransformation);
    }
    return true;
}

} // namespace

bool applyResize(QImage& image, const ResizeSettings& settings)
{
    if (!settings.enabled)
        return true;
    if (settings.keepsAspect)
        return applyAspectKeepingResize(image, settings.width, settings.height);
    if (!isGiven(settings.width) || !isGiven(settings.height))
        return false;
    image = image.scaled(
        QSize(settings.width, settings.height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

#include "resize.h"
#include "poolthread.h"

#include <QImage>

namespace {

bool isGiven(int size) { return size >= 0; }

bool applyAspectKeepingResize(QImage& image, int width, int height)
{
    if (!isGiven(height)) {
        if (!isGiven(width))
            return false;
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
    } else if (isGiven(width)) {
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
    // Stays false when an exact size lacks a side, which tells the caller that nothing was scaled.
    bool resized = false;
    // Smooth scaling would otherwise wait on the pool for every batch of rows.
    runOnPoolThread(image, [&] {
        if (settings.keepsAspect) {
            resized = applyAspectKeepingResize(image, settings.width, settings.height);
        } else if (isGiven(settings.width) && isGiven(settings.height)) {
            image = image.scaled(
                QSize(settings.width, settings.height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            resized = true;
        }
    });
    return resized;
}

QSize resizedSize(const QSize& size, const ResizeSettings& settings)
{
    if (!settings.enabled || size.isEmpty())
        return size;
    const bool hasWidth = isGiven(settings.width);
    const bool hasHeight = isGiven(settings.height);
    if (!settings.keepsAspect)
        return hasWidth && hasHeight ? QSize(settings.width, settings.height) : size;
    if (hasWidth && hasHeight)
        return size.scaled(QSize(settings.width, settings.height), Qt::KeepAspectRatio);
    if (hasWidth)
        return QSize(settings.width, int(qint64(size.height()) * settings.width / size.width()));
    if (hasHeight)
        return QSize(int(qint64(size.width()) * settings.height / size.height()), settings.height);
    return size;
}

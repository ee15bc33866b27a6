// Smooth scaling as the resize asks, and the sizes it leads to: the result, and how far a photo can
// be decoded reduced and still cover it.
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
    // Scaling to one side scales both by that side's factor and rounds the other, as Qt does.
    if (hasWidth)
        return QSize(settings.width, qRound(qreal(settings.width) / size.width() * size.height()));
    if (hasHeight)
        return QSize(qRound(qreal(settings.height) / size.height() * size.width()), settings.height);
    return size;
}

void resizeTo(QImage& image, const QSize& size)
{
    runOnPoolThread(
        image, [&] { image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation); });
}

QSize reducedSize(const QSize& size, int denominator)
{
    return QSize(
        (size.width() + denominator - 1) / denominator, (size.height() + denominator - 1) / denominator);
}

int decodeReductionFor(const QSize& size, const ResizeSettings& settings)
{
    const QSize resized = resizedSize(size, settings);
    if (resized.isEmpty() || resized.width() * 2 > size.width() || resized.height() * 2 > size.height())
        return 1;
    for (const int denominator : { 8, 4 }) {
        const QSize reduced = reducedSize(size, denominator);
        if (reduced.width() >= resized.width() && reduced.height() >= resized.height())
            return denominator;
    }
    return 2;
}

ResizePlan resizePlanOf(const QSize& uprightSize, const ResizeSettings& settings, bool decodesReduced)
{
    ResizePlan plan;
    plan.resultSize = resizedSize(uprightSize, settings);
    if (decodesReduced)
        plan.decodeReduction = decodeReductionFor(uprightSize, settings);
    plan.decodedSize = reducedSize(uprightSize, plan.decodeReduction);
    return plan;
}

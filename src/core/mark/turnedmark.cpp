// The block drawn turned onto a transparent layer, its bounding box centred on the block's centre.
#include "turnedmark.h"
#include "markblock.h"

#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

// A side that is a whole number but for rounding in the sine and cosine is not a pixel wider.
int wholePixels(qreal side) { return qMax(0, qCeil(side - 1e-6)); }

} // namespace

QSizeF turnedSize(const QSizeF& size, qreal degrees)
{
    const qreal radians = qDegreesToRadians(degrees);
    const qreal cosine = std::abs(std::cos(radians));
    const qreal sine = std::abs(std::sin(radians));
    return QSizeF(size.width() * cosine + size.height() * sine, size.width() * sine + size.height() * cosine);
}

TurnedMark turnedMarkFrameOf(const MarkBlock& block, int degrees)
{
    TurnedMark turned;
    const QSizeF box = turnedSize(block.size, degrees);
    turned.box = QSize(wholePixels(box.width()), wholePixels(box.height()));
    turned.inset = qMax(1, qCeil(block.lineHeight));
    return turned;
}

TurnedMark turnedMarkOf(const MarkBlock& block, int degrees, const QImage& resolution)
{
    TurnedMark turned = turnedMarkFrameOf(block, degrees);
    if (turned.box.isEmpty())
        return turned;
    turned.layer = QImage(turned.layerSize(), QImage::Format_ARGB32_Premultiplied);
    if (turned.layer.isNull())
        return turned;
    turned.layer.setDotsPerMeterX(resolution.dotsPerMeterX());
    turned.layer.setDotsPerMeterY(resolution.dotsPerMeterY());
    turned.layer.fill(Qt::transparent);
    QPainter painter(&turned.layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(turned.inset + turned.box.width() / 2.0, turned.inset + turned.box.height() / 2.0);
    // The painter's y axis points down, so its clockwise turn is the photo's counter-clockwise one.
    painter.rotate(-degrees);
    painter.translate(-block.size.width() / 2, -block.size.height() / 2);
    paintMarkBlock(painter, block);
    return turned;
}

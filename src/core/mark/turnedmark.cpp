// The block drawn turned onto a transparent layer, its bounding box centred on the block's centre.
#include "turnedmark.h"
#include "lanczosresampler.h"
#include "markblock.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>

#include <cmath>

namespace {

// A side that is a whole number but for rounding in the sine and cosine is not a pixel wider.
int wholePixels(qreal side) { return qMax(0, qCeil(side - 1e-6)); }

// The block's own coordinates on its layer: turned about the centre of the box, inside the inset.
QTransform blockOnLayer(const MarkBlock& block, const TurnedMark& turned, int degrees)
{
    QTransform transform;
    transform.translate(turned.inset + turned.box.width() / 2.0, turned.inset + turned.box.height() / 2.0);
    // The painter's y axis points down, so its clockwise turn is the photo's counter-clockwise one.
    transform.rotate(-degrees);
    transform.translate(-block.size.width() / 2, -block.size.height() / 2);
    return transform;
}

QImage transparentLayer(const QSize& size)
{
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    if (!layer.isNull())
        layer.fill(Qt::transparent);
    return layer;
}

// The block's logo turned onto a layer turnedLogoOversampling times finer than one of this size,
// filtered down to its pixels; null when that cannot be made.
QImage oversampledLogoLayer(const MarkBlock& block, const QSize& size, const QTransform& transform)
{
    QImage finer = transparentLayer(size * turnedLogoOversampling);
    if (finer.isNull())
        return QImage();
    QPainter painter(&finer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(turnedLogoOversampling, turnedLogoOversampling);
    painter.setTransform(transform, true);
    paintMarkLogo(painter, block);
    painter.end();
    return lanczosResized(finer, size);
}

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
    const QSize size = turned.layerSize();
    const QTransform transform = blockOnLayer(block, turned, degrees);
    // A logo whose finer layer cannot be made is turned at the layer's resolution instead.
    turned.layer = block.isLogoOversampled ? oversampledLogoLayer(block, size, transform) : QImage();
    const bool hasLogo = !turned.layer.isNull();
    if (!hasLogo)
        turned.layer = transparentLayer(size);
    if (turned.layer.isNull())
        return turned;
    turned.layer.setDotsPerMeterX(resolution.dotsPerMeterX());
    turned.layer.setDotsPerMeterY(resolution.dotsPerMeterY());
    QPainter painter(&turned.layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    if (!hasLogo)
        paintMarkLogo(painter, block);
    paintMarkText(painter, block);
    return turned;
}

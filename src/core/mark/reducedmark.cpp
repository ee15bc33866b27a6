// Marks reduced as a photo decoded at a fraction of its size is: averaged a square of pixels into
// one, from the place the mark has on the photo at its own size.
#include "reducedmark.h"

#include <QPainter>

namespace {

// A logo larger than the photo starts left of it or above it.
int floorDivided(int value, int denominator)
{
    return value >= 0 ? value / denominator : -((denominator - 1 - value) / denominator);
}

int floorRemainder(int value, int denominator)
{
    return value - floorDivided(value, denominator) * denominator;
}

} // namespace

QImage markReducedAt(const QImage& mark, int denominator, const QPoint& position)
{
    if (mark.isNull())
        return QImage();
    const QPoint offset(floorRemainder(position.x(), denominator), floorRemainder(position.y(), denominator));
    const auto coveredSide
        = [&](int start, int side) { return (start + side + denominator - 1) / denominator * denominator; };
    QImage covered(QSize(coveredSide(offset.x(), mark.width()), coveredSide(offset.y(), mark.height())),
        QImage::Format_ARGB32_Premultiplied);
    covered.fill(Qt::transparent);
    QPainter painter(&covered);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(offset, mark);
    painter.end();
    // Scaled by a whole factor, each square of pixels is averaged into one.
    return covered.scaled(covered.size() / denominator, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QPoint reducedMarkPosition(const QPoint& position, int denominator)
{
    return QPoint(floorDivided(position.x(), denominator), floorDivided(position.y(), denominator));
}

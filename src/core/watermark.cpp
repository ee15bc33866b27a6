#include "watermark.h"
#include "poolthread.h"

#include <QPainter>

namespace {

enum class Place { Start, Middle, End };

// The anchors run row by row, three to a row.
Place horizontalPlace(Anchor anchor) { return Place(int(anchor) % 3); }

Place verticalPlace(Anchor anchor) { return Place(int(anchor) / 3); }

int offsetFor(Place place, int outer, int inner)
{
    switch (place) {
    case Place::Start:
        return 0;
    case Place::Middle:
        return outer / 2 - inner / 2;
    case Place::End:
        break;
    }
    return outer - inner;
}

// A logo larger than the photo starts left of it or above it.
int floorDivided(int value, int denominator)
{
    return value >= 0 ? value / denominator : -((denominator - 1 - value) / denominator);
}

int floorRemainder(int value, int denominator)
{
    return value - floorDivided(value, denominator) * denominator;
}

// The painter refuses palette images, and on 1-bit images it rounds a stamp to black or nothing;
// either way the stamp would be lost, so such images are painted in full colour.
void makePaintable(QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        break;
    default:
        break;
    }
}

bool beginPainting(QPainter& painter, QImage& image, const Watermark& watermark)
{
    if (!painter.begin(&image))
        return false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(watermark.opacityPercent / 100.0);
    if (watermark.usesText) {
        painter.setFont(watermark.font);
        painter.setPen(watermark.color);
    }
    return true;
}

bool paintOn(QPainter& painter, QImage& image, const Watermark& watermark)
{
    if (!beginPainting(painter, image, watermark))
        return false;
    if (watermark.usesText) {
        painter.drawText(image.rect(), int(textAlignment(watermark.anchor)), watermark.text);
    } else {
        painter.drawImage(
            QPointF(logoPosition(watermark.anchor, image.size(), watermark.logo.size())), watermark.logo);
    }
    painter.end();
    return true;
}

// The text as paintOn draws it on the photo at its own size and resolution, on a transparent layer
// just large enough, and where that layer lies on the photo.
QImage textLayer(const Watermark& watermark, const QSize& photoSize, const QImage& resolution, QPoint& origin)
{
    const QRect photoRect(QPoint(0, 0), photoSize);
    const int alignment = int(textAlignment(watermark.anchor));
    const QFontMetrics metrics(watermark.font, &resolution);
    // Glyphs may reach beyond their advances (italics, accents): a margin of the line's height.
    const int margin = metrics.height();
    const QRect covered = metrics.boundingRect(photoRect, alignment, watermark.text)
                              .adjusted(-margin, -margin, margin, margin)
                              .intersected(photoRect);
    origin = covered.topLeft();
    if (covered.isEmpty())
        return QImage();
    QImage layer(covered.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDotsPerMeterX(resolution.dotsPerMeterX());
    layer.setDotsPerMeterY(resolution.dotsPerMeterY());
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.setFont(watermark.font);
    painter.setPen(watermark.color);
    painter.translate(-origin);
    painter.drawText(photoRect, alignment, watermark.text);
    painter.end();
    return layer;
}

// The mark is drawn at the photo's own size and reduced as the photo's pixels were, so its glyphs
// and edges come out as they do on the photo scaled.
bool paintReducedOn(QPainter& painter, QImage& image, const Watermark& watermark, const QSize& photoSize,
    int denominator, const QImage& reducedLogo)
{
    QPoint position;
    QImage reducedMark = reducedLogo;
    if (watermark.usesText) {
        const QImage layer = textLayer(watermark, photoSize, image, position);
        if (!layer.isNull())
            reducedMark = markReducedAt(layer, denominator, position);
    } else {
        position = logoPosition(watermark.anchor, photoSize, watermark.logo.size());
    }
    if (!beginPainting(painter, image, watermark))
        return false;
    if (!reducedMark.isNull())
        painter.drawImage(
            QPoint(floorDivided(position.x(), denominator), floorDivided(position.y(), denominator)),
            reducedMark);
    painter.end();
    return true;
}

} // namespace

QPoint logoPosition(Anchor anchor, const QSize& imageSize, const QSize& logoSize)
{
    return QPoint(offsetFor(horizontalPlace(anchor), imageSize.width(), logoSize.width()),
        offsetFor(verticalPlace(anchor), imageSize.height(), logoSize.height()));
}

Qt::Alignment textAlignment(Anchor anchor)
{
    static const Qt::Alignment horizontal[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
    static const Qt::Alignment vertical[] = { Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom };
    return horizontal[int(horizontalPlace(anchor))] | vertical[int(verticalPlace(anchor))];
}

QFont textWatermarkFont(const TextStyle& style)
{
    QFont font = style.baseFont;
    if (style.bold)
        font.setWeight(QFont::Bold);
    if (style.italic)
        font.setItalic(true);
    if (style.underline)
        font.setUnderline(true);
    const qreal pointSize = style.pointSize.toDouble();
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

bool paintWatermark(QPainter& painter, QImage& image, const Watermark& watermark)
{
    makePaintable(image);
    bool painted = false;
    // A translucent painter would otherwise wait on the pool for every glyph's and logo's spans.
    runOnPoolThread(image, [&] { painted = paintOn(painter, image, watermark); });
    return painted;
}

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

bool paintWatermark(QPainter& painter, QImage& image, const Watermark& watermark, const QSize& photoSize,
    int denominator, const QImage& reducedLogo)
{
    makePaintable(image);
    bool painted = false;
    runOnPoolThread(image,
        [&] { painted = paintReducedOn(painter, image, watermark, photoSize, denominator, reducedLogo); });
    return painted;
}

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

bool paintOn(QPainter& painter, QImage& image, const Watermark& watermark)
{
    if (!painter.begin(&image))
        return false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(watermark.opacityPercent / 100.0);
    if (watermark.usesText) {
        painter.setFont(watermark.font);
        painter.setPen(watermark.color);
        painter.drawText(image.rect(), int(textAlignment(watermark.anchor)), watermark.text);
    } else {
        painter.drawImage(
            QPointF(logoPosition(watermark.anchor, image.size(), watermark.logo.size())), watermark.logo);
    }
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
    font.setWeight(style.bold ? QFont::Bold : QFont::Normal);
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

#include "watermark.h"
#include "logoimage.h"
#include "poolthread.h"
#include "scaledlogocache.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

enum class Place { Start, Middle, End };

// The anchors run row by row, three to a row.
Place horizontalPlace(Anchor anchor) { return Place(int(anchor) % 3); }

Place verticalPlace(Anchor anchor) { return Place(int(anchor) / 3); }

int offsetFor(Place place, int outer, int inner, int margin)
{
    switch (place) {
    case Place::Start:
        return margin;
    case Place::Middle:
        return outer / 2 - inner / 2;
    case Place::End:
        break;
    }
    return outer - margin - inner;
}

int sideLength(MarkSizeMode mode, const QSize& photoSize)
{
    switch (mode) {
    case MarkSizeMode::OwnSize:
        break;
    case MarkSizeMode::PercentOfWidth:
        return photoSize.width();
    case MarkSizeMode::PercentOfHeight:
        return photoSize.height();
    case MarkSizeMode::PercentOfShorterSide:
        return qMin(photoSize.width(), photoSize.height());
    case MarkSizeMode::PercentOfLongerSide:
        return qMax(photoSize.width(), photoSize.height());
    }
    return 0;
}

// The size the text's advance is first measured at, to scale from.
constexpr int startPixels = 100;

constexpr qreal unscaled = 1;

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

// The mark as this image gets it: the logo or the text at the image's relative size.
struct SizedMark {
    QImage logo;
    FittedText text;
};

SizedMark sizedMark(const Watermark& watermark, const QImage& image)
{
    const int width = markTargetWidth(watermark.size, image.size());
    if (watermark.usesText) {
        if (width == 0)
            return { QImage(), { watermark.font, unscaled } };
        return { QImage(), fitTextToWidth(watermark.font, watermark.text, width, image) };
    }
    if (width == 0)
        return { watermark.logo, {} };
    if (watermark.scaledLogos)
        return { watermark.scaledLogos->logoAtWidth(watermark, width), {} };
    return { logoAtWidth(watermark.logo, watermark.logoSvg, width), {} };
}

// A scaled line is laid out in the painter's scaled coordinates, so its frame is scaled back.
void drawText(QPainter& painter, const QRect& area, const Watermark& watermark, const FittedText& text)
{
    painter.setFont(text.font);
    painter.setPen(watermark.color);
    const int alignment = int(textAlignment(watermark.anchor));
    if (text.scale == unscaled) {
        painter.drawText(area, alignment, watermark.text);
        return;
    }
    painter.scale(text.scale, text.scale);
    const QRectF scaledArea(QPointF(area.topLeft()) / text.scale, QSizeF(area.size()) / text.scale);
    painter.drawText(scaledArea, alignment, watermark.text);
}

bool paintOn(QPainter& painter, QImage& image, const Watermark& watermark, const SizedMark& mark)
{
    if (!painter.begin(&image))
        return false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(watermark.opacityPercent / 100.0);
    const int margin = marginPixels(watermark.marginPercent, image.size());
    if (watermark.usesText) {
        drawText(painter, textArea(image.size(), margin), watermark, mark.text);
    } else {
        painter.drawImage(
            QPointF(logoPosition(watermark.anchor, image.size(), mark.logo.size(), margin)), mark.logo);
    }
    painter.end();
    return true;
}

} // namespace

int markTargetWidth(const MarkSize& size, const QSize& photoSize)
{
    if (size.mode == MarkSizeMode::OwnSize)
        return 0;
    return qMax(1, qRound(sideLength(size.mode, photoSize) * size.percent / 100.0));
}

int marginPixels(int marginPercent, const QSize& photoSize)
{
    return qRound(qMin(photoSize.width(), photoSize.height()) * marginPercent / 100.0);
}

QPoint logoPosition(Anchor anchor, const QSize& imageSize, const QSize& logoSize, int margin)
{
    return QPoint(offsetFor(horizontalPlace(anchor), imageSize.width(), logoSize.width(), margin),
        offsetFor(verticalPlace(anchor), imageSize.height(), logoSize.height(), margin));
}

QRect textArea(const QSize& imageSize, int margin)
{
    return QRect(QPoint(0, 0), imageSize).adjusted(margin, margin, -margin, -margin);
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

FittedText fitTextToWidth(QFont font, const QString& text, int width, const QPaintDevice& device)
{
    const auto advanceAt = [&](int pixels) {
        font.setPixelSize(pixels);
        return QFontMetricsF(font, &device).horizontalAdvance(text);
    };
    const qreal startAdvance = advanceAt(startPixels);
    if (text.isEmpty() || startAdvance <= 0)
        return { font, 1 };
    int pixels = qMax(1, qRound(startPixels * width / startAdvance));
    pixels = qMax(1, qRound(pixels * width / advanceAt(pixels)));
    // The last size measured is the one the font keeps.
    const qreal advance = advanceAt(pixels);
    return { font, width / advance };
}

bool paintWatermark(QPainter& painter, QImage& image, const Watermark& watermark)
{
    makePaintable(image);
    if (image.isNull())
        return false;
    const SizedMark mark = sizedMark(watermark, image);
    bool painted = false;
    // A translucent painter would otherwise wait on the pool for every glyph's and logo's spans.
    runOnPoolThread(image, [&] { painted = paintOn(painter, image, watermark, mark); });
    return painted;
}

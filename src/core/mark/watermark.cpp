// Where a mark goes and how large it is on a photo, and its painting: on the photo at its own size,
// or drawn at that size and reduced for a photo decoded reduced.
#include "watermark.h"
#include "logoimage.h"
#include "markblock.h"
#include "marktiling.h"
#include "poolthread.h"
#include "reducedmark.h"
#include "scaledlogocache.h"
#include "turnedmark.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <map>
#include <utility>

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

void makePaintable(QImage& image, const Watermark& watermark)
{
    const QImage::Format painted
        = paintedFormatOf(image.format(), image.hasAlphaChannel(), watermark.hasColour);
    if (painted != image.format())
        image.convertTo(painted);
}

struct SizedMark {
    QImage logo;
    FittedText text;
};

// The mark as a photo of this size gets it: the logo or the text at its relative size, measured at
// the resolution given.
SizedMark sizedMark(const Watermark& watermark, const QSize& photoSize, const QPaintDevice& resolution)
{
    const int width = markTargetWidth(watermark.size, photoSize);
    if (watermark.usesText) {
        if (width == 0)
            return { QImage(), { watermark.font, unscaled } };
        return { QImage(), fitTextToWidth(watermark.font, watermark.text, width, resolution) };
    }
    if (width == 0)
        return { watermark.logo, {} };
    if (watermark.scaledLogos)
        return { watermark.scaledLogos->logoAtWidth(watermark.logo, watermark.logoSvg, width), {} };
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

bool beginPainting(QPainter& painter, QImage& image, const Watermark& watermark)
{
    if (!painter.begin(&image))
        return false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(watermark.opacityPercent / 100.0);
    return true;
}

bool paintOn(QPainter& painter, QImage& image, const Watermark& watermark, const SizedMark& mark)
{
    if (!beginPainting(painter, image, watermark))
        return false;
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

// The text as paintOn draws it on the photo at its own size and resolution, on a transparent layer
// just large enough, and where that layer lies on the photo.
QImage textLayer(const Watermark& watermark, const FittedText& text, const QRect& area,
    const QSize& photoSize, const QImage& resolution, QPoint& origin)
{
    const QRect photoRect(QPoint(0, 0), photoSize);
    const int alignment = int(textAlignment(watermark.anchor));
    const QFontMetricsF metrics(text.font, &resolution);
    const QRectF scaledArea(QPointF(area.topLeft()) / text.scale, QSizeF(area.size()) / text.scale);
    const QRectF laidOut = metrics.boundingRect(scaledArea, alignment, watermark.text);
    // Glyphs may reach beyond their advances (italics, accents): a margin of the line's height.
    const qreal margin = metrics.height() * text.scale;
    const QRectF laidOutOnPhoto(laidOut.topLeft() * text.scale, laidOut.size() * text.scale);
    const QRect covered
        = laidOutOnPhoto.adjusted(-margin, -margin, margin, margin).toAlignedRect().intersected(photoRect);
    origin = covered.topLeft();
    if (covered.isEmpty())
        return QImage();
    QImage layer(covered.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDotsPerMeterX(resolution.dotsPerMeterX());
    layer.setDotsPerMeterY(resolution.dotsPerMeterY());
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.translate(-origin);
    drawText(painter, area, watermark, text);
    painter.end();
    return layer;
}

QImage reducedLogoAt(const Watermark& watermark, const QImage& logo, int denominator, const QPoint& position)
{
    if (watermark.scaledLogos)
        return watermark.scaledLogos->reducedAt(logo, denominator, position);
    return markReducedAt(logo, denominator, position);
}

// The mark is drawn at the photo's own size and reduced as the photo's pixels were, so its glyphs
// and edges come out as they do on the photo scaled.
bool paintReducedOn(
    QPainter& painter, QImage& image, const Watermark& watermark, const QSize& photoSize, int denominator)
{
    const int margin = marginPixels(watermark.marginPercent, photoSize);
    const SizedMark mark = sizedMark(watermark, photoSize, image);
    QPoint position;
    QImage reducedMark;
    if (watermark.usesText) {
        const QImage layer
            = textLayer(watermark, mark.text, textArea(photoSize, margin), photoSize, image, position);
        if (!layer.isNull())
            reducedMark = markReducedAt(layer, denominator, position);
    } else {
        position = logoPosition(watermark.anchor, photoSize, mark.logo.size(), margin);
        reducedMark = reducedLogoAt(watermark, mark.logo, denominator, position);
    }
    if (!beginPainting(painter, image, watermark))
        return false;
    if (!reducedMark.isNull())
        painter.drawImage(reducedMarkPosition(position, denominator), reducedMark);
    painter.end();
    return true;
}

// A level mark, alone and of one kind, is drawn straight onto the photo, as it always was; any other
// is built as a block, sized, turned onto a layer of its own, and blended from it at each place.
bool isDrawnStraight(const Watermark& watermark)
{
    return watermark.angleDegrees == 0 && !watermark.tiles
        && !(watermark.usesText && watermark.usesLogoWithText);
}

TurnedMark turnedMarkFor(const Watermark& watermark, const QSize& photoSize, const QImage& resolution)
{
    return turnedMarkOf(markBlockOf(watermark, photoSize, resolution), watermark.angleDegrees, resolution);
}

// The top-left corner of the turned mark's layer for each copy on a photo of this size: its box at
// the anchor, with the margin, as a logo of the box's size would go, or the copies repeated from there.
QList<QPoint> layerPositions(const Watermark& watermark, const TurnedMark& turned, const QSize& photoSize)
{
    const QPoint start = logoPosition(
        watermark.anchor, photoSize, turned.box, marginPixels(watermark.marginPercent, photoSize));
    QList<QPoint> positions = watermark.tiles
        ? tilePositions(start, turned.box, tileStep(turned.box, watermark.tileSpacingPercent), photoSize)
        : QList<QPoint> { start };
    for (QPoint& position : positions)
        position -= QPoint(turned.inset, turned.inset);
    return positions;
}

bool paintTurnedOn(QPainter& painter, QImage& image, const Watermark& watermark)
{
    const TurnedMark turned = turnedMarkFor(watermark, image.size(), image);
    if (!beginPainting(painter, image, watermark))
        return false;
    if (!turned.layer.isNull()) {
        for (const QPoint& position : layerPositions(watermark, turned, image.size()))
            painter.drawImage(position, turned.layer);
    }
    painter.end();
    return true;
}

// Each copy is reduced from its place on the photo at its own size; copies that share the remainder
// of their place share the reduced layer.
bool paintTurnedReducedOn(
    QPainter& painter, QImage& image, const Watermark& watermark, const QSize& photoSize, int denominator)
{
    const TurnedMark turned = turnedMarkFor(watermark, photoSize, image);
    if (!beginPainting(painter, image, watermark))
        return false;
    if (!turned.layer.isNull()) {
        std::map<std::pair<int, int>, QImage> reducedByRemainder;
        for (const QPoint& position : layerPositions(watermark, turned, photoSize)) {
            const std::pair<int, int> remainder(
                position.x() & (denominator - 1), position.y() & (denominator - 1));
            auto reduced = reducedByRemainder.find(remainder);
            if (reduced == reducedByRemainder.end())
                reduced = reducedByRemainder
                              .emplace(remainder, markReducedAt(turned.layer, denominator, position))
                              .first;
            painter.drawImage(reducedMarkPosition(position, denominator), reduced->second);
        }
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

bool markHasColour(const Watermark& watermark)
{
    if (watermark.usesText) {
        const QRgba64 colour = watermark.color.rgba64();
        if (colour.red() != colour.green() || colour.green() != colour.blue())
            return true;
    }
    if (!showsLogo(watermark))
        return false;
    // Transparent pixels show nothing of the colour they keep.
    const QImage& logo = watermark.logo;
    return !(logo.hasAlphaChannel() ? logo.convertToFormat(QImage::Format_ARGB32_Premultiplied) : logo)
                .allGray();
}

QImage::Format paintedFormatOf(QImage::Format format, bool hasAlpha, bool markHasColour)
{
    switch (format) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    case QImage::Format_Grayscale8:
        return markHasColour ? QImage::Format_RGB32 : format;
    case QImage::Format_Grayscale16:
        return markHasColour ? QImage::Format_RGBX64 : format;
    default:
        return format;
    }
}

bool paintWatermark(QPainter& painter, QImage& image, const Watermark& watermark)
{
    makePaintable(image, watermark);
    if (image.isNull())
        return false;
    bool painted = false;
    // A turned logo's filtering is split into batches for the pool whatever the photo's size.
    if (!isDrawnStraight(watermark)) {
        runOnPoolThread([&] { painted = paintTurnedOn(painter, image, watermark); });
        return painted;
    }
    const SizedMark mark = sizedMark(watermark, image.size(), image);
    // A translucent painter would otherwise wait on the pool for every glyph's and logo's spans.
    runOnPoolThread(image, [&] { painted = paintOn(painter, image, watermark, mark); });
    return painted;
}

bool paintWatermark(
    QPainter& painter, QImage& image, const Watermark& watermark, const QSize& photoSize, int denominator)
{
    makePaintable(image, watermark);
    if (image.isNull())
        return false;
    bool painted = false;
    if (!isDrawnStraight(watermark)) {
        runOnPoolThread(
            [&] { painted = paintTurnedReducedOn(painter, image, watermark, photoSize, denominator); });
        return painted;
    }
    runOnPoolThread(
        image, [&] { painted = paintReducedOn(painter, image, watermark, photoSize, denominator); });
    return painted;
}

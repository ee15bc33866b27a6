// Where a mark goes and how large it is on a photo, and its painting: on the photo at its own size,
// or drawn at that size and reduced for a photo decoded reduced.
#include "watermark.h"
#include "lanczosresampler.h"
#include "logoimage.h"
#include "markblock.h"
#include "markcontrast.h"
#include "markeffects.h"
#include "marktiling.h"
#include "poolthread.h"
#include "reducedmark.h"
#include "scaledlogocache.h"
#include "turnedmark.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <map>
#include <set>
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
    // The colour chosen for a one-coloured logo on this photo; invalid where it keeps its own.
    QColor logoColour;
};

// The mark as a photo of this size gets it: the logo or the text at its relative size, measured at
// the resolution given.
SizedMark sizedMark(const Watermark& watermark, const QSize& photoSize, const QPaintDevice& resolution)
{
    const int width = markTargetWidth(watermark.size, photoSize);
    if (watermark.usesText) {
        if (width == 0)
            return { QImage(), { watermark.font, unscaled }, QColor() };
        return { QImage(), fitTextToWidth(watermark.font, watermark.text, width, resolution), QColor() };
    }
    if (width == 0)
        return { watermark.logo, {}, QColor() };
    if (watermark.scaledLogos)
        return { watermark.scaledLogos->logoAtWidth(watermark.logo, watermark.logoSvg, width), {}, QColor() };
    return { logoAtWidth(watermark.logo, watermark.logoSvg, width), {}, QColor() };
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

bool hasEffects(const Watermark& watermark) { return watermark.hasOutline || watermark.hasShadow; }

// An invalid colour paints black.
QColor textColourOf(const Watermark& watermark)
{
    return watermark.color.isValid() ? watermark.color : QColor(Qt::black);
}

// Every pixel of the logo in the colour, its alpha kept.
QImage recoloured(const QImage& logo, const QColor& colour)
{
    QImage image = logo.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), QColor(colour.red(), colour.green(), colour.blue()));
    return image;
}

QImage drawnLogo(const QImage& logo, const QColor& colour)
{
    return colour.isValid() && !logo.isNull() ? recoloured(logo, colour) : logo;
}

// A line of text as the painter lays it out in the area: in the painter's scaled coordinates,
// and on the photo.
struct LaidOutText {
    QRectF scaled;
    QRectF onPhoto;
};

LaidOutText laidOutText(
    const Watermark& watermark, const FittedText& text, const QRect& area, const QPaintDevice& resolution)
{
    const int alignment = int(textAlignment(watermark.anchor));
    const QFontMetricsF metrics(text.font, &resolution);
    const QRectF scaledArea(QPointF(area.topLeft()) / text.scale, QSizeF(area.size()) / text.scale);
    const QRectF laidOut = metrics.boundingRect(scaledArea, alignment, watermark.text);
    return { laidOut, QRectF(laidOut.topLeft() * text.scale, laidOut.size() * text.scale) };
}

// A transparent layer of the photo's resolution over the part of the photo the line may cover:
// its laid-out box and the margin around it, cut by the photo's edges.
QRect coveredAround(const QRectF& onPhoto, qreal margin, const QSize& photoSize)
{
    return onPhoto.adjusted(-margin, -margin, margin, margin)
        .toAlignedRect()
        .intersected(QRect(QPoint(0, 0), photoSize));
}

QImage layerAround(const QRectF& onPhoto, qreal margin, const QSize& photoSize, const QImage& resolution,
    QPoint& origin)
{
    const QRect covered = coveredAround(onPhoto, margin, photoSize);
    origin = covered.topLeft();
    if (covered.isEmpty())
        return QImage();
    QImage layer(covered.size(), QImage::Format_ARGB32_Premultiplied);
    layer.setDotsPerMeterX(resolution.dotsPerMeterX());
    layer.setDotsPerMeterY(resolution.dotsPerMeterY());
    layer.fill(Qt::transparent);
    return layer;
}

// The text as paintOn draws it on the photo at its own size and resolution, on a transparent layer
// just large enough, with room for so many pixels more around it, and where that layer lies on
// the photo.
// Glyphs may reach beyond their advances (italics, accents): a margin of the line's height.
qreal textLayerMargin(const FittedText& text, const QPaintDevice& resolution, int extraMargin)
{
    return QFontMetricsF(text.font, &resolution).height() * text.scale + extraMargin;
}

QImage textLayer(const Watermark& watermark, const FittedText& text, const QRect& area,
    const QSize& photoSize, const QImage& resolution, QPoint& origin, int extraMargin = 0)
{
    const LaidOutText laidOut = laidOutText(watermark, text, area, resolution);
    const qreal margin = textLayerMargin(text, resolution, extraMargin);
    QImage layer = layerAround(laidOut.onPhoto, margin, photoSize, resolution, origin);
    if (layer.isNull())
        return layer;
    QPainter painter(&layer);
    painter.translate(-origin);
    drawText(painter, area, watermark, text);
    painter.end();
    return layer;
}

// The same with the text's outline and shadow around the glyphs as paintOn draws them. The outline
// is taken from the drawn glyphs rather than stroked along their outlines' path: Qt reads a path's
// glyphs from a FreeType face that its threads share, so that a run's workers would each get
// outlines at another's size now and then.
MarkEffectSizes textEffectSizes(const FittedText& text, const QPaintDevice& resolution)
{
    return markEffectSizesFor(QFontMetricsF(text.font, &resolution).height() * text.scale);
}

QImage textEffectsLayer(const Watermark& watermark, const FittedText& text, const QRect& area,
    const QSize& photoSize, const QImage& resolution, QPoint& origin)
{
    const MarkEffectSizes sizes = textEffectSizes(text, resolution);
    const int reach = sizes.reach();
    QImage layer = textLayer(watermark, text, area, photoSize, resolution, origin, reach);
    if (layer.isNull())
        return layer;
    // The layer leaves room for any glyph; the outline and the shadow need only the drawn ones'.
    const QRect shown = shownArea(layer).adjusted(-reach, -reach, reach, reach).intersected(layer.rect());
    if (shown.isEmpty())
        return QImage();
    layer = layer.copy(shown);
    origin += shown.topLeft();
    const QColor edge = contrastingColour(relativeLuminance(textColourOf(watermark)));
    if (watermark.hasOutline)
        addOutline(layer, sizes.outlineWidth, edge);
    if (watermark.hasShadow)
        addShadow(layer, sizes.shadowOffset, sizes.shadowBlur, edge);
    return layer;
}

// The logo with its outline and shadow, on a layer wider by their reach on every side.
MarkEffectSizes logoEffectSizes(const QSize& logoSize) { return markEffectSizesFor(logoMarkHeight(logoSize.height())); }

QSize logoEffectsLayerSize(const QSize& logoSize, int padding) { return logoSize + QSize(2 * padding, 2 * padding); }

QImage logoEffectsLayer(const Watermark& watermark, const QImage& logo, int& padding)
{
    const MarkEffectSizes sizes = logoEffectSizes(logo.size());
    padding = sizes.reach();
    QImage layer(logoEffectsLayerSize(logo.size(), padding), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return layer;
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.drawImage(padding, padding, logo);
    painter.end();
    const QColor edge = contrastingColour(meanLuminance(logo));
    if (watermark.hasOutline)
        addOutline(layer, sizes.outlineWidth, edge);
    if (watermark.hasShadow)
        addShadow(layer, sizes.shadowOffset, sizes.shadowBlur, edge);
    return layer;
}

// Where the mark's ink lies on the photo at its own size.
QRect markArea(const Watermark& watermark, const SizedMark& mark, const QSize& photoSize, const QImage& resolution)
{
    const int margin = marginPixels(watermark.marginPercent, photoSize);
    if (!watermark.usesText)
        return QRect(logoPosition(watermark.anchor, photoSize, mark.logo.size(), margin), mark.logo.size());
    // The glyphs' own box: the line's box holds much of the photo that no glyph covers.
    const FittedText& text = mark.text;
    const LaidOutText laidOut = laidOutText(watermark, text, textArea(photoSize, margin), resolution);
    const QFontMetricsF metrics(text.font, &resolution);
    const QRectF glyphs = metrics.tightBoundingRect(watermark.text)
                              .translated(laidOut.scaled.left(), laidOut.scaled.top() + metrics.ascent());
    return QRectF(glyphs.topLeft() * text.scale, glyphs.size() * text.scale).toAlignedRect();
}

// The pixels of a photo reduced by the denominator that stand for the area: those whose squares
// lie mostly within it, or the one under it when it is smaller than a square.
QRect reducedArea(const QRect& area, int denominator)
{
    const auto reduced = [&](int coordinate) { return qRound(qreal(coordinate) / denominator); };
    const QRect covered(QPoint(reduced(area.left()), reduced(area.top())),
        QPoint(reduced(area.left() + area.width()) - 1, reduced(area.top() + area.height()) - 1));
    if (!covered.isEmpty())
        return covered;
    return QRect(reducedMarkPosition(area.center(), denominator), QSize(1, 1));
}

// The text's colour, or a one-coloured logo's, made readable on the image's pixels in the area.
void chooseColour(Watermark& watermark, SizedMark& mark, const QImage& image, const QRect& area)
{
    const qreal background = medianLuminance(image, area);
    if (background < 0)
        return;
    if (watermark.usesText) {
        watermark.color = readableColour(textColourOf(watermark), background);
        return;
    }
    const QColor own = singleColourOf(watermark.logo);
    if (!own.isValid())
        return;
    const QColor chosen = readableColour(own, background);
    if (chosen != own)
        mark.logoColour = chosen;
}

bool paintOn(QPainter& painter, QImage& image, const Watermark& watermark, const SizedMark& mark)
{
    const int margin = marginPixels(watermark.marginPercent, image.size());
    if (hasEffects(watermark)) {
        QPoint origin;
        QImage layer;
        if (watermark.usesText) {
            layer = textEffectsLayer(watermark, mark.text, textArea(image.size(), margin), image.size(), image, origin);
        } else {
            int padding = 0;
            layer = logoEffectsLayer(watermark, drawnLogo(mark.logo, mark.logoColour), padding);
            origin = logoPosition(watermark.anchor, image.size(), mark.logo.size(), margin) - QPoint(padding, padding);
        }
        if (!beginPainting(painter, image, watermark))
            return false;
        if (!layer.isNull())
            painter.drawImage(origin, layer);
        painter.end();
        return true;
    }
    if (!beginPainting(painter, image, watermark))
        return false;
    if (watermark.usesText) {
        drawText(painter, textArea(image.size(), margin), watermark, mark.text);
    } else {
        painter.drawImage(QPointF(logoPosition(watermark.anchor, image.size(), mark.logo.size(), margin)),
            drawnLogo(mark.logo, mark.logoColour));
    }
    painter.end();
    return true;
}

QImage reducedLogoAt(const Watermark& watermark, const QImage& logo, int denominator, const QPoint& position)
{
    if (watermark.scaledLogos)
        return watermark.scaledLogos->reducedAt(logo, denominator, position);
    return markReducedAt(logo, denominator, position);
}

// The logo as it covers the reduced photo, with its outline and shadow when it has them, and
// where it lies there.
QImage reducedLogo(const Watermark& watermark, const SizedMark& mark, int denominator, QPoint& position)
{
    if (!hasEffects(watermark))
        return drawnLogo(reducedLogoAt(watermark, mark.logo, denominator, position), mark.logoColour);
    int padding = 0;
    const QImage layer = logoEffectsLayer(watermark, drawnLogo(mark.logo, mark.logoColour), padding);
    position -= QPoint(padding, padding);
    return markReducedAt(layer, denominator, position);
}

// The mark is drawn at the photo's own size and reduced as the photo's pixels were, so its glyphs
// and edges come out as they do on the photo scaled.
bool paintReducedOn(
    QPainter& painter, QImage& image, Watermark watermark, const QSize& photoSize, int denominator)
{
    const int margin = marginPixels(watermark.marginPercent, photoSize);
    SizedMark mark = sizedMark(watermark, photoSize, image);
    if (watermark.choosesColour)
        chooseColour(watermark, mark, image, reducedArea(markArea(watermark, mark, photoSize, image), denominator));
    QPoint position;
    QImage reducedMark;
    if (watermark.usesText) {
        const QRect area = textArea(photoSize, margin);
        const QImage layer = hasEffects(watermark)
            ? textEffectsLayer(watermark, mark.text, area, photoSize, image, position)
            : textLayer(watermark, mark.text, area, photoSize, image, position);
        if (!layer.isNull())
            reducedMark = markReducedAt(layer, denominator, position);
    } else {
        position = logoPosition(watermark.anchor, photoSize, mark.logo.size(), margin);
        reducedMark = reducedLogo(watermark, mark, denominator, position);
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

// The block's text colour, or its one-coloured logo's, made readable on the image's pixels in
// the area; whether either changed.
bool chooseBlockColour(MarkBlock& block, const Watermark& watermark, const QImage& image, const QRect& area)
{
    const qreal background = medianLuminance(image, area);
    if (background < 0)
        return false;
    bool isChanged = false;
    if (watermark.usesText) {
        const QColor chosen = readableColour(textColourOf(watermark), background);
        isChanged = chosen != textColourOf(watermark);
        block.color = chosen;
    }
    const QColor own = showsLogo(watermark) && !block.logo.isNull() ? singleColourOf(watermark.logo) : QColor();
    const QColor chosen = own.isValid() ? readableColour(own, background) : own;
    if (chosen == own)
        return isChanged;
    // A turned SVG logo is drawn from its vector, which takes no colour: it is rendered at its
    // size in the block, coloured, and turned from there.
    if (!block.logoSvg.isEmpty()) {
        block.logo = logoAtWidth(watermark.logo, block.logoSvg, qMax(1, qRound(block.logoRect.width())));
        block.logoSvg.clear();
    }
    block.logo = drawnLogo(block.logo, chosen);
    return true;
}

// The layer with the outline and the shadow around what it holds, its border widened for them.
MarkEffectSizes blockEffectSizes(const Watermark& watermark, const MarkBlock& block)
{
    const qreal height
        = watermark.usesText ? block.lineHeight : logoMarkHeight(qRound(block.logoRect.height()));
    return markEffectSizesFor(height);
}

void addEffects(TurnedMark& turned, const Watermark& watermark, const MarkBlock& block)
{
    if (!hasEffects(watermark) || turned.layer.isNull())
        return;
    const MarkEffectSizes sizes = blockEffectSizes(watermark, block);
    const int padding = sizes.reach();
    QImage layer(turned.layer.size() + QSize(2, 2) * padding, QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return;
    layer.setDotsPerMeterX(turned.layer.dotsPerMeterX());
    layer.setDotsPerMeterY(turned.layer.dotsPerMeterY());
    layer.fill(Qt::transparent);
    QPainter painter(&layer);
    painter.drawImage(padding, padding, turned.layer);
    painter.end();
    const QColor edge = contrastingColour(meanLuminance(turned.layer));
    if (watermark.hasOutline)
        addOutline(layer, sizes.outlineWidth, edge);
    if (watermark.hasShadow)
        addShadow(layer, sizes.shadowOffset, sizes.shadowBlur, edge);
    turned.layer = layer;
    turned.inset += padding;
}

// The block turned onto its layer, in the colour chosen for the photo under its copies (on an
// image reduced by the denominator from the photo's size), with its outline and shadow.
TurnedMark turnedMarkFor(
    const Watermark& watermark, const QSize& photoSize, const QImage& image, int denominator = 1)
{
    MarkBlock block = markBlockOf(watermark, photoSize, image);
    TurnedMark turned = turnedMarkOf(block, watermark.angleDegrees, image);
    if (watermark.choosesColour && !turned.layer.isNull()) {
        QRect area;
        for (const QPoint& position : layerPositions(watermark, turned, photoSize))
            area |= QRect(position + QPoint(turned.inset, turned.inset), turned.box);
        area &= QRect(QPoint(0, 0), photoSize);
        if (denominator > 1)
            area = reducedArea(area, denominator);
        if (chooseBlockColour(block, watermark, image, area))
            turned = turnedMarkOf(block, watermark.angleDegrees, image);
    }
    addEffects(turned, watermark, block);
    return turned;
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
    const TurnedMark turned = turnedMarkFor(watermark, photoSize, image, denominator);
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

qint64 layerBytes(const QSize& size)
{
    return size.isEmpty() ? 0 : qint64(size.width()) * size.height() * qint64(sizeof(QRgb));
}

// What a painter on a layer of this size holds while it draws (its raster engine's spans and the
// outlines of glyphs drawn as paths), which grows with the layer's lines and columns: 128 bytes
// each, above what the marks measured in the plan's tests took.
qint64 paintingBytes(const QSize& size) { return size.isEmpty() ? 0 : qint64(128) * (size.width() + size.height()); }

// The layer widened to whole squares as markReducedAt widens one of this size, wherever it lies.
QSize reducibleSize(const QSize& size, int denominator)
{
    const auto covered = [&](int side) { return (side + 2 * (denominator - 1)) / denominator * denominator; };
    return QSize(covered(size.width()), covered(size.height()));
}

qint64 reducedLayerBytes(const QSize& size, int denominator)
{
    return layerBytes(reducibleSize(size, denominator) / denominator);
}

// What markReducedAt holds to reduce a layer of this size: the widened layer and the reduced one.
qint64 reducingBytes(const QSize& size, int denominator)
{
    return layerBytes(reducibleSize(size, denominator)) + reducedLayerBytes(size, denominator);
}

// A level mark drawn straight holds nothing but its glyphs or logo; with its outline and shadow,
// the layer they are drawn on: the text's, and the part of it the glyphs show, or the logo's with
// the logo recoloured, then that layer's reduction.
qint64 straightMarkBytes(const Watermark& watermark, const QSize& photoSize, int denominator,
    const QPaintDevice& resolution)
{
    if (!hasEffects(watermark))
        return 0;
    QSize layer;
    qint64 drawingBytes = 0;
    if (watermark.usesText) {
        const FittedText text = sizedMark(watermark, photoSize, resolution).text;
        const int reach = textEffectSizes(text, resolution).reach();
        const QRect area = textArea(photoSize, marginPixels(watermark.marginPercent, photoSize));
        layer = coveredAround(laidOutText(watermark, text, area, resolution).onPhoto,
            textLayerMargin(text, resolution, reach), photoSize)
                    .size();
    } else {
        const QSize logo = markBlockLayoutOf(watermark, photoSize, resolution).logoRect.size().toSize();
        layer = logoEffectsLayerSize(logo, logoEffectSizes(logo).reach());
        if (watermark.choosesColour)
            drawingBytes += layerBytes(logo);
    }
    drawingBytes += layerBytes(layer) + paintingBytes(layer)
        + qMax(layerBytes(layer), markEffectsWorkingBytes(layer, watermark.hasOutline, watermark.hasShadow));
    const qint64 reducedBytes = denominator > 1 ? layerBytes(layer) + reducingBytes(layer, denominator) : 0;
    return qMax(drawingBytes, reducedBytes);
}

// The logo's pixels a block holds while it is turned: a level one scaled to its place, a turned
// raster logo with its transparent border, and a logo recoloured for the photo.
qint64 blockLogoBytes(const Watermark& watermark, const MarkBlock& block)
{
    if (block.logoRect.isEmpty())
        return 0;
    const QSize placed = block.logoRect.size().toSize();
    qint64 bytes = 0;
    if (!block.isTurned)
        bytes += layerBytes(placed);
    else if (watermark.logoSvg.isEmpty())
        bytes += layerBytes(watermark.logo.size() + QSize(2, 2));
    if (watermark.choosesColour)
        bytes += layerBytes(block.isTurned && watermark.logoSvg.isEmpty() ? watermark.logo.size() : placed);
    return bytes;
}

// A turned or repeated mark holds its turned layer (twice while it is turned again in the chosen
// colour), the layer widened for the outline and shadow with what they hold, and on a reduced photo
// a reduced layer for each remainder of its copies' places.
qint64 turnedMarkBytes(const Watermark& watermark, const QSize& photoSize, int denominator,
    const QPaintDevice& resolution)
{
    const MarkBlock block = markBlockLayoutOf(watermark, photoSize, resolution);
    TurnedMark turned = turnedMarkFrameOf(block, watermark.angleDegrees);
    if (turned.box.isEmpty())
        return 0;
    const QSize turnedLayer = turned.layerSize();
    qint64 turningBytes
        = layerBytes(turnedLayer) * (watermark.choosesColour ? 2 : 1) + paintingBytes(turnedLayer);
    if (logoIsOversampled(block, watermark)) {
        const QSize finer = turnedLayer * turnedLogoOversampling;
        turningBytes += layerBytes(finer) + paintingBytes(finer)
            + lanczosWorkingBytes(finer, QImage::Format_ARGB32_Premultiplied, turnedLayer);
    }
    qint64 effectsBytes = 0;
    if (hasEffects(watermark)) {
        turned.inset += blockEffectSizes(watermark, block).reach();
        effectsBytes = layerBytes(turnedLayer) + layerBytes(turned.layerSize()) + paintingBytes(turned.layerSize())
            + markEffectsWorkingBytes(turned.layerSize(), watermark.hasOutline, watermark.hasShadow);
    }
    const QSize layer = turned.layerSize();
    qint64 blendingBytes = layerBytes(layer) + paintingBytes(layer);
    if (denominator > 1) {
        std::set<std::pair<int, int>> remainders;
        for (const QPoint& position : layerPositions(watermark, turned, photoSize))
            remainders.emplace(position.x() & (denominator - 1), position.y() & (denominator - 1));
        blendingBytes += reducingBytes(layer, denominator)
            + qint64(remainders.size()) * reducedLayerBytes(layer, denominator);
    }
    return blockLogoBytes(watermark, block) + qMax(qMax(turningBytes, effectsBytes), blendingBytes);
}

} // namespace

qint64 markWorkingBytes(const Watermark& watermark, const QSize& photoSize, int denominator,
    const QPaintDevice& resolution)
{
    if (isDrawnStraight(watermark))
        return straightMarkBytes(watermark, photoSize, denominator, resolution);
    return turnedMarkBytes(watermark, photoSize, denominator, resolution);
}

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

QFont unsharedFont(const QFont& font)
{
    QFont copy;
    copy.fromString(font.toString());
    copy.setResolveMask(font.resolveMask());
    return copy;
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

QColor singleColourOf(const QImage& logo)
{
    // Pixels this transparent are edges whose colour the rounding of their alpha has blurred.
    constexpr int leastAlpha = 64;
    constexpr int tolerance = 4;
    const QImage pixels = logo.convertToFormat(QImage::Format_ARGB32);
    // The most opaque pixel's colour is the least rounded.
    QRgb colour = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (qAlpha(line[x]) > qAlpha(colour))
                colour = line[x];
        }
    }
    if (qAlpha(colour) < leastAlpha)
        return QColor();
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) >= leastAlpha
                && (qAbs(qRed(pixel) - qRed(colour)) > tolerance || qAbs(qGreen(pixel) - qGreen(colour)) > tolerance
                    || qAbs(qBlue(pixel) - qBlue(colour)) > tolerance))
                return QColor();
        }
    }
    return QColor::fromRgb(qRed(colour), qGreen(colour), qBlue(colour));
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
    SizedMark mark = sizedMark(watermark, image.size(), image);
    Watermark chosen = watermark;
    if (watermark.choosesColour)
        chooseColour(chosen, mark, image, markArea(watermark, mark, image.size(), image));
    // A translucent painter would otherwise wait on the pool for every glyph's and logo's spans.
    runOnPoolThread(image, [&] { painted = paintOn(painter, image, chosen, mark); });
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

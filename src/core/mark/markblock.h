// The mark as one block, its logo, its line of text or both, laid out at the size a photo gives it
// and painted in its own coordinates, so that it can be turned, placed and repeated as one.
#pragma once

#include "watermark.h"

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPaintDevice;
class QPainter;

struct MarkBlock {
    // The block unturned, at the size the photo gives it, with its top-left corner at (0, 0).
    QSizeF size;
    // The logo's place in the block; empty without a logo.
    QRectF logoRect;
    // At angle 0 the logo at logoRect's size, scaled or rendered as a level logo is; turned, the logo
    // at its own size, which the turn filters once, or, oversampled, at most at the oversampling's
    // multiple of logoRect's size.
    QImage logo;
    QByteArray logoSvg;
    // The line's top-left corner in the block; its font and the scale it is drawn at.
    QPointF textOrigin;
    QString text;
    QFont font;
    qreal textScale = 1;
    // The font's ascent at the resolution the text is measured at, before the scale.
    qreal textAscent = 0;
    QColor color;
    // The line's height on the photo, which glyphs may reach beyond (italics, accents).
    qreal lineHeight = 0;
    bool isTurned = false;
    // Whether a turned raster logo smaller in the block than its own size is drawn at
    // turnedLogoOversampling times the photo's resolution and filtered down to it: the turn's
    // bilinear filter, at the photo's resolution, would skip its pixels and alias its fine detail.
    bool isLogoOversampled = false;
};

// How many times finer than the photo a shrunk turned raster logo is drawn.
constexpr int turnedLogoOversampling = 2;

// Whether the block's logo, laid out from this mark, is a turned raster logo shrunk in it, which is
// drawn oversampled.
bool logoIsOversampled(const MarkBlock& block, const Watermark& watermark);

// The gap between a logo and its text, as a share of the text's line height.
constexpr qreal logoTextGapPerLineHeight = 0.25;

// The watermark's block on a photo of this size: its own size, or its width at the relative
// size, the text measured at the resolution given. A logo with its text has the text centred below
// the logo, or beside it, centred on the logo's height.
MarkBlock markBlockOf(const Watermark& watermark, const QSize& photoSize, const QPaintDevice& resolution);
// The same block's sizes and places alone, without its logo's pixels, for what it will take.
MarkBlock markBlockLayoutOf(const Watermark& watermark, const QSize& photoSize, const QPaintDevice& resolution);

// Paints the block with its top-left corner at the painter's origin, in the painter's transform.
void paintMarkBlock(QPainter& painter, const MarkBlock& block);
// The same for the block's logo alone, and for its text alone.
void paintMarkLogo(QPainter& painter, const MarkBlock& block);
void paintMarkText(QPainter& painter, const MarkBlock& block);

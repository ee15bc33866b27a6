#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;

// The nine places a watermark can be anchored at, named vertical place first, row by row.
enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    CenterLeft,
    Center,
    CenterRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Top-left corner of a logo on an image. Each size is halved on its own (W/2 - w/2), so a centred
// odd-width logo on an even-width image sits one pixel further right than (W - w)/2 would put it.
QPoint logoPosition(Anchor anchor, const QSize& imageSize, const QSize& logoSize);

// The two alignment flags that place a line of text at the anchor within the whole image.
Qt::Alignment textAlignment(Anchor anchor);

struct TextStyle {
    QFont baseFont;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString pointSize;
};

// The base font with the chosen styles and point size; a size that is not a positive number
// leaves the base font's size.
QFont textWatermarkFont(const TextStyle& style);

struct Watermark {
    Anchor anchor = Anchor::UpperLeft;
    int opacityPercent = 100;
    bool usesText = false;
    QImage logo;
    QString text;
    QFont font;
    QColor color;
};

// Paints the watermark onto the image in place. Returns false, with nothing drawn, only when
// painting cannot begin (a null image). The painter is inactive on entry and on return.
bool paintWatermark(QPainter& painter, QImage& image, const Watermark& watermark);

// A mark (a logo, a text's layer) as it covers a photo reduced by the denominator when its top-left
// corner lies at this position on the photo at its own size: drawn there on the photo's pixels,
// each square of denominator x denominator of them averaged into one, as libjpeg reduces the
// photo's. It depends on the position only by its remainder, so a few serve a run.
QImage markReducedAt(const QImage& mark, int denominator, const QPoint& position);

// The same as paintWatermark on an image that shows a photo of photoSize reduced by the
// denominator (each side rounded up), so that the two, scaled alike, look alike: the mark is drawn
// at the photo's own size and reduced by markReducedAt. A logo comes reduced for its place as
// reducedLogo; a text is drawn at the resolution the image keeps from the photo.
bool paintWatermark(QPainter& painter, QImage& image, const Watermark& watermark, const QSize& photoSize,
    int denominator, const QImage& reducedLogo);

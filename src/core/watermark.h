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
    // Bold (700) when set, regular (400) when not, whatever the base font's weight.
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

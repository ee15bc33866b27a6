// The watermark: what it is (a logo or a text, its place, size, opacity and margin), where it goes
// on a photo, and its painting.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class ScaledLogoCache;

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

// What the mark's width follows: its own size, or a share of one of the photo's sides.
enum class MarkSizeMode {
    OwnSize,
    PercentOfWidth,
    PercentOfHeight,
    PercentOfShorterSide,
    PercentOfLongerSide,
};

// Where a mark of both a logo and a text puts the text.
enum class TextPlacement {
    BelowLogo,
    BesideLogo,
};

struct MarkSize {
    MarkSizeMode mode = MarkSizeMode::OwnSize;
    int percent = 20;
};

// The width a mark of a relative size takes on a photo of that size, to the nearest pixel and at
// least one; 0 for a mark at its own size.
int markTargetWidth(const MarkSize& size, const QSize& photoSize);

// The margin's pixels, across and down alike: a percentage of the photo's shorter side, rounded.
int marginPixels(int marginPercent, const QSize& photoSize);

// Top-left corner of a logo on an image, within a frame inset by the margin on every side. Each
// size is halved on its own (W/2 - w/2), so a centred odd-width logo on an even-width image sits
// one pixel further right than (W - w)/2 would put it; centred axes ignore the margin.
QPoint logoPosition(Anchor anchor, const QSize& imageSize, const QSize& logoSize, int margin = 0);

// The rectangle a line of text is aligned in: the whole image, inset by the margin.
QRect textArea(const QSize& imageSize, int margin);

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

// A line of text sized to a width: the font at the whole pixel size nearest to it, and the scale
// that brings the line's advance, as a painter on the device lays it out, to the width. Font
// engines round sizes to whole pixels, a step of about a pixel a character, so the scale does the
// rest. The size is in pixels, so it does not follow the device's DPI.
// A copy of the font that shares nothing with it: copies of a QFont share private data whose font
// engine cache a painter or metrics fill in, which a font rebuilt from its description does not,
// so that a worker measures and paints without the window's thread or another worker.
QFont unsharedFont(const QFont& font);

struct FittedText {
    QFont font;
    qreal scale = 1;
};
FittedText fitTextToWidth(QFont font, const QString& text, int width, const QPaintDevice& device);

struct Watermark {
    Anchor anchor = Anchor::UpperLeft;
    int opacityPercent = 100;
    bool usesText = false;
    // With usesText, the logo as well: one block of the logo and the text, placed as textPlacement says.
    bool usesLogoWithText = false;
    TextPlacement textPlacement = TextPlacement::BelowLogo;
    // The logo at its own size; for an SVG logo, rendered from logoSvg at its declared size.
    QImage logo;
    // An SVG logo's document, from which each relative size is rendered; empty for other images.
    QByteArray logoSvg;
    QString text;
    QFont font;
    QColor color;
    MarkSize size;
    int marginPercent = 0;
    // Degrees the mark is turned about its centre, counter-clockwise for a positive angle.
    int angleDegrees = 0;
    // Whether copies of the mark cover the whole photo, in rows each shifted by half a step, with
    // gaps between them of tileSpacingPercent of the mark's size.
    bool tiles = false;
    int tileSpacingPercent = 50;
    // Whether the mark has colour (markHasColour), decided once for a run: a grey photo takes a
    // coloured mark in colour and a grey one in grey.
    bool hasColour = false;
    // An outline around the mark and a shadow under it, in the colour that contrasts with it.
    bool hasOutline = false;
    bool hasShadow = false;
    // Whether each photo gets the text's colour, or a one-coloured logo's, made light or dark
    // enough to read on the photo under the mark (readableColour).
    bool choosesColour = false;
    // The logo at the relative sizes stamped so far, shared by every copy of the watermark; without
    // it, each stamp scales the logo anew.
    std::shared_ptr<ScaledLogoCache> scaledLogos;
};

// Whether the mark shows the logo: a logo mark, or a logo with its text.
inline bool showsLogo(const Watermark& watermark)
{
    return !watermark.usesText || watermark.usesLogoWithText;
}

// The colour of every pixel of a logo that shows, where they all have one (their alpha aside);
// invalid otherwise.
QColor singleColourOf(const QImage& logo);

// Whether the logo, as the painter blends it, or the text's colour has any colour that is not grey.
bool markHasColour(const Watermark& watermark);

// The format an image of this format is painted in: palette and 1-bit images in full colour, since
// the painter refuses the one and rounds a stamp on the other to black or nothing; grey ones in
// colour of their depth when the mark has colour, which grey pixels would lose.
QImage::Format paintedFormatOf(QImage::Format format, bool hasAlpha, bool markHasColour);

// Paints the watermark onto the image in place, in paintedFormatOf its format. A level mark of one
// kind, alone, is drawn straight onto the image; a turned or repeated one, or a logo with its text,
// is drawn once as one block onto a layer of its own, which each copy is blended from. Returns false, with
// nothing drawn, only when painting cannot begin (a null image). The painter is inactive on entry and on
// return.
bool paintWatermark(QPainter& painter, QImage& image, const Watermark& watermark);

// The same as paintWatermark on an image that shows a photo of photoSize reduced by the
// denominator (each side rounded up), so that the two, scaled alike, look alike: the mark, sized
// and placed for the photo at its own size, is drawn at that size and reduced by markReducedAt (a
// logo once for each place's remainder in a run, through the watermark's scaled logos); a text is
// drawn at the resolution the image keeps from the photo.
bool paintWatermark(
    QPainter& painter, QImage& image, const Watermark& watermark, const QSize& photoSize, int denominator);

// The most memory painting the watermark holds at once besides the image, on a photo of photoSize
// decoded reduced by the denominator (1 for whole), its text measured at the resolution given: the
// layers a turned, repeated or outlined mark is drawn on, what its outline and shadow take, and the
// reduced layers its copies are blended from. Nothing for a level mark drawn straight onto the photo.
qint64 markWorkingBytes(
    const Watermark& watermark, const QSize& photoSize, int denominator, const QPaintDevice& resolution);

// How well a mark reads on a photo: the WCAG luminance and contrast, the photo's luminance under
// the mark, and a colour brought to a readable contrast against it.
#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The contrast WCAG asks of text: a mark's automatic colour reaches at least this against the
// photo under it.
constexpr qreal readableContrast = 4.5;

// WCAG's relative luminance of an sRGB colour: 0 for black, 1 for white.
qreal relativeLuminance(const QColor& colour);

// WCAG's contrast ratio of two relative luminances, from 1 (the same) to 21 (black and white).
qreal contrastRatio(qreal luminance, qreal otherLuminance);

// The median relative luminance of the image's pixels within the area (cut to the image), as
// their colour stands, alpha aside; -1 when the area holds none.
qreal medianLuminance(const QImage& image, const QRect& area);

// The mean relative luminance of an image's pixels, each counted by its alpha; 0 when none shows.
qreal meanLuminance(const QImage& image);

// The contrast a colour that must change is brought to: a little more than readableContrast, so
// that the resize that follows the stamp, which blends a glyph's edges into the photo, leaves it
// readable.
constexpr qreal chosenContrast = 4.6;

// The colour itself where it reaches readableContrast against a background of this luminance;
// otherwise brought toward white or black by as few steps of its 8-bit channels as reach
// chosenContrast, or as near to it as white or black comes. It is lightened when it is at least as light as the background and white reaches
// the contrast, darkened otherwise; one of the two always does. Its alpha stays.
QColor readableColour(const QColor& colour, qreal backgroundLuminance);

// Black for a light colour, white for a dark one: whichever contrasts more with a colour of
// this luminance, for the edge drawn around a mark.
QColor contrastingColour(qreal luminance);

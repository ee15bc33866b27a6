// A mark's block turned about its centre and drawn once onto a layer of its own, which every copy
// of the mark on a photo is blended from.
#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>

struct MarkBlock;

// The bounding box of a rectangle of this size turned by the degrees.
QSizeF turnedSize(const QSizeF& size, qreal degrees);

struct TurnedMark {
    // The turned block on transparency, premultiplied, at the photo's resolution.
    QImage layer;
    // The turned block's bounding box in whole pixels, which is what the anchor places.
    QSize box;
    // The layer's border around the box on every side, for glyphs and filtered edges that reach
    // beyond it.
    int inset = 0;

    QSize layerSize() const { return box + QSize(2, 2) * inset; }
};

// The turned block's box and inset alone, which its layer is made to, without drawing it.
TurnedMark turnedMarkFrameOf(const MarkBlock& block, int degrees);

// The block turned counter-clockwise by the degrees about the centre of its box, drawn turned: a
// text laid out turned, an SVG logo rendered turned, another logo filtered once, or, shrunk, turned
// on a finer layer and filtered down (MarkBlock::isLogoOversampled). The layer has the resolution
// of the image given, so that a text's points measure as on the photo.
TurnedMark turnedMarkOf(const MarkBlock& block, int degrees, const QImage& resolution);

// What makes a mark read on any photo: an outline around the shape its pixels make (a text's
// glyphs, a logo), and a soft shadow under it, both in the colour that contrasts with the mark.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

// The outline's and the shadow's sizes for a mark of this height (a text's line, or the height
// of a text that would stand for a logo): the outline a sixteenth of it and at least a pixel,
// the shadow offset down and right by a sixteenth and blurred over as much.
struct MarkEffectSizes {
    qreal outlineWidth = 1;
    int shadowOffset = 1;
    int shadowBlur = 1;

    // How far the outline and the shadow reach beyond the mark, in whole pixels.
    int reach() const;
};
MarkEffectSizes markEffectSizesFor(qreal markHeight);

// A logo's lettering, and what it is measured by, is taken to be a third of the logo's height.
qreal logoMarkHeight(int logoHeight);

// The smallest rectangle that holds every pixel of the layer that is not transparent.
QRect shownArea(const QImage& layer);

// A layer with an outline added under what it holds: the shape of its pixels that are at least
// half opaque, widened by the width and filled with the colour, smooth at its edge.
void addOutline(QImage& layer, qreal width, const QColor& colour);

// The shadow of a layer alone: its alpha blurred over the radius (three box blurs, close to a
// Gaussian) and moved down and right by the offset, in the colour at three quarters of its alpha.
// The same size as the layer, so what would fall beyond its edges is cut.
QImage shadowOf(const QImage& layer, int offset, int blur, const QColor& colour);

// A layer with its shadow added under what it holds.
void addShadow(QImage& layer, int offset, int blur, const QColor& colour);

// The most memory addOutline or addShadow, one after the other, hold at once besides a layer of
// this size: the outline its squared distances and the outline drawn, the shadow its blurred
// alpha twice over, then once with the shadow drawn.
qint64 markEffectsWorkingBytes(const QSize& layerSize, bool hasOutline, bool hasShadow);

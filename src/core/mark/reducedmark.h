// A mark as it covers a photo decoded reduced, drawn at the photo's own size and reduced the way
// libjpeg reduces the photo's pixels.
#pragma once

#include <QImage>
#include <QPoint>

// A mark (a logo, a text's layer) as it covers a photo reduced by the denominator when its top-left
// corner lies at this position on the photo at its own size: drawn there on the photo's pixels,
// each square of denominator x denominator of them averaged into one, as libjpeg reduces the
// photo's. It depends on the position only by its remainder, so a few serve a run.
QImage markReducedAt(const QImage& mark, int denominator, const QPoint& position);

// Where the top-left corner of markReducedAt's image lies on the reduced photo, for a mark at this
// position on the photo at its own size.
QPoint reducedMarkPosition(const QPoint& position, int denominator);

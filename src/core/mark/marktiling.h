// Where the copies of a mark repeated across a photo go: rows of copies, each row shifted by half a
// step, from the copy the anchor places.
#pragma once

#include <QList>
#include <QPoint>
#include <QSize>

// From one copy to the next across and down: the mark's box and the gap, spacingPercent of the
// box's side, to whole pixels.
QSize tileStep(const QSize& box, int spacingPercent);

// The top-left corners of every copy of a box that shows on the photo, row by row from the top: a
// copy at start, the copies of its row a step apart, the rows a step apart down, every other row
// from start's shifted right by half a step. Copies at the edges are cut by them, not moved.
QList<QPoint> tilePositions(const QPoint& start, const QSize& box, const QSize& step, const QSize& photoSize);

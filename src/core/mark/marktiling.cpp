// The grid of copies of a mark that shows on a photo.
#include "marktiling.h"

namespace {

int floorDivided(int value, int divisor)
{
    return value >= 0 ? value / divisor : -((divisor - 1 - value) / divisor);
}

// The first and last steps from start at which an extent of this length shows within [0, limit).
std::pair<int, int> stepsShowing(int start, int extent, int step, int limit)
{
    return { floorDivided(-start - extent, step) + 1, floorDivided(limit - 1 - start, step) };
}

} // namespace

QSize tileStep(const QSize& box, int spacingPercent)
{
    const auto side = [&](int length) { return qMax(1, qRound(length * (100 + spacingPercent) / 100.0)); };
    return QSize(side(box.width()), side(box.height()));
}

QList<QPoint> tilePositions(const QPoint& start, const QSize& box, const QSize& step, const QSize& photoSize)
{
    QList<QPoint> positions;
    if (box.isEmpty() || step.isEmpty())
        return positions;
    const auto [firstRow, lastRow] = stepsShowing(start.y(), box.height(), step.height(), photoSize.height());
    for (int row = firstRow; row <= lastRow; ++row) {
        const int y = start.y() + row * step.height();
        const int rowStart = start.x() + ((row & 1) ? step.width() / 2 : 0);
        const auto [firstColumn, lastColumn]
            = stepsShowing(rowStart, box.width(), step.width(), photoSize.width());
        for (int column = firstColumn; column <= lastColumn; ++column)
            positions.append(QPoint(rowStart + column * step.width(), y));
    }
    return positions;
}

// Outlines by a distance transform of a layer's shape, shadows by box blurs of its alpha.
#include "markeffects.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr qreal outlineShare = 1.0 / 16;
constexpr qreal shadowShare = 1.0 / 16;
constexpr qreal shadowStrength = 0.75;
constexpr int boxBlurPasses = 3;
// The columns the distance transform takes at once.
constexpr int columnsAtOnce = 16;

// Where no pixel of the shape is: far beyond any layer's size, yet finite, so that the parabolas
// below stay ordered.
constexpr double farAway = 1e20;

// The squared distance of each of n places to the nearest place of zero cost, over a line
// (Felzenszwalb and Huttenlocher's lower envelope of parabolas).
void distanceAlongLine(const std::vector<double>& cost, std::vector<double>& distance, int n)
{
    std::vector<int> parabolas(static_cast<size_t>(n));
    std::vector<double> bounds(size_t(n) + 1);
    const auto crossing = [&](int q, int p) {
        return ((cost[size_t(q)] + double(q) * q) - (cost[size_t(p)] + double(p) * p)) / (2.0 * (q - p));
    };
    int last = 0;
    bounds[0] = -std::numeric_limits<double>::infinity();
    bounds[1] = std::numeric_limits<double>::infinity();
    for (int q = 1; q < n; ++q) {
        double bound = crossing(q, parabolas[size_t(last)]);
        while (bound <= bounds[size_t(last)]) {
            --last;
            bound = crossing(q, parabolas[size_t(last)]);
        }
        ++last;
        parabolas[size_t(last)] = q;
        bounds[size_t(last)] = bound;
        bounds[size_t(last) + 1] = std::numeric_limits<double>::infinity();
    }
    int envelope = 0;
    for (int q = 0; q < n; ++q) {
        while (bounds[size_t(envelope) + 1] < q)
            ++envelope;
        const int p = parabolas[size_t(envelope)];
        distance[size_t(q)] = double(q - p) * (q - p) + cost[size_t(p)];
    }
}

// The squared distance of every pixel to the nearest pixel of the layer that is at least half opaque.
std::vector<double> squaredDistancesToShape(const QImage& layer)
{
    const int width = layer.width();
    const int height = layer.height();
    std::vector<double> distances(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x)
            distances[size_t(y) * width + x] = qAlpha(line[x]) >= 128 ? 0 : farAway;
    }
    const int longest = qMax(width, height);
    std::vector<double> distance(static_cast<size_t>(longest));
    // Columns are gathered a block at a time, so that each row's part is read and written once.
    std::vector<std::vector<double>> columns(columnsAtOnce, std::vector<double>(static_cast<size_t>(height)));
    for (int first = 0; first < width; first += columnsAtOnce) {
        const int count = qMin(columnsAtOnce, width - first);
        for (int y = 0; y < height; ++y) {
            for (int column = 0; column < count; ++column)
                columns[size_t(column)][size_t(y)] = distances[size_t(y) * width + first + column];
        }
        for (int column = 0; column < count; ++column) {
            distanceAlongLine(columns[size_t(column)], distance, height);
            std::copy_n(distance.begin(), height, columns[size_t(column)].begin());
        }
        for (int y = 0; y < height; ++y) {
            for (int column = 0; column < count; ++column)
                distances[size_t(y) * width + first + column] = columns[size_t(column)][size_t(y)];
        }
    }
    std::vector<double> cost(static_cast<size_t>(longest));
    for (int y = 0; y < height; ++y) {
        std::copy_n(distances.begin() + qsizetype(y) * width, width, cost.begin());
        distanceAlongLine(cost, distance, width);
        std::copy_n(distance.begin(), width, distances.begin() + qsizetype(y) * width);
    }
    return distances;
}

// One box blur of a row of values, as if zero beyond its ends.
void boxBlurRow(float* values, int count, int radius, std::vector<float>& row)
{
    std::copy_n(values, count, row.begin());
    const float share = 1.0f / float(2 * radius + 1);
    float sum = 0;
    for (int index = 0; index < qMin(radius, count); ++index)
        sum += row[size_t(index)];
    for (int index = 0; index < count; ++index) {
        if (index + radius < count)
            sum += row[size_t(index + radius)];
        if (index - radius - 1 >= 0)
            sum -= row[size_t(index - radius - 1)];
        values[index] = sum * share;
    }
}

// The same down every column at once, a row at a time, from one buffer into the other.
void boxBlurColumns(const std::vector<float>& values, std::vector<float>& blurred, int width, int height, int radius)
{
    const float share = 1.0f / float(2 * radius + 1);
    std::vector<float> sums(static_cast<size_t>(width));
    const auto addRow = [&](int y, float sign) {
        const float* row = values.data() + qsizetype(y) * width;
        for (int x = 0; x < width; ++x)
            sums[size_t(x)] += sign * row[x];
    };
    for (int y = 0; y < qMin(radius, height); ++y)
        addRow(y, 1);
    for (int y = 0; y < height; ++y) {
        if (y + radius < height)
            addRow(y + radius, 1);
        if (y - radius - 1 >= 0)
            addRow(y - radius - 1, -1);
        float* out = blurred.data() + qsizetype(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = sums[size_t(x)] * share;
    }
}

std::vector<float> blurredAlpha(const QImage& layer, int blur)
{
    const int width = layer.width();
    const int height = layer.height();
    std::vector<float> alpha(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[size_t(y) * width + x] = float(qAlpha(line[x]));
    }
    const int radius = qMax(1, qRound(blur / qreal(boxBlurPasses)));
    std::vector<float> row(static_cast<size_t>(width));
    std::vector<float> blurred(alpha.size());
    for (int pass = 0; pass < boxBlurPasses; ++pass) {
        for (int y = 0; y < height; ++y)
            boxBlurRow(alpha.data() + qsizetype(y) * width, width, radius, row);
        boxBlurColumns(alpha, blurred, width, height, radius);
        alpha.swap(blurred);
    }
    return alpha;
}

// The colour premultiplied at each alpha.
std::array<QRgb, 256> shadesOf(const QColor& colour)
{
    std::array<QRgb, 256> shades {};
    for (int alpha = 0; alpha < 256; ++alpha)
        shades[size_t(alpha)] = qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), alpha));
    return shades;
}

void drawUnder(QImage& layer, const QImage& under)
{
    QPainter painter(&layer);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
    painter.drawImage(0, 0, under);
}

} // namespace

int MarkEffectSizes::reach() const { return int(std::ceil(outlineWidth)) + shadowOffset + shadowBlur + 1; }

MarkEffectSizes markEffectSizesFor(qreal markHeight)
{
    MarkEffectSizes sizes;
    sizes.outlineWidth = qMax(1.0, markHeight * outlineShare);
    sizes.shadowOffset = qMax(1, qRound(markHeight * shadowShare));
    sizes.shadowBlur = qMax(1, qRound(markHeight * shadowShare));
    return sizes;
}

qreal logoMarkHeight(int logoHeight) { return logoHeight / 3.0; }

QRect shownArea(const QImage& layer)
{
    int top = layer.height();
    int bottom = -1;
    int left = layer.width();
    int right = -1;
    for (int y = 0; y < layer.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        int first = 0;
        while (first < layer.width() && qAlpha(line[first]) == 0)
            ++first;
        if (first == layer.width())
            continue;
        int last = layer.width() - 1;
        while (qAlpha(line[last]) == 0)
            --last;
        top = qMin(top, y);
        bottom = y;
        left = qMin(left, first);
        right = qMax(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

void addOutline(QImage& layer, qreal width, const QColor& colour)
{
    const std::vector<double> distances = squaredDistancesToShape(layer);
    const std::array<QRgb, 256> shades = shadesOf(colour);
    // Within the width less half a pixel the outline covers a pixel whole, beyond it and half a
    // pixel not at all; only between are distances taken.
    const double whole = width > 0.5 ? (width - 0.5) * (width - 0.5) : 0;
    const double none = (width + 0.5) * (width + 0.5);
    QImage outline(layer.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(outline.scanLine(y));
        const double* squared = distances.data() + qsizetype(y) * layer.width();
        for (int x = 0; x < layer.width(); ++x) {
            if (squared[x] <= whole)
                line[x] = shades[255];
            else if (squared[x] >= none)
                line[x] = 0;
            else
                line[x] = shades[size_t(qRound(qBound(0.0, width + 0.5 - std::sqrt(squared[x]), 1.0) * 255))];
        }
    }
    drawUnder(layer, outline);
}

QImage shadowOf(const QImage& layer, int offset, int blur, const QColor& colour)
{
    const std::vector<float> alpha = blurredAlpha(layer, blur);
    const std::array<QRgb, 256> shades = shadesOf(colour);
    QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    for (int y = offset; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        const float* blurred = alpha.data() + qsizetype(y - offset) * layer.width() - offset;
        for (int x = offset; x < layer.width(); ++x)
            line[x] = shades[size_t(qBound(0, qRound(shadowStrength * blurred[x]), 255))];
    }
    return shadow;
}

void addShadow(QImage& layer, int offset, int blur, const QColor& colour)
{
    drawUnder(layer, shadowOf(layer, offset, blur, colour));
}

qint64 markEffectsWorkingBytes(const QSize& layerSize, bool hasOutline, bool hasShadow)
{
    if (layerSize.isEmpty())
        return 0;
    const qint64 pixels = qint64(layerSize.width()) * layerSize.height();
    const qint64 longest = qMax(layerSize.width(), layerSize.height());
    const qint64 imageBytes = pixels * qint64(sizeof(QRgb));
    // The distances, a column block of them, and a line's parabolas, bounds, costs and distances.
    const qint64 outlineBytes = pixels * qint64(sizeof(double)) + imageBytes
        + (qint64(columnsAtOnce) * layerSize.height() + 4 * (longest + 1)) * qint64(sizeof(double));
    const qint64 shadowBytes = 2 * pixels * qint64(sizeof(float)) + longest * qint64(sizeof(float)) + imageBytes;
    return qMax(hasOutline ? outlineBytes : 0, hasShadow ? shadowBytes : 0);
}

// Outlines by a distance transform of a layer's shape, shadows by box blurs of its alpha.
#include "markeffects.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr qreal outlineShare = 1.0 / 16;
constexpr qreal shadowShare = 1.0 / 16;
constexpr qreal shadowStrength = 0.75;
constexpr int boxBlurPasses = 3;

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
    std::vector<double> cost(static_cast<size_t>(longest));
    std::vector<double> distance(static_cast<size_t>(longest));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            cost[size_t(y)] = distances[size_t(y) * width + x];
        distanceAlongLine(cost, distance, height);
        for (int y = 0; y < height; ++y)
            distances[size_t(y) * width + x] = distance[size_t(y)];
    }
    for (int y = 0; y < height; ++y) {
        std::copy_n(distances.begin() + qsizetype(y) * width, width, cost.begin());
        distanceAlongLine(cost, distance, width);
        std::copy_n(distance.begin(), width, distances.begin() + qsizetype(y) * width);
    }
    return distances;
}

// One box blur of a line of values, read and written with a stride, as if zero beyond its ends.
void boxBlurLine(float* values, int count, qsizetype stride, int radius, std::vector<float>& line)
{
    for (int index = 0; index < count; ++index)
        line[size_t(index)] = values[index * stride];
    const float share = 1.0f / float(2 * radius + 1);
    float sum = 0;
    for (int index = 0; index < qMin(radius, count); ++index)
        sum += line[size_t(index)];
    for (int index = 0; index < count; ++index) {
        if (index + radius < count)
            sum += line[size_t(index + radius)];
        if (index - radius - 1 >= 0)
            sum -= line[size_t(index - radius - 1)];
        values[index * stride] = sum * share;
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
    std::vector<float> line(size_t(qMax(width, height)));
    for (int pass = 0; pass < boxBlurPasses; ++pass) {
        for (int y = 0; y < height; ++y)
            boxBlurLine(alpha.data() + qsizetype(y) * width, width, 1, radius, line);
        for (int x = 0; x < width; ++x)
            boxBlurLine(alpha.data() + x, height, width, radius, line);
    }
    return alpha;
}

QRgb premultipliedAt(const QColor& colour, qreal coverage)
{
    return qPremultiply(qRgba(colour.red(), colour.green(), colour.blue(), qRound(coverage * 255)));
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

void addOutline(QImage& layer, qreal width, const QColor& colour)
{
    const std::vector<double> distances = squaredDistancesToShape(layer);
    QImage outline(layer.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(outline.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const qreal distance = std::sqrt(distances[size_t(y) * layer.width() + x]);
            line[x] = premultipliedAt(colour, qBound(0.0, width + 0.5 - distance, 1.0));
        }
    }
    drawUnder(layer, outline);
}

QImage shadowOf(const QImage& layer, int offset, int blur, const QColor& colour)
{
    const std::vector<float> alpha = blurredAlpha(layer, blur);
    QImage shadow(layer.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    for (int y = offset; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = offset; x < layer.width(); ++x) {
            const float value = alpha[size_t(y - offset) * layer.width() + (x - offset)];
            line[x] = premultipliedAt(colour, qBound(0.0, shadowStrength * value / 255.0, 1.0));
        }
    }
    return shadow;
}

void addShadow(QImage& layer, int offset, int blur, const QColor& colour)
{
    drawUnder(layer, shadowOf(layer, offset, blur, colour));
}

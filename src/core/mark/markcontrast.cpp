// The WCAG formulas over 8-bit sRGB pixels, a histogram median, and a colour stepped to a contrast.
#include "markcontrast.h"

#include <QtMath>

#include <array>
#include <vector>

namespace {

// Luminance is counted in this many steps, fine enough that the median is off by far less than a
// step of an 8-bit channel moves it.
constexpr int luminanceSteps = 65535;

// WCAG's linear value of an 8-bit sRGB channel.
const std::array<qreal, 256>& linearChannels()
{
    static const std::array<qreal, 256> table = [] {
        std::array<qreal, 256> linear {};
        for (int value = 0; value < 256; ++value) {
            const qreal channel = value / 255.0;
            linear[size_t(value)]
                = channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        }
        return linear;
    }();
    return table;
}

qreal luminanceOf(int red, int green, int blue)
{
    const std::array<qreal, 256>& linear = linearChannels();
    return 0.2126 * linear[size_t(red)] + 0.7152 * linear[size_t(green)] + 0.0722 * linear[size_t(blue)];
}

// Formats whose pixels are read as they lie; any other is converted, area by area.
bool isReadDirectly(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_Grayscale8;
}

void countLuminances(const QImage& image, const QRect& area, std::vector<quint32>& counts)
{
    const bool isGrey = image.format() == QImage::Format_Grayscale8;
    std::array<quint32, 256> greyCounts {};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        if (isGrey) {
            const uchar* line = image.constScanLine(y);
            for (int x = area.left(); x <= area.right(); ++x)
                ++greyCounts[line[x]];
            continue;
        }
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = line[x];
            ++counts[size_t(qRound(luminanceOf(qRed(pixel), qGreen(pixel), qBlue(pixel)) * luminanceSteps))];
        }
    }
    for (int value = 0; value < 256; ++value)
        counts[size_t(qRound(luminanceOf(value, value, value) * luminanceSteps))] += greyCounts[size_t(value)];
}

// The colour stepped toward white (lighter) or black by a share of the way, in 255ths.
QColor steppedColour(const QColor& colour, bool lighter, int step)
{
    const auto channel = [&](int value) {
        return lighter ? value + qRound((255 - value) * step / 255.0) : value - qRound(value * step / 255.0);
    };
    QColor stepped = QColor::fromRgb(channel(colour.red()), channel(colour.green()), channel(colour.blue()));
    stepped.setAlpha(colour.alpha());
    return stepped;
}

// The median counted is off by up to half a step; a colour that reaches the contrast against both
// of its neighbours reaches it against the pixels.
bool reaches(const QColor& colour, qreal backgroundLuminance, qreal contrast = readableContrast)
{
    const qreal luminance = relativeLuminance(colour);
    const qreal slack = 1.0 / luminanceSteps;
    return contrastRatio(luminance, backgroundLuminance - slack) >= contrast
        && contrastRatio(luminance, backgroundLuminance + slack) >= contrast;
}

} // namespace

qreal relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return luminanceOf(rgb.red(), rgb.green(), rgb.blue());
}

qreal contrastRatio(qreal luminance, qreal otherLuminance)
{
    const qreal lighter = qMax(luminance, otherLuminance);
    const qreal darker = qMin(luminance, otherLuminance);
    return (lighter + 0.05) / (darker + 0.05);
}

qreal medianLuminance(const QImage& image, const QRect& area)
{
    const QRect within = area.intersected(image.rect());
    if (within.isEmpty())
        return -1;
    std::vector<quint32> counts(size_t(luminanceSteps) + 1);
    if (isReadDirectly(image.format()))
        countLuminances(image, within, counts);
    else
        countLuminances(image.copy(within).convertToFormat(QImage::Format_ARGB32),
            QRect(QPoint(0, 0), within.size()), counts);
    // The lower median of an even count, so that a half-and-half area gives one of its halves.
    const qint64 middle = (qint64(within.width()) * within.height() - 1) / 2;
    qint64 seen = 0;
    for (size_t step = 0; step < counts.size(); ++step) {
        seen += counts[step];
        if (seen > middle)
            return qreal(step) / luminanceSteps;
    }
    return 1;
}

qreal meanLuminance(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    qreal weighted = 0;
    qreal weights = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const QRgb pixel = line[x];
            weighted += qAlpha(pixel) * luminanceOf(qRed(pixel), qGreen(pixel), qBlue(pixel));
            weights += qAlpha(pixel);
        }
    }
    return weights > 0 ? weighted / weights : 0;
}

QColor readableColour(const QColor& colour, qreal backgroundLuminance)
{
    const QColor rgb = colour.toRgb();
    if (reaches(rgb, backgroundLuminance))
        return rgb;
    bool lighter = relativeLuminance(rgb) >= backgroundLuminance;
    if (lighter && !reaches(Qt::white, backgroundLuminance))
        lighter = false;
    else if (!lighter && !reaches(Qt::black, backgroundLuminance))
        lighter = true;
    // Where the background leaves white or black short of the margin, the end itself is taken.
    const QColor end = lighter ? QColor(Qt::white) : QColor(Qt::black);
    const qreal target = reaches(end, backgroundLuminance, chosenContrast) ? chosenContrast : readableContrast;
    // Reaching it is false up to one step and true from there on, even where the colour first
    // crosses the background, so the first step that reaches it is found by halving.
    int unreached = 0;
    int reached = 255;
    while (reached - unreached > 1) {
        const int step = (unreached + reached) / 2;
        if (reaches(steppedColour(rgb, lighter, step), backgroundLuminance, target))
            reached = step;
        else
            unreached = step;
    }
    return steppedColour(rgb, lighter, reached);
}

QColor contrastingColour(qreal luminance)
{
    return contrastRatio(luminance, 0) >= contrastRatio(luminance, 1) ? QColor(Qt::black) : QColor(Qt::white);
}

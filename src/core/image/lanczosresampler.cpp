// The resampler over FFmpeg's libswscale: the channels of a QImage filtered as planes, each alike,
// the source split into them strip by strip, the result joined back into Qt's pixels.
#include "lanczosresampler.h"

#include <QSize>

#include <algorithm>
#include <limits>
#include <memory>

extern "C" {
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace {

// Source rows split into planes at a time: the strips stay in the cache however large the photo is.
constexpr int stripRows = 16;
// The most a side shrinks with the source fed in strips: libswscale 6 crashed on strips of a
// source shrunk about 30 times or more, whose kernel spans 180 rows or columns; such a source goes
// in whole.
constexpr int largestReductionInStrips = 16;
// Plane rows start on this boundary, as libswscale's vector code reads them fastest.
constexpr int planeAlignment = 64;
// Lanczos-3, rounded accurately. On packed 24- or 32-bit pixels libswscale converts through YUV
// or takes a slower path; on planes it filters each channel alike, at 15 bits or more.
constexpr int filterFlags = SWS_LANCZOS | SWS_ACCURATE_RND;

// How a QImage format's pixels are split into planes. Band order does not matter to a filter that
// treats every channel alike, so Qt's bytes go through in their own order.
struct ChannelLayout {
    QImage::Format format = QImage::Format_Invalid;
    int channelBytes = 1;
    int pixelChannels = 1;
    // The channel that holds alpha or, in an opaque 32- or 64-bit format, padding; -1 for none.
    int alphaChannel = -1;
    bool isPremultiplied = false;

    bool hasPadding() const { return alphaChannel >= 0 && !isPremultiplied; }
    int filteredChannels() const { return hasPadding() ? pixelChannels - 1 : pixelChannels; }
    bool isFiltered(int channel) const { return !hasPadding() || channel != alphaChannel; }
};

// In Qt's 32-bit ARGB words the alpha is the high byte, wherever the byte order puts it.
constexpr int wordAlphaByte = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? 3 : 0;

// The format each source is resampled in: its own where its channels split evenly, its
// premultiplied twin where it has unpremultiplied alpha, and 32-bit colour for the rest (palettes,
// packed 16-bit colour, floating point).
ChannelLayout layoutFor(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
        return { format, 1, 4, wordAlphaByte, false };
    case QImage::Format_RGBX8888:
        return { format, 1, 4, 3, false };
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return { QImage::Format_ARGB32_Premultiplied, 1, 4, wordAlphaByte, true };
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return { QImage::Format_RGBA8888_Premultiplied, 1, 4, 3, true };
    case QImage::Format_RGBX64:
        return { format, 2, 4, 3, false };
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return { QImage::Format_RGBA64_Premultiplied, 2, 4, 3, true };
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return { format, 1, 3, -1, false };
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
        return { format, 1, 1, -1, false };
    case QImage::Format_Grayscale16:
        return { format, 2, 1, -1, false };
    default:
        break;
    }
    const bool hasAlpha = QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
    return hasAlpha ? layoutFor(QImage::Format_ARGB32_Premultiplied) : layoutFor(QImage::Format_RGB32);
}

struct ScaleContextRelease {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};
using ScaleContext = std::unique_ptr<SwsContext, ScaleContextRelease>;

struct AlignedRelease {
    void operator()(quint8* bytes) const { av_free(bytes); }
};

int planeStrideOf(int width, int channelBytes)
{
    const int rowBytes = width * channelBytes;
    return (rowBytes + planeAlignment - 1) / planeAlignment * planeAlignment;
}

// One plane a channel, each of so many rows, in one aligned buffer; a row more than asked, as
// the vector code may read a little past a row's end.
class Planes {
public:
    Planes(int count, int width, int rows, int channelBytes)
        : stride(planeStrideOf(width, channelBytes))
        , rowsPerPlane(rows)
        , bytes(static_cast<quint8*>(av_malloc(size_t(stride) * (size_t(count) * rows + 1))))
    {
    }
    bool isNull() const { return !bytes; }
    int strideBytes() const { return stride; }
    quint8* row(int plane, int y) const { return bytes.get() + (size_t(plane) * rowsPerPlane + y) * stride; }

private:
    int stride;
    int rowsPerPlane;
    std::unique_ptr<quint8, AlignedRelease> bytes;
};

// libswscale's planar formats of one, three and four planes, each scaled as a grey plane of its
// own with the same filter: no colour conversion between planes of the same format and range.
AVPixelFormat planarFormatOf(int planes, int channelBytes)
{
    const bool wide = channelBytes == 2;
    switch (planes) {
    case 1:
        return wide ? AV_PIX_FMT_GRAY16 : AV_PIX_FMT_GRAY8;
    case 3:
        return wide ? AV_PIX_FMT_YUV444P16 : AV_PIX_FMT_YUV444P;
    default:
        return wide ? AV_PIX_FMT_YUVA444P16 : AV_PIX_FMT_YUVA444P;
    }
}

// How many of the source's rows are split into planes and fed to the scaler at a time.
int rowsFedAtATime(const QSize& source, const QSize& result)
{
    const bool takesStrips = source.width() <= largestReductionInStrips * result.width()
        && source.height() <= largestReductionInStrips * result.height();
    return takesStrips ? stripRows : source.height();
}

// The channels of a pixel that are filtered, in the order of the planes.
struct FilteredChannels {
    int count = 0;
    int index[4] = {};
};

FilteredChannels filteredChannelsOf(const ChannelLayout& layout)
{
    FilteredChannels channels;
    for (int channel = 0; channel < layout.pixelChannels; ++channel) {
        if (layout.isFiltered(channel))
            channels.index[channels.count++] = channel;
    }
    return channels;
}

template <typename Channel, int PixelChannels>
void splitRows(
    const QImage& source, int top, int count, const FilteredChannels& channels, const Planes& strip)
{
    const int width = source.width();
    for (int y = 0; y < count; ++y) {
        const auto* __restrict pixels = reinterpret_cast<const Channel*>(source.constScanLine(top + y));
        for (int plane = 0; plane < channels.count; ++plane) {
            auto* __restrict out = reinterpret_cast<Channel*>(strip.row(plane, y));
            const int channel = channels.index[plane];
            for (int x = 0; x < width; ++x)
                out[x] = pixels[x * PixelChannels + channel];
        }
    }
}

template <typename Channel, int PixelChannels>
void joinRows(
    QImage& result, const ChannelLayout& layout, const FilteredChannels& channels, const Planes& planes)
{
    const int width = result.width();
    for (int y = 0; y < result.height(); ++y) {
        auto* __restrict pixels = reinterpret_cast<Channel*>(result.scanLine(y));
        for (int plane = 0; plane < channels.count; ++plane) {
            const auto* __restrict in = reinterpret_cast<const Channel*>(planes.row(plane, y));
            const int channel = channels.index[plane];
            for (int x = 0; x < width; ++x)
                pixels[x * PixelChannels + channel] = in[x];
        }
        if (layout.hasPadding()) {
            for (int x = 0; x < width; ++x)
                pixels[x * PixelChannels + layout.alphaChannel] = std::numeric_limits<Channel>::max();
        }
    }
}

// A Lanczos filter overshoots next to an edge: a premultiplied colour may come out above its
// alpha, which Qt's painter and converters do not expect.
template <typename Channel, int PixelChannels>
void keepColoursWithinAlpha(QImage& image, const ChannelLayout& layout)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<Channel*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, pixel += PixelChannels) {
            for (int channel = 0; channel < PixelChannels; ++channel) {
                if (channel != layout.alphaChannel)
                    pixel[channel] = std::min(pixel[channel], pixel[layout.alphaChannel]);
            }
        }
    }
}

// The source fed to one scaler strip by strip, split into its planes; the scaler writes the
// result's rows as the source rows they need have come in.
template <typename Channel, int PixelChannels>
bool resample(const QImage& source, QImage& result, const ChannelLayout& layout)
{
    const FilteredChannels channels = filteredChannelsOf(layout);
    const AVPixelFormat format = planarFormatOf(channels.count, layout.channelBytes);
    const ScaleContext scaler(sws_getContext(source.width(), source.height(), format, result.width(),
        result.height(), format, filterFlags, nullptr, nullptr, nullptr));
    const int rowsAtATime = rowsFedAtATime(source.size(), result.size());
    const Planes strip(channels.count, source.width(), rowsAtATime, layout.channelBytes);
    const Planes resultPlanes(channels.count, result.width(), result.height(), layout.channelBytes);
    if (!scaler || strip.isNull() || resultPlanes.isNull())
        return false;
    const int stripStrides[4]
        = { strip.strideBytes(), strip.strideBytes(), strip.strideBytes(), strip.strideBytes() };
    const int resultStrides[4] = { resultPlanes.strideBytes(), resultPlanes.strideBytes(),
        resultPlanes.strideBytes(), resultPlanes.strideBytes() };
    const quint8* in[4] = {};
    quint8* out[4] = {};
    for (int plane = 0; plane < channels.count; ++plane) {
        in[plane] = strip.row(plane, 0);
        out[plane] = resultPlanes.row(plane, 0);
    }
    for (int top = 0; top < source.height(); top += rowsAtATime) {
        const int count = std::min(rowsAtATime, source.height() - top);
        splitRows<Channel, PixelChannels>(source, top, count, channels, strip);
        if (sws_scale(scaler.get(), in, stripStrides, top, count, out, resultStrides) < 0)
            return false;
    }
    joinRows<Channel, PixelChannels>(result, layout, channels, resultPlanes);
    if (layout.isPremultiplied)
        keepColoursWithinAlpha<Channel, PixelChannels>(result, layout);
    return true;
}

template <typename Channel>
bool resampleChannels(const QImage& source, QImage& result, const ChannelLayout& layout)
{
    switch (layout.pixelChannels) {
    case 1:
        return resample<Channel, 1>(source, result, layout);
    case 3:
        return resample<Channel, 3>(source, result, layout);
    default:
        return resample<Channel, 4>(source, result, layout);
    }
}

// Qt 6.4 multiplies a 16-bit image's alpha by itself as well when it premultiplies the image.
QImage premultipliedRgba64(const QImage& image)
{
    QImage premultiplied(image.size(), QImage::Format_RGBA64_Premultiplied);
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgba64*>(image.constScanLine(y));
        auto* out = reinterpret_cast<QRgba64*>(premultiplied.scanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x)
            out[x] = in[x].premultiplied();
    }
    return premultiplied;
}

QImage inFormat(const QImage& image, QImage::Format format)
{
    if (image.format() == format)
        return image;
    if (image.format() == QImage::Format_RGBA64 && format == QImage::Format_RGBA64_Premultiplied)
        return premultipliedRgba64(image);
    return image.convertToFormat(format);
}

} // namespace

QImage lanczosResized(const QImage& image, const QSize& size)
{
    if (size.isEmpty() || image.isNull())
        return QImage();
    if (size == image.size())
        return image;
    const ChannelLayout layout = layoutFor(image.format());
    const QImage source = inFormat(image, layout.format);
    QImage result(size, layout.format);
    if (source.isNull() || result.isNull())
        return QImage();
    const bool resampled = layout.channelBytes == 2 ? resampleChannels<quint16>(source, result, layout)
                                                    : resampleChannels<quint8>(source, result, layout);
    if (!resampled)
        return QImage();
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    return result;
}

qint64 lanczosWorkingBytes(const QSize& sourceSize, QImage::Format format, const QSize& size)
{
    if (sourceSize.isEmpty() || size.isEmpty() || sourceSize == size)
        return 0;
    const ChannelLayout layout = layoutFor(format);
    const qint64 planes = layout.filteredChannels();
    qint64 bytes = 0;
    if (layout.format != format)
        bytes += qint64(sourceSize.width()) * sourceSize.height()
            * QImage::toPixelFormat(layout.format).bitsPerPixel() / 8;
    // The strips and the result's planes; and each scaler's own: its filters' coefficients and the
    // source rows it holds filtered across, as many as the kernel reaches over (three source pixels
    // each side of a result pixel, scaled by the reduction), at 32 bits a sample.
    bytes += planes * (rowsFedAtATime(sourceSize, size) + 1)
        * planeStrideOf(sourceSize.width(), layout.channelBytes);
    bytes += planes * (qint64(size.height()) + 1) * planeStrideOf(size.width(), layout.channelBytes);
    const qint64 reach = 6 * qMax(qint64(1), qint64(sourceSize.height()) / size.height()) + 8 + stripRows;
    const qint64 taps = 6 * qMax(qint64(1), qint64(sourceSize.width()) / size.width()) + 8;
    bytes += planes
        * (reach * qMax(sourceSize.width(), size.width()) * 4 + taps * size.width() * 4
            + taps * size.height() * 4);
    return bytes;
}

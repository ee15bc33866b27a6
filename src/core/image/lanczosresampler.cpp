// The resampler over FFmpeg's libswscale: each channel of a QImage filtered as a grey plane of its
// own, the source split into planes strip by strip, the result joined back into Qt's pixels.
#include "lanczosresampler.h"

#include <QSize>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

extern "C" {
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

namespace {

// Source rows split into planes at a time: the strips stay in the cache however large the photo is.
constexpr int stripRows = 16;
// Plane rows start on this boundary, as libswscale's vector code reads them fastest.
constexpr int planeAlignment = 64;
// Lanczos-3, rounded accurately: on packed 24- or 32-bit pixels libswscale goes through YUV or a
// slower path, on grey planes it filters each channel alike at 15 bits or more.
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

AVPixelFormat planeFormatOf(const ChannelLayout& layout)
{
    return layout.channelBytes == 2 ? AV_PIX_FMT_GRAY16 : AV_PIX_FMT_GRAY8;
}

template <typename Channel>
void splitRows(const QImage& source, int top, int count, const ChannelLayout& layout, const Planes& strip)
{
    for (int y = 0; y < count; ++y) {
        const auto* pixels = reinterpret_cast<const Channel*>(source.constScanLine(top + y));
        int plane = 0;
        for (int channel = 0; channel < layout.pixelChannels; ++channel) {
            if (!layout.isFiltered(channel))
                continue;
            auto* out = reinterpret_cast<Channel*>(strip.row(plane++, y));
            for (int x = 0; x < source.width(); ++x)
                out[x] = pixels[x * layout.pixelChannels + channel];
        }
    }
}

template <typename Channel> void joinRows(QImage& result, const ChannelLayout& layout, const Planes& planes)
{
    for (int y = 0; y < result.height(); ++y) {
        auto* pixels = reinterpret_cast<Channel*>(result.scanLine(y));
        int plane = 0;
        for (int channel = 0; channel < layout.pixelChannels; ++channel) {
            if (!layout.isFiltered(channel)) {
                for (int x = 0; x < result.width(); ++x)
                    pixels[x * layout.pixelChannels + channel] = std::numeric_limits<Channel>::max();
                continue;
            }
            const auto* in = reinterpret_cast<const Channel*>(planes.row(plane++, y));
            for (int x = 0; x < result.width(); ++x)
                pixels[x * layout.pixelChannels + channel] = in[x];
        }
    }
}

// A Lanczos filter overshoots next to an edge: a premultiplied colour may come out above its
// alpha, which Qt's painter and converters do not expect.
template <typename Channel> void keepColoursWithinAlpha(QImage& image, const ChannelLayout& layout)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<Channel*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, pixel += layout.pixelChannels) {
            for (int channel = 0; channel < layout.pixelChannels; ++channel) {
                if (channel != layout.alphaChannel)
                    pixel[channel] = std::min(pixel[channel], pixel[layout.alphaChannel]);
            }
        }
    }
}

// Every filtered channel of the source through a scaler of its own, fed the same strips in turn;
// each scaler writes its channel's rows of the result as the rows it needs have come in.
template <typename Channel> bool resample(const QImage& source, QImage& result, const ChannelLayout& layout)
{
    const int planeCount = layout.filteredChannels();
    const AVPixelFormat planeFormat = planeFormatOf(layout);
    std::vector<ScaleContext> scalers;
    for (int plane = 0; plane < planeCount; ++plane) {
        scalers.emplace_back(sws_getContext(source.width(), source.height(), planeFormat, result.width(),
            result.height(), planeFormat, filterFlags, nullptr, nullptr, nullptr));
        if (!scalers.back())
            return false;
    }
    const Planes strip(planeCount, source.width(), stripRows, layout.channelBytes);
    const Planes resultPlanes(planeCount, result.width(), result.height(), layout.channelBytes);
    if (strip.isNull() || resultPlanes.isNull())
        return false;
    const int stripStride = strip.strideBytes();
    const int resultStride = resultPlanes.strideBytes();
    for (int top = 0; top < source.height(); top += stripRows) {
        const int count = std::min(stripRows, source.height() - top);
        splitRows<Channel>(source, top, count, layout, strip);
        for (int plane = 0; plane < planeCount; ++plane) {
            const quint8* const in[] = { strip.row(plane, 0) };
            quint8* const out[] = { resultPlanes.row(plane, 0) };
            if (sws_scale(scalers[size_t(plane)].get(), in, &stripStride, top, count, out, &resultStride) < 0)
                return false;
        }
    }
    joinRows<Channel>(result, layout, resultPlanes);
    if (layout.isPremultiplied)
        keepColoursWithinAlpha<Channel>(result, layout);
    return true;
}

} // namespace

QImage lanczosResized(const QImage& image, const QSize& size)
{
    if (size.isEmpty() || image.isNull())
        return QImage();
    if (size == image.size())
        return image;
    const ChannelLayout layout = layoutFor(image.format());
    const QImage source = image.format() == layout.format ? image : image.convertToFormat(layout.format);
    QImage result(size, layout.format);
    if (source.isNull() || result.isNull())
        return QImage();
    const bool resampled = layout.channelBytes == 2 ? resample<quint16>(source, result, layout)
                                                    : resample<quint8>(source, result, layout);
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
        bytes += qint64(sourceSize.width()) * sourceSize.height() * QImage::toPixelFormat(layout.format).bitsPerPixel() / 8;
    // The strips and the result's planes; and each scaler's own: its filters' coefficients and the
    // source rows it holds filtered across, as many as the kernel reaches over (three source pixels
    // each side of a result pixel, scaled by the reduction), at 32 bits a sample.
    bytes += planes * (stripRows + 1) * planeStrideOf(sourceSize.width(), layout.channelBytes);
    bytes += planes * (qint64(size.height()) + 1) * planeStrideOf(size.width(), layout.channelBytes);
    const qint64 reach = 6 * qMax(qint64(1), qint64(sourceSize.height()) / size.height()) + 8 + stripRows;
    const qint64 taps = 6 * qMax(qint64(1), qint64(sourceSize.width()) / size.width()) + 8;
    bytes += planes * (reach * qMax(sourceSize.width(), size.width()) * 4 + taps * size.width() * 4 + taps * size.height() * 4);
    return bytes;
}

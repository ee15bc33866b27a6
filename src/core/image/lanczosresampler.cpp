// The resampler over libvips: a QImage's pixels wrapped without a copy, filtered strip by strip
// on the calling thread into the result's rows.
#include "lanczosresampler.h"

#include <QSize>

#include <QByteArray>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

// GLib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <vips/vips.h>
#pragma pop_macro("signals")

namespace {

// Output rows prepared at a time: the strips' buffers stay small however large the photo is.
constexpr int stripRows = 32;

// How libvips sees a QImage format's pixels. Band order does not matter to a filter that treats
// every band alike, so Qt's BGRA bytes go through as they are.
struct BandLayout {
    QImage::Format format = QImage::Format_Invalid;
    int bands = 0;
    VipsBandFormat bandFormat = VIPS_FORMAT_UCHAR;
    bool isPremultiplied = false;
    // The fourth band of an opaque 32- or 64-bit format, which must stay at its maximum.
    bool hasPadding = false;
};

// The format each source is resampled in: its own where libvips can wrap it, its premultiplied
// twin where it has unpremultiplied alpha, and 32-bit colour for the rest (palettes, packed
// 16-bit colour, floating point).
BandLayout layoutFor(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_RGBX8888:
        return { format, 4, VIPS_FORMAT_UCHAR, false, true };
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return { QImage::Format_ARGB32_Premultiplied, 4, VIPS_FORMAT_UCHAR, true, false };
    case QImage::Format_RGBA8888:
    case QImage::Format_RGBA8888_Premultiplied:
        return { QImage::Format_RGBA8888_Premultiplied, 4, VIPS_FORMAT_UCHAR, true, false };
    case QImage::Format_RGBX64:
        return { format, 4, VIPS_FORMAT_USHORT, false, true };
    case QImage::Format_RGBA64:
    case QImage::Format_RGBA64_Premultiplied:
        return { QImage::Format_RGBA64_Premultiplied, 4, VIPS_FORMAT_USHORT, true, false };
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return { format, 3, VIPS_FORMAT_UCHAR, false, false };
    case QImage::Format_Grayscale8:
    case QImage::Format_Alpha8:
        return { format, 1, VIPS_FORMAT_UCHAR, false, false };
    case QImage::Format_Grayscale16:
        return { format, 1, VIPS_FORMAT_USHORT, false, false };
    default:
        break;
    }
    const bool hasAlpha = QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
    return hasAlpha ? layoutFor(QImage::Format_ARGB32_Premultiplied) : layoutFor(QImage::Format_RGB32);
}

// Started once for the process. libvips' own threads and its cache of operations stay unused: the
// run's workers resample one photo each, and a cached operation would hold a photo's pixels.
bool vipsStarted()
{
    static const bool started = [] {
        if (VIPS_INIT("imprinta") != 0)
            return false;
        vips_concurrency_set(1);
        vips_cache_set_max(0);
        return true;
    }();
    return started;
}

// libvips compiles its vertical filter with Orc as it builds a resize, and frees the code as the
// resize is dropped; Orc 0.4.33 frees code without its lock, which crashed a run whose workers
// built and dropped resizes at once. Resizes are built and dropped one at a time; they run
// side by side.
std::mutex& pipelineMutex()
{
    static std::mutex mutex;
    return mutex;
}

struct VipsObjectRelease {
    void operator()(void* object) const { g_object_unref(object); }
};
using VipsImagePointer = std::unique_ptr<VipsImage, VipsObjectRelease>;
using VipsRegionPointer = std::unique_ptr<VipsRegion, VipsObjectRelease>;

size_t rowBytesOf(const QImage& image) { return size_t(image.width()) * image.depth() / 8; }

// libvips reads rows that follow each other without gaps, where a QImage pads each to 4 bytes:
// the rows of a grey or 24-bit image of some widths are packed into a copy.
QByteArray packedRows(const QImage& image)
{
    const size_t rowBytes = rowBytesOf(image);
    QByteArray packed(qsizetype(rowBytes * image.height()), Qt::Uninitialized);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(packed.data() + rowBytes * y, image.constScanLine(y), rowBytes);
    return packed;
}

bool hasPaddedRows(const QImage& image) { return size_t(image.bytesPerLine()) != rowBytesOf(image); }

VipsImagePointer wrapped(const void* pixels, const QImage& image, const BandLayout& layout)
{
    return VipsImagePointer(vips_image_new_from_memory(pixels, rowBytesOf(image) * image.height(),
        image.width(), image.height(), layout.bands, layout.bandFormat));
}

VipsImagePointer adopted(VipsImage* image, int status)
{
    VipsImagePointer pointer(image);
    return status == 0 ? std::move(pointer) : nullptr;
}

// libvips' resize filters with the Lanczos kernel only where it shrinks: each side that shrinks
// is shrunk first, and libvips scales it by its factor and rounds, so an image that lands a pixel
// off is cut or extended by its edge to the size asked.
VipsImagePointer shrunkTo(VipsImage* source, const QSize& size)
{
    const int width = std::min(size.width(), source->Xsize);
    const int height = std::min(size.height(), source->Ysize);
    if (width == source->Xsize && height == source->Ysize) {
        g_object_ref(source);
        return VipsImagePointer(source);
    }
    VipsImage* resized = nullptr;
    const int status = vips_resize(source, &resized, double(width) / source->Xsize, "vscale",
        double(height) / source->Ysize, "kernel", VIPS_KERNEL_LANCZOS3, nullptr);
    VipsImagePointer shrunk = adopted(resized, status);
    if (!shrunk || (shrunk->Xsize == width && shrunk->Ysize == height))
        return shrunk;
    VipsImage* exact = nullptr;
    return adopted(
        exact, vips_embed(shrunk.get(), &exact, 0, 0, width, height, "extend", VIPS_EXTEND_COPY, nullptr));
}

// Where a side grows, libvips' resize has no Lanczos kernel and puts its pixels half a pixel off:
// an affine transform with its cubic (Catmull-Rom) interpolator, pixel centres kept on pixel
// centres, enlarges it.
VipsImagePointer enlargedTo(VipsImage* source, const QSize& size)
{
    if (size.width() == source->Xsize && size.height() == source->Ysize) {
        g_object_ref(source);
        return VipsImagePointer(source);
    }
    const double horizontal = double(size.width()) / source->Xsize;
    const double vertical = double(size.height()) / source->Ysize;
    VipsInterpolate* cubic = vips_interpolate_new("bicubic");
    VipsArrayInt* area = vips_array_int_newv(4, 0, 0, size.width(), size.height());
    VipsImage* enlarged = nullptr;
    const int status = vips_affine(source, &enlarged, horizontal, 0.0, 0.0, vertical, "interpolate", cubic,
        "odx", (horizontal - 1) / 2, "ody", (vertical - 1) / 2, "oarea", area, "extend", VIPS_EXTEND_COPY,
        nullptr);
    vips_area_unref(VIPS_AREA(area));
    g_object_unref(cubic);
    return adopted(enlarged, status);
}

VipsImagePointer resizedTo(VipsImage* source, const QSize& size)
{
    const VipsImagePointer shrunk = shrunkTo(source, size);
    return shrunk ? enlargedTo(shrunk.get(), size) : nullptr;
}

// Evaluated on the calling thread, strip by strip, straight into the result's rows.
bool copyInto(QImage& result, VipsImage* resized)
{
    const VipsRegionPointer region(vips_region_new(resized));
    const size_t rowBytes = rowBytesOf(result);
    for (int top = 0; top < result.height(); top += stripRows) {
        const VipsRect strip { 0, top, result.width(), std::min(stripRows, result.height() - top) };
        if (vips_region_prepare(region.get(), &strip) != 0)
            return false;
        for (int y = top; y < top + strip.height; ++y)
            std::memcpy(result.scanLine(y), VIPS_REGION_ADDR(region.get(), 0, y), rowBytes);
    }
    return true;
}

// A Lanczos filter overshoots next to an edge: a premultiplied colour may come out above its
// alpha, which Qt's painter and converters do not expect, and an opaque format's padding below
// its maximum.
template <typename Channel> void keepChannelsValid(QImage& image, const BandLayout& layout)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<Channel*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, pixel += 4) {
            if (layout.hasPadding) {
                pixel[3] = std::numeric_limits<Channel>::max();
                continue;
            }
            for (int channel = 0; channel < 3; ++channel)
                pixel[channel] = std::min(pixel[channel], pixel[3]);
        }
    }
}

// In ARGB32's native word the alpha is the high byte, wherever the byte order puts it.
void keepArgbValid(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(pixel[x]);
            pixel[x] = qRgba(std::min(qRed(pixel[x]), alpha), std::min(qGreen(pixel[x]), alpha),
                std::min(qBlue(pixel[x]), alpha), alpha);
        }
    }
}

void keepPixelsValid(QImage& image, const BandLayout& layout)
{
    switch (layout.format) {
    case QImage::Format_RGB32:
        for (int y = 0; y < image.height(); ++y) {
            auto* pixel = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                pixel[x] |= 0xff000000u;
        }
        break;
    case QImage::Format_ARGB32_Premultiplied:
        keepArgbValid(image);
        break;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
        keepChannelsValid<quint8>(image, layout);
        break;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        keepChannelsValid<quint16>(image, layout);
        break;
    default:
        break;
    }
}

} // namespace

QImage lanczosResized(const QImage& image, const QSize& size)
{
    if (size.isEmpty() || image.isNull())
        return QImage();
    if (size == image.size())
        return image;
    if (!vipsStarted())
        return QImage();
    const BandLayout layout = layoutFor(image.format());
    const QImage source = image.format() == layout.format ? image : image.convertToFormat(layout.format);
    const QByteArray packed = hasPaddedRows(source) ? packedRows(source) : QByteArray();
    VipsImagePointer wrappedSource = wrapped(
        packed.isNull() ? static_cast<const void*>(source.constBits()) : packed.constData(), source, layout);
    QImage result(size, layout.format);
    if (!wrappedSource || result.isNull())
        return QImage();
    VipsImagePointer resized;
    {
        const std::lock_guard<std::mutex> lock(pipelineMutex());
        resized = resizedTo(wrappedSource.get(), size);
    }
    const bool copied = resized && copyInto(result, resized.get());
    {
        const std::lock_guard<std::mutex> lock(pipelineMutex());
        resized.reset();
        wrappedSource.reset();
    }
    // The buffers libvips keeps for this thread would otherwise stay with the pool's thread.
    vips_thread_shutdown();
    if (!copied)
        return QImage();
    keepPixelsValid(result, layout);
    result.setDotsPerMeterX(image.dotsPerMeterX());
    result.setDotsPerMeterY(image.dotsPerMeterY());
    return result;
}

qint64 lanczosWorkingBytes(const QSize& sourceSize, QImage::Format format, const QSize& size)
{
    if (sourceSize.isEmpty() || size.isEmpty() || sourceSize == size)
        return 0;
    const BandLayout layout = layoutFor(format);
    const qint64 pixelBytes = QImage::toPixelFormat(layout.format).bitsPerPixel() / 8;
    qint64 bytes = 0;
    if (layout.format != format || pixelBytes < 4)
        bytes += qint64(sourceSize.width()) * sourceSize.height() * pixelBytes;
    // A strip of the result is filtered from the source's rows it covers and the kernel's reach
    // beyond them; libvips' buffers along the way held up to about five times those rows, at the
    // wider of the two widths, when measured on photos of 2 to 80 megapixels. Six times is charged.
    const qreal rowsPerResultRow = qMax(qreal(1), qreal(sourceSize.height()) / size.height());
    const qint64 rows = 6 * (qint64(stripRows * rowsPerResultRow) + 16);
    return bytes + rows * qMax(sourceSize.width(), size.width()) * pixelBytes;
}

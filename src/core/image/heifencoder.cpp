// AVIF encoding with libheif: the image handed over as interleaved RGB(A), its profile and metadata
// added.
#include "heifencoder.h"
#include "freedmemory.h"
#include "heifdecoder.h"
#include "heiflibrary.h"

#include <QColorSpace>
#include <QPainter>


#include <memory>

namespace {

constexpr int defaultQuality = 75;

// The AV1 encoder's speed, from 0 (slowest) to 9. On photos of 22 and 24 megapixels at quality
// 85, 9 takes about a second on one core, 8 two or three, 7 five to seven, and 9 made the smallest
// files at the same PSNR.
constexpr int encoderSpeed = 9;

heif_error appendTo(heif_context*, const void* data, size_t size, void* userData)
{
    static_cast<QByteArray*>(userData)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error { heif_error_Ok, heif_suberror_Unspecified, "" };
}

bool isOk(const heif_error& error) { return error.code == heif_error_Ok; }

HeifEncoder avifEncoder(heif_context* context, int quality)
{
    heif_encoder* encoder = nullptr;
    if (!isOk(heif_context_get_encoder_for_format(context, heif_compression_AV1, &encoder)))
        return {};
    HeifEncoder owned(encoder);
    if (!isOk(heif_encoder_set_lossy_quality(encoder, quality >= 0 ? qMin(quality, 100) : defaultQuality))
        || !isOk(heif_encoder_set_parameter_integer(encoder, "speed", encoderSpeed))
        || !isOk(heif_encoder_set_parameter_integer(encoder, "threads", 1)))
        return {};
    return owned;
}

// The image as interleaved 8-bit RGB(A) samples, converted by Qt's painter straight into
// libheif's plane.
HeifImage heifImageOf(const QImage& image)
{
    const bool hasAlpha = image.hasAlphaChannel();
    heif_image* created = nullptr;
    if (!isOk(heif_image_create(image.width(), image.height(), heif_colorspace_RGB,
            hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &created)))
        return {};
    HeifImage heifImage(created);
    if (!isOk(heif_image_add_plane(created, heif_channel_interleaved, image.width(), image.height(), 8)))
        return {};
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(created, heif_channel_interleaved, &stride);
    if (!plane)
        return {};
    QImage target(plane, image.width(), image.height(), stride,
        hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    painter.end();
    const QColorSpace colorSpace = image.colorSpace();
    if (colorSpace.isValid() && colorSpace != QColorSpace(QColorSpace::SRgb)) {
        const QByteArray profile = colorSpace.iccProfile();
        if (!profile.isEmpty()
            && !isOk(heif_image_set_raw_color_profile(
                created, "prof", profile.constData(), size_t(profile.size()))))
            return {};
    }
    return heifImage;
}

bool addMetadata(heif_context* context, const heif_image_handle* handle, const HeifMetadataBlocks& metadata)
{
    if (!metadata.exif.isEmpty()
        && !isOk(heif_context_add_exif_metadata(
            context, handle, metadata.exif.constData(), int(metadata.exif.size()))))
        return false;
    return metadata.xmp.isEmpty()
        || isOk(heif_context_add_XMP_metadata(
            context, handle, metadata.xmp.constData(), int(metadata.xmp.size())));
}

bool encodeWithLibheif(
    const QImage& image, int quality, const HeifMetadataBlocks& metadata, QByteArray& encoded)
{
    const HeifContext context(heif_context_alloc());
    if (!context)
        return false;
    const auto encoder = avifEncoder(context.get(), quality);
    auto heifImage = heifImageOf(image);
    if (!encoder || !heifImage)
        return false;
    heif_image_handle* encodedHandle = nullptr;
    if (!isOk(heif_context_encode_image(
            context.get(), heifImage.get(), encoder.get(), nullptr, &encodedHandle)))
        return false;
    const HeifHandle handle(encodedHandle);
    heifImage.reset();
    if (!addMetadata(context.get(), handle.get(), metadata))
        return false;
    heif_writer writer { 1, appendTo };
    encoded.clear();
    if (isOk(heif_context_write(context.get(), &writer, &encoded)))
        return true;
    encoded.clear();
    return false;
}

} // namespace

bool encodeAvif(const QImage& image, int quality, const HeifMetadataBlocks& metadata, QByteArray& encoded)
{
    if (image.isNull())
        return false;
    initializeHeifLibrary();
    const bool isEncoded = encodeWithLibheif(image, quality, metadata, encoded);
    // The AV1 encoder's buffers, tens of megabytes each, go back to the C library's heap of this
    // thread, which keeps them: over a run on all cores the process grew to twice the run's memory
    // budget (2 GiB for 1). Trimming gives them back to the system (0.8 GiB), at no cost the
    // benchmark could tell.
    giveFreedMemoryBack();
    return isEncoded;
}

qint64 avifEncodingBytes(const QSize& size)
{
    // Measured on a 24-megapixel photo: libheif's planes and aom's buffers held 19 bytes a pixel.
    return size.isValid() ? qint64(size.width()) * size.height() * 22 : 0;
}

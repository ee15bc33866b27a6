// libheif's reading of HEIF files from a Qt device: the header, the upright pixels in Qt's 32-bit
// formats with their colour profile, and the EXIF and XMP blocks.
#include "heifdecoder.h"
#include "freedmemory.h"
#include "allocationlimit.h"
#include "heiflibrary.h"

#include <QBuffer>
#include <QColorSpace>
#include <QIODevice>
#include <QtEndian>


#include <array>
#include <cstring>
#include <memory>

namespace {

// The brands of the files libheif decodes here: HEVC (HEIC) and AV1 (AVIF) still images and
// sequences, and the generic HEIF brands they are often filed under.
constexpr std::array<const char*, 10> heifBrands
    = { "heic", "heix", "heim", "heis", "hevc", "hevx", "mif1", "msf1", "avif", "avis" };

// The file type box, which comes first, is rarely longer than this.
constexpr int fileTypeBoxProbeBytes = 64;

bool isHeifBrand(const char* brand)
{
    for (const char* known : heifBrands) {
        if (std::memcmp(brand, known, 4) == 0)
            return true;
    }
    return false;
}

QIODevice* deviceOf(void* userData) { return static_cast<QIODevice*>(userData); }

int64_t positionOf(void* userData) { return deviceOf(userData)->pos(); }

int readFrom(void* data, size_t size, void* userData)
{
    return deviceOf(userData)->read(static_cast<char*>(data), qint64(size)) == qint64(size) ? 0 : 1;
}

int seekTo(int64_t position, void* userData) { return deviceOf(userData)->seek(position) ? 0 : 1; }

heif_reader_grow_status waitForSize(int64_t targetSize, void* userData)
{
    return targetSize <= deviceOf(userData)->size() ? heif_reader_grow_status_size_reached
                                                    : heif_reader_grow_status_size_beyond_eof;
}

const heif_reader deviceReader { 1, positionOf, readFrom, seekTo, waitForSize };

// The file's context with its primary image, or nulls when the file cannot be parsed. The device
// must stay open while they are used: libheif reads the coded image only when it decodes it.
struct HeifFile {
    HeifContext context;
    HeifHandle primary;
};

// A coded picture is whole coding blocks, up to 64 pixels a side, beyond the item's cropped size.
constexpr int codedSizeSlack = 64;

HeifFile openHeif(QIODevice* device)
{
    initializeHeifLibrary();
    HeifFile file { HeifContext(heif_context_alloc()), HeifHandle() };
    if (!file.context || !device || (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        || !device->seek(0))
        return {};
    // A run decodes one photo per core already, so the tiles of a photo are decoded in its thread.
    heif_context_set_max_decoding_threads(file.context.get(), 0);
    if (heif_context_read_from_reader(file.context.get(), &deviceReader, device, nullptr).code
        != heif_error_Ok)
        return {};
    heif_image_handle* primary = nullptr;
    if (heif_context_get_primary_image_handle(file.context.get(), &primary).code != heif_error_Ok)
        return {};
    file.primary.reset(primary);
    // A coded stream may claim a far larger picture than its item says (a few kilobytes asking for
    // gigabytes); no decode of this file may make one larger than the item, whose size was planned.
    const int longestSide = qMax(heif_image_handle_get_width(primary), heif_image_handle_get_height(primary));
    heif_context_set_maximum_image_size_limit(file.context.get(), longestSide + codedSizeSlack);
    return file;
}

// Of the profiles given as code points (nclx), Display P3 is tagged, as phones write it; others,
// sRGB among them, are left untagged, as sRGB, like a JPEG photo without a profile.
QColorSpace colorSpaceOfNclx(const heif_color_profile_nclx& nclx)
{
    if (nclx.transfer_characteristics == heif_transfer_characteristic_IEC_61966_2_1
        && nclx.color_primaries == heif_color_primaries_SMPTE_EG_432_1)
        return QColorSpace(QColorSpace::DisplayP3);
    return QColorSpace();
}

QColorSpace colorSpaceOf(const heif_image_handle* handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        QByteArray profile(
            qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
        if (heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
            return QColorSpace();
        return QColorSpace::fromIccProfile(profile);
    }
    if (type != heif_color_profile_type_nclx)
        return QColorSpace();
    heif_color_profile_nclx* nclx = nullptr;
    const heif_error error = heif_image_handle_get_nclx_color_profile(handle, &nclx);
    // libheif hands the profile over even when it reports values it does not know.
    const std::unique_ptr<heif_color_profile_nclx, void (*)(heif_color_profile_nclx*)> profile(
        nclx, heif_nclx_color_profile_free);
    if (error.code != heif_error_Ok || !profile)
        return QColorSpace();
    return colorSpaceOfNclx(*profile);
}

HeifImage decodedPixels(const heif_image_handle* handle, bool hasAlpha)
{
    const HeifDecodingOptions options(heif_decoding_options_alloc());
    if (!options)
        return {};
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    const heif_error error = heif_decode_image(handle, &decoded, heif_colorspace_RGB,
        hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    HeifImage image(decoded);
    if (error.code != heif_error_Ok)
        return {};
    return image;
}

// Repacks libheif's interleaved bytes into Qt's 32-bit pixels, the format the rest of a run
// paints on and encodes from without another conversion.
void copyPixels(const uint8_t* plane, int stride, bool hasAlpha, QImage& image)
{
    const int bytesPerPixel = hasAlpha ? 4 : 3;
    for (int y = 0; y < image.height(); ++y) {
        const uint8_t* source = plane + qsizetype(y) * stride;
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x, source += bytesPerPixel)
            row[x] = qRgba(source[0], source[1], source[2], hasAlpha ? source[3] : 255);
    }
}

QImage imageOf(const heif_image_handle* handle)
{
    const int width = heif_image_handle_get_width(handle);
    const int height = heif_image_handle_get_height(handle);
    if (width <= 0 || height <= 0 || !fitsAllocationLimit(QSize(width, height)))
        return QImage();
    const bool hasAlpha = heif_image_handle_has_alpha_channel(handle) != 0;
    const HeifImage decoded = decodedPixels(handle, hasAlpha);
    if (!decoded || heif_image_get_width(decoded.get(), heif_channel_interleaved) != width
        || heif_image_get_height(decoded.get(), heif_channel_interleaved) != height
        || heif_image_get_bits_per_pixel_range(decoded.get(), heif_channel_interleaved) != 8)
        return QImage();
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    if (!plane)
        return QImage();
    const bool isPremultiplied = hasAlpha && heif_image_handle_is_premultiplied_alpha(handle);
    QImage image(width, height,
        !hasAlpha             ? QImage::Format_RGB32
            : isPremultiplied ? QImage::Format_ARGB32_Premultiplied
                              : QImage::Format_ARGB32);
    if (image.isNull())
        return QImage();
    copyPixels(plane, stride, hasAlpha, image);
    image.setColorSpace(colorSpaceOf(handle));
    return image;
}

QByteArray metadataBlock(const heif_image_handle* handle, heif_item_id id)
{
    QByteArray block(qsizetype(heif_image_handle_get_metadata_size(handle, id)), Qt::Uninitialized);
    if (heif_image_handle_get_metadata(handle, id, block.data()).code != heif_error_Ok)
        return QByteArray();
    return block;
}

// A HEIF file's EXIF block starts with the offset of its TIFF header from the end of that offset.
QByteArray tiffStructureOf(const QByteArray& exifBlock)
{
    if (exifBlock.size() < 4)
        return QByteArray();
    const quint32 offset = qFromBigEndian<quint32>(exifBlock.constData());
    if (offset >= quint32(exifBlock.size() - 4))
        return QByteArray();
    return exifBlock.mid(4 + qsizetype(offset));
}

bool isXmpBlock(const heif_image_handle* handle, heif_item_id id)
{
    const char* contentType = heif_image_handle_get_metadata_content_type(handle, id);
    return std::strcmp(heif_image_handle_get_metadata_type(handle, id), "mime") == 0 && contentType
        && std::strcmp(contentType, "application/rdf+xml") == 0;
}

} // namespace

void initializeHeifLibrary()
{
    // Counted by libheif; held for the whole process, as the codecs it registers are.
    static const bool isInitialized = heif_init(nullptr).code == heif_error_Ok;
    Q_UNUSED(isInitialized);
}

bool isHeifContent(const QByteArray& firstBytes)
{
    if (firstBytes.size() < 12 || firstBytes.mid(4, 4) != "ftyp")
        return false;
    const qsizetype boxSize
        = qMin(qsizetype(qFromBigEndian<quint32>(firstBytes.constData())), firstBytes.size());
    if (isHeifBrand(firstBytes.constData() + 8))
        return true;
    // The compatible brands follow the major brand and its version.
    for (qsizetype brand = 16; brand + 4 <= boxSize; brand += 4) {
        if (isHeifBrand(firstBytes.constData() + brand))
            return true;
    }
    return false;
}

bool holdsHeif(QIODevice* device)
{
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)) || device->isSequential())
        return false;
    // A reader may have looked at the file already, from wherever its header starts.
    const qint64 position = device->pos();
    if (!device->seek(0))
        return false;
    const bool isHeif = isHeifContent(device->peek(fileTypeBoxProbeBytes));
    device->seek(position);
    return isHeif;
}

qint64 HeifImageInfo::decodingBytes() const
{
    if (!size.isValid())
        return 0;
    const qint64 pixels = qint64(size.width()) * size.height();
    const qint64 lumaBytes = lumaBits > 8 ? 2 : 1;
    const qint64 chromaBytes = chromaBits > 8 ? 2 : 1;
    // A luma plane, two chroma planes (of full size at most) and an alpha plane if any: the codec's
    // own picture and libheif's copy of it are held at once, then that copy and the interleaved
    // picture it is converted into.
    const qint64 planeBytes = pixels * ((hasAlpha ? 2 : 1) * lumaBytes + 2 * chromaBytes);
    return planeBytes + qMax(planeBytes, pixels * 4);
}

HeifImageInfo heifImageInfo(QIODevice* device)
{
    HeifImageInfo info;
    const HeifFile file = openHeif(device);
    if (!file.primary)
        return info;
    const heif_image_handle* handle = file.primary.get();
    info.size = QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    info.hasAlpha = heif_image_handle_has_alpha_channel(handle) != 0;
    info.lumaBits = heif_image_handle_get_luma_bits_per_pixel(handle);
    info.chromaBits = heif_image_handle_get_chroma_bits_per_pixel(handle);
    return info;
}

QImage decodeHeif(QIODevice* device)
{
    QImage image;
    {
        const HeifFile file = openHeif(device);
        if (file.primary)
            image = imageOf(file.primary.get());
    }
    // The codec's and libheif's planes, tens of megabytes each, go back to the C library's heap of
    // this thread, which keeps them: over a run of 45-megapixel HEIC photos on all cores the
    // process grew to twice the run's memory budget. Trimming gives them back to the system.
    giveFreedMemoryBack();
    return image;
}

HeifMetadataBlocks heifMetadataBlocks(const QByteArray& file)
{
    QBuffer buffer;
    buffer.setData(file);
    const HeifFile heif = openHeif(&buffer);
    HeifMetadataBlocks blocks;
    if (!heif.primary)
        return blocks;
    const heif_image_handle* handle = heif.primary.get();
    const int count = heif_image_handle_get_number_of_metadata_blocks(handle, nullptr);
    QList<heif_item_id> ids(count);
    heif_image_handle_get_list_of_metadata_block_IDs(handle, nullptr, ids.data(), count);
    for (const heif_item_id id : ids) {
        if (blocks.exif.isEmpty()
            && std::strcmp(heif_image_handle_get_metadata_type(handle, id), "Exif") == 0)
            blocks.exif = tiffStructureOf(metadataBlock(handle, id));
        else if (blocks.xmp.isEmpty() && isXmpBlock(handle, id))
            blocks.xmp = metadataBlock(handle, id);
    }
    return blocks;
}

// libjpeg-turbo's decompressor over a Qt device, writing the rows of an image made beforehand, with
// the density, comments and colour profile Qt's reader would give it.
#include "jpegdecoder.h"
#include "jpeglibrary.h"

#include <QColorSpace>
#include <QIODevice>

#include <cstring>

namespace {

constexpr qint64 readChunkSize = 256 * 1024;

void jumpBackOnWarning(j_common_ptr info, int level)
{
    if (level < 0)
        jumpBack(info);
}

// Input read from the file in large chunks. A file that ends early is left to Qt's reader, like any
// damaged one.
struct FileSource : jpeg_source_mgr {
    QIODevice* device;
    QByteArray* chunk;
};

void startInput(j_decompress_ptr) { }

boolean readInput(j_decompress_ptr info)
{
    auto* source = static_cast<FileSource*>(info->src);
    const qint64 read = source->device->read(source->chunk->data(), source->chunk->size());
    if (read <= 0)
        jumpBack(reinterpret_cast<j_common_ptr>(info));
    source->next_input_byte = reinterpret_cast<const JOCTET*>(source->chunk->constData());
    source->bytes_in_buffer = size_t(read);
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    auto* source = static_cast<FileSource*>(info->src);
    while (count > long(source->bytes_in_buffer)) {
        count -= long(source->bytes_in_buffer);
        readInput(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

void endInput(j_decompress_ptr) { }

bool choosesOutput(jpeg_decompress_struct& info, QImage::Format format)
{
    if (info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB)
        && format == QImage::Format_RGB32) {
        info.out_color_space = qtPixelLayout;
        return true;
    }
    if (info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE
        && format == QImage::Format_Grayscale8) {
        info.out_color_space = JCS_GRAYSCALE;
        return true;
    }
    return false;
}

// A comment "key: value" becomes that text; any other comment is the description.
void addComment(QImage& image, const jpeg_saved_marker_ptr marker)
{
    const QString comment
        = QString::fromUtf8(reinterpret_cast<const char*>(marker->data), qsizetype(marker->data_length));
    const qsizetype colon = comment.indexOf(QLatin1String(": "));
    if (colon == -1 || comment.indexOf(u' ') < colon)
        image.setText(QStringLiteral("Description"), comment);
    else
        image.setText(comment.left(colon), comment.mid(colon + 2));
}

bool isProfileChunk(const jpeg_saved_marker_ptr marker)
{
    return marker->data_length > 128 + 4 + 14 && std::memcmp(marker->data, "ICC_PROFILE", 12) == 0;
}

// The density, comments and colour profile, read as Qt's JPEG reader reads them.
void takeMetadata(const jpeg_decompress_struct& info, QImage& image)
{
    if (info.density_unit == 1) {
        image.setDotsPerMeterX(int(100. * info.X_density / 2.54));
        image.setDotsPerMeterY(int(100. * info.Y_density / 2.54));
    } else if (info.density_unit == 2) {
        image.setDotsPerMeterX(int(100. * info.X_density));
        image.setDotsPerMeterY(int(100. * info.Y_density));
    }
    QByteArray profile;
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker == JPEG_COM)
            addComment(image, marker);
        else if (isProfileChunk(marker))
            profile.append(
                reinterpret_cast<const char*>(marker->data) + 14, qsizetype(marker->data_length) - 14);
    }
    if (!profile.isEmpty())
        image.setColorSpace(QColorSpace::fromIccProfile(profile));
}

// Kept apart so that a jump from libjpeg crosses no frame with objects to destroy.
bool decompress(jpeg_decompress_struct& info, FileSource& source, QImage& image, int denominator)
{
    JumpingErrorManager errors;
    info.err = jumpingErrors(errors);
    // Warnings end decoding too: they mean a damaged file, which Qt's reader handles its own way.
    errors.emit_message = jumpBackOnWarning;
    if (setjmp(errors.jumpBuffer)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    info.src = &source;
    jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (!choosesOutput(info, image.format())) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.scale_num = 1;
    info.scale_denom = unsigned(denominator);
    jpeg_calc_output_dimensions(&info);
    if (int(info.output_width) != image.width() || int(info.output_height) != image.height()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The saved markers live until decoding finishes.
    takeMetadata(info, image);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

bool decodeJpeg(QIODevice& device, QImage& image, int denominator)
{
    if (image.isNull() || !device.isReadable()
        || (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8))
        return false;
    QByteArray chunk(readChunkSize, Qt::Uninitialized);
    FileSource source;
    source.init_source = startInput;
    source.fill_input_buffer = readInput;
    source.skip_input_data = skipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = endInput;
    source.next_input_byte = nullptr;
    source.bytes_in_buffer = 0;
    source.device = &device;
    source.chunk = &chunk;

    jpeg_decompress_struct info;
    return decompress(info, source, image, denominator);
}

// libjpeg-turbo's decompressor over a Qt device, writing the rows of an image made beforehand, with
// the density, comments and colour profile Qt's reader would give it.
#include "jpegdecoder.h"
#include "jpeglibrary.h"

#include <jerror.h>

#include <QColorSpace>
#include <QIODevice>

#include <cstring>

namespace {

constexpr qint64 readChunkSize = 256 * 1024;

// Errors jump back; of the warnings, those that say rows came out of damaged or missing data are
// noted, and the others (an unknown JFIF revision, stray bytes between segments) let the file be
// read as it is, as Qt's reader reads it.
struct WatchingErrorManager : JumpingErrorManager {
    // A segment of coded data ended before its rows did: at the file's end, or at a marker.
    bool isSegmentShort = false;
    bool isDataDamaged = false;
};

void noteWarning(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    auto* errors = static_cast<WatchingErrorManager*>(info->err);
    switch (errors->msg_code) {
    case JWRN_HIT_MARKER:
        errors->isSegmentShort = true;
        break;
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
    case JWRN_NOT_SEQUENTIAL:
        errors->isDataDamaged = true;
        break;
    default:
        break;
    }
}

// Input read from the file in large chunks. At the file's end libjpeg is handed an end marker, as
// its own readers do, so that a file that lacks only that marker is read whole; where the data
// ran out is kept, to tell such a file from one cut short.
struct FileSource : jpeg_source_mgr {
    QIODevice* device;
    QByteArray* chunk;
    bool hasEnded = false;
    // The output row libjpeg was at when the file ended.
    JDIMENSION rowAtEnd = 0;
};

const JOCTET fakeEndMarker[] = { 0xFF, JPEG_EOI };

void startInput(j_decompress_ptr) { }

boolean readInput(j_decompress_ptr info)
{
    auto* source = static_cast<FileSource*>(info->src);
    const qint64 read = source->device->read(source->chunk->data(), source->chunk->size());
    if (read <= 0) {
        if (!source->hasEnded) {
            source->hasEnded = true;
            source->rowAtEnd = info->output_scanline;
        }
        source->next_input_byte = fakeEndMarker;
        source->bytes_in_buffer = sizeof fakeEndMarker;
        return TRUE;
    }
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

void prepareSource(FileSource& source, QIODevice& device, QByteArray& chunk)
{
    source.init_source = startInput;
    source.fill_input_buffer = readInput;
    source.skip_input_data = skipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = endInput;
    source.next_input_byte = nullptr;
    source.bytes_in_buffer = 0;
    source.device = &device;
    source.chunk = &chunk;
}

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

// Whether the scans read so far refined every coefficient of every component to its last bit, as
// the last scan of a progressive file does.
bool hasEveryScan(const jpeg_decompress_struct& info)
{
    if (!info.progressive_mode || !info.coef_bits)
        return true;
    for (int component = 0; component < info.num_components; ++component) {
        for (int coefficient = 0; coefficient < DCTSIZE2; ++coefficient) {
            if (info.coef_bits[component][coefficient] != 0)
                return false;
        }
    }
    return true;
}

int rowsPerCodedRow(const jpeg_decompress_struct& info)
{
#if JPEG_LIB_VERSION >= 70
    return info.max_v_samp_factor * info.min_DCT_v_scaled_size;
#else
    return info.max_v_samp_factor * info.min_DCT_scaled_size;
#endif
}

// What the data of a finished decode says of its rows. A file that ended (as one without its
// end marker does) with every row's data read is whole. A file of one scan is decoded as its rows
// are given out, a row or two of blocks ahead; one of several scans is read whole before its first
// row, so it is whole when its scans refined every coefficient (a sequential file whose
// components come in scans of their own cannot tell, and is taken as it is).
JpegOutcome outcomeOf(const jpeg_decompress_struct& info, const WatchingErrorManager& errors,
    const FileSource& source)
{
    if (errors.isSegmentShort)
        return source.hasEnded ? JpegOutcome::EndsEarly : JpegOutcome::DamagedData;
    if (errors.isDataDamaged)
        return JpegOutcome::DamagedData;
    if (!source.hasEnded)
        return JpegOutcome::Decoded;
    const bool endsEarly = jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info))
        ? !hasEveryScan(info)
        : qint64(source.rowAtEnd) + 2 * rowsPerCodedRow(info) < qint64(info.output_height);
    if (endsEarly)
        return JpegOutcome::EndsEarly;
    return JpegOutcome::Decoded;
}

// An error that the end of the file brought is the file's being cut short; the others leave the
// file to Qt's reader, which fails on it as well, or reads what libjpeg refused here.
JpegOutcome outcomeOfError(const FileSource& source)
{
    return source.hasEnded ? JpegOutcome::EndsEarly : JpegOutcome::LeftToQt;
}

// Kept apart so that a jump from libjpeg crosses no frame with objects to destroy. With an image,
// its rows are written; without, rows at an eighth of the size go into a scratch row, so that the
// whole of the coded data is decoded and checked with little work besides.
JpegOutcome decompress(jpeg_decompress_struct& info, FileSource& source, QImage* image, int denominator,
    JSAMPLE* scratchRow, size_t scratchBytes)
{
    WatchingErrorManager errors;
    info.err = jumpingErrors(errors);
    errors.emit_message = noteWarning;
    if (setjmp(errors.jumpBuffer)) {
        jpeg_destroy_decompress(&info);
        return outcomeOfError(source);
    }
    jpeg_create_decompress(&info);
    info.src = &source;
    if (image) {
        jpeg_save_markers(&info, JPEG_COM, 0xFFFF);
        jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    }
    jpeg_read_header(&info, TRUE);
    if (image && !choosesOutput(info, image->format())) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::LeftToQt;
    }
    info.scale_num = 1;
    info.scale_denom = unsigned(denominator);
    jpeg_calc_output_dimensions(&info);
    const bool fits = image
        ? int(info.output_width) == image->width() && int(info.output_height) == image->height()
        : size_t(info.output_width) * size_t(info.output_components) <= scratchBytes;
    if (!fits) {
        jpeg_destroy_decompress(&info);
        return JpegOutcome::LeftToQt;
    }
    // The saved markers live until decoding finishes.
    if (image)
        takeMetadata(info, *image);
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image ? image->scanLine(int(info.output_scanline)) : scratchRow;
        jpeg_read_scanlines(&info, &row, 1);
    }
    const JpegOutcome outcome = outcomeOf(info, errors, source);
    if (outcome == JpegOutcome::Decoded)
        jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return outcome;
}

} // namespace

JpegOutcome decodeJpeg(QIODevice& device, QImage& image, int denominator)
{
    if (image.isNull() || !device.isReadable()
        || (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8))
        return JpegOutcome::LeftToQt;
    QByteArray chunk(readChunkSize, Qt::Uninitialized);
    FileSource source;
    prepareSource(source, device, chunk);
    jpeg_decompress_struct info;
    return decompress(info, source, &image, denominator, nullptr, 0);
}

JpegOutcome checkJpegData(QIODevice& device)
{
    if (!device.isReadable())
        return JpegOutcome::LeftToQt;
    QByteArray chunk(readChunkSize, Qt::Uninitialized);
    FileSource source;
    prepareSource(source, device, chunk);
    // An eighth of the widest side libjpeg takes, in its widest pixels.
    QByteArray scratch(JPEG_MAX_DIMENSION / 8 * 4 + 4, Qt::Uninitialized);
    jpeg_decompress_struct info;
    return decompress(info, source, nullptr, 8, reinterpret_cast<JSAMPLE*>(scratch.data()), size_t(scratch.size()));
}

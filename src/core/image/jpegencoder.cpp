// libjpeg-turbo's compressor into memory, with the density, comments and colour profile Qt's JPEG
// writer would write.
#include "jpegencoder.h"
#include "jpeglibrary.h"

#include <QColorSpace>
#include <QList>
#include <QtMath>

namespace {

constexpr int maxMarkerSize = 65533;
constexpr int defaultQuality = 75;

// Output straight into a growing byte array, so the encoded file is never copied.
struct ByteArrayDestination : jpeg_destination_mgr {
    QByteArray* bytes;
};

void startOutput(j_compress_ptr info)
{
    auto* destination = static_cast<ByteArrayDestination*>(info->dest);
    // About one byte in eight of the raw pixels is a usual size for a photo's JPEG.
    destination->bytes->resize(qMax<qsizetype>(4096, qsizetype(info->image_width) * info->image_height / 8));
    destination->next_output_byte = reinterpret_cast<JOCTET*>(destination->bytes->data());
    destination->free_in_buffer = size_t(destination->bytes->size());
}

boolean growOutput(j_compress_ptr info)
{
    auto* destination = static_cast<ByteArrayDestination*>(info->dest);
    const qsizetype used = destination->bytes->size();
    destination->bytes->resize(used * 2);
    destination->next_output_byte = reinterpret_cast<JOCTET*>(destination->bytes->data() + used);
    destination->free_in_buffer = size_t(destination->bytes->size() - used);
    return TRUE;
}

void finishOutput(j_compress_ptr info)
{
    auto* destination = static_cast<ByteArrayDestination*>(info->dest);
    destination->bytes->resize(destination->bytes->size() - qsizetype(destination->free_in_buffer));
}

// Qt writes the density in whichever unit, inches or centimetres, rounds it the least.
void setDensity(jpeg_compress_struct& info, const QImage& image)
{
    const qreal inchesX = image.dotsPerMeterX() * 2.54 / 100.;
    const qreal inchesY = image.dotsPerMeterY() * 2.54 / 100.;
    const qreal centimetresX = image.dotsPerMeterX() / 100.;
    const qreal centimetresY = image.dotsPerMeterY() / 100.;
    const qreal inchRounding = qAbs(inchesX - qRound(inchesX)) + qAbs(inchesY - qRound(inchesY));
    const qreal centimetreRounding
        = (qAbs(centimetresX - qRound(centimetresX)) + qAbs(centimetresY - qRound(centimetresY))) * 2.54;
    if (inchRounding < centimetreRounding) {
        info.density_unit = 1;
        info.X_density = UINT16(qRound(inchesX));
        info.Y_density = UINT16(qRound(inchesY));
    } else {
        info.density_unit = 2;
        info.X_density = UINT16((image.dotsPerMeterX() + 50) / 100);
        info.Y_density = UINT16((image.dotsPerMeterY() + 50) / 100);
    }
}

// The image's texts as "key: value" comments, in key order, as Qt's writer adds them.
QList<QByteArray> commentsOf(const QImage& image)
{
    QStringList keys = image.textKeys();
    keys.removeAll(QString());
    QList<QByteArray> comments;
    for (const QString& key : keys)
        comments.append((key + QLatin1String(": ") + image.text(key)).toUtf8().left(maxMarkerSize));
    return comments;
}

// An ICC profile is split over APP2 markers, each headed by the signature and its number.
QList<QByteArray> profileMarkersOf(const QImage& image)
{
    const QByteArray profile = image.colorSpace().iccProfile();
    const QByteArray signature("ICC_PROFILE", 12);
    constexpr int maxChunkSize = maxMarkerSize - (12 + 2);
    const int markerCount = int((profile.size() + maxChunkSize - 1) / maxChunkSize);
    QList<QByteArray> markers;
    for (int marker = 1; marker <= markerCount; ++marker) {
        markers.append(signature + char(marker) + char(markerCount)
            + profile.mid(qsizetype(marker - 1) * maxChunkSize, maxChunkSize));
    }
    return markers;
}

void writeMarkers(jpeg_compress_struct& info, int code, const QList<QByteArray>& markers)
{
    for (const QByteArray& marker : markers)
        jpeg_write_marker(
            &info, code, reinterpret_cast<const JOCTET*>(marker.constData()), uint(marker.size()));
}

struct EncodingJob {
    const QImage* image;
    int quality;
    const QList<QByteArray>* comments;
    const QList<QByteArray>* profileMarkers;
};

// Kept apart so that a jump from libjpeg crosses no frame with objects to destroy.
bool compress(jpeg_compress_struct& info, ByteArrayDestination& destination, const EncodingJob& job)
{
    JumpingErrorManager errors;
    info.err = jumpingErrors(errors);
    if (setjmp(errors.jumpBuffer)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    info.dest = &destination;
    info.image_width = JDIMENSION(job.image->width());
    info.image_height = JDIMENSION(job.image->height());
    info.input_components = 4;
    info.in_color_space = qtPixelLayout;
    jpeg_set_defaults(&info);
    setDensity(info, *job.image);
    jpeg_set_quality(&info, job.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    writeMarkers(info, JPEG_COM, *job.comments);
    writeMarkers(info, JPEG_APP0 + 2, *job.profileMarkers);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(job.image->constScanLine(int(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool encodesJpegDirectly(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

bool encodeJpeg(const QImage& image, int quality, QByteArray& encoded)
{
    if (image.isNull() || !encodesJpegDirectly(image.format()))
        return false;
    const QList<QByteArray> comments = commentsOf(image);
    const QList<QByteArray> profileMarkers = profileMarkersOf(image);
    const EncodingJob job { &image, quality >= 0 ? qMin(quality, 100) : defaultQuality, &comments,
        &profileMarkers };

    jpeg_compress_struct info;
    ByteArrayDestination destination;
    destination.init_destination = startOutput;
    destination.empty_output_buffer = growOutput;
    destination.term_destination = finishOutput;
    destination.bytes = &encoded;
    if (compress(info, destination, job))
        return true;
    encoded.clear();
    return false;
}

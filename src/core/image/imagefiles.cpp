// Reading an image with the decoder its header names, and encoding and writing results whole.
#include "imagefiles.h"
#include "decodebuffer.h"
#include "filestructure.h"
#include "heifdecoder.h"
#include "heifencoder.h"
#include "imageheader.h"
#include "jpegdecoder.h"
#include "jpegencoder.h"
#include "librarymessages.h"
#include "pngstructure.h"
#include "resize.h"
#include "systemerror.h"
#include "unfinishedfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The formats of Qt's readers that photos come in; HEIF files are read with libheif.
const char* const photoFormats[]
    = { "bmp", "gif", "jpeg", "pbm", "pgm", "png", "ppm", "tiff", "webp", "xbm", "xpm" };

// Before its own PNG reader, Qt asks every image plug-in whether it reads PNG, loading them all
// with their libraries; a file that starts with PNG's signature is handed to that reader directly.
void readPngWithQtsOwnReader(QImageReader& reader)
{
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    QIODevice* device = reader.device();
    if (device && device->isOpen() && !device->isSequential() && device->pos() == 0
        && device->peek(pngSignature.size()) == pngSignature) {
        reader.setFormat("png");
        reader.setAutoDetectImageFormat(false);
    }
}

void note(ReadFailure* failure, ReadFailure reason)
{
    if (failure)
        *failure = reason;
}

// A JPEG file's coded data checked before Qt's reader decodes it, which gives what is missing grey.
std::optional<ReadFailure> jpegDataFailure(QIODevice& device)
{
    if (device.isSequential())
        return std::nullopt;
    const qint64 position = device.pos();
    std::optional<ReadFailure> failure;
    if (device.seek(0)) {
        const JpegOutcome outcome = checkJpegData(device);
        if (outcome == JpegOutcome::EndsEarly)
            failure = ReadFailure::EndsEarly;
        else if (outcome == JpegOutcome::DamagedData)
            failure = ReadFailure::DamagedData;
    }
    device.seek(position);
    return failure;
}

// What can be told of a file's damage before Qt's reader decodes it, for the formats whose readers
// would give a damaged file's missing rows a colour (JPEG, BMP, GIF), or say what is wrong on
// standard error only (PNG).
std::optional<ReadFailure> failureBeforeReading(QImageReader& reader)
{
    QIODevice* device = reader.device();
    if (!device)
        return std::nullopt;
    const QByteArray format = reader.format();
    if (format == "jpeg")
        return jpegDataFailure(*device);
    if (format == "png")
        return pngStructureFailure(*device);
    if ((format == "bmp" || format == "gif") && endsBeforeItsPixels(*device))
        return ReadFailure::EndsEarly;
    return std::nullopt;
}

QImage readWithoutTelling(QImageReader& reader, bool isHeif, ReadFailure* failure)
{
    if (isHeif)
        return decodeHeif(reader.device());
    readPngWithQtsOwnReader(reader);
    if (const std::optional<ReadFailure> damage = failureBeforeReading(reader)) {
        note(failure, *damage);
        return QImage();
    }
    reader.setAutoTransform(true);
    return reader.read();
}

// Where the reader failed and did not tell why, the file's structure may: it ends early.
QImage readWith(QImageReader& reader, bool isHeif, ReadFailure* failure)
{
    ReadFailure told = ReadFailure::Unknown;
    const QImage image = readWithoutTelling(reader, isHeif, &told);
    if (image.isNull() && told == ReadFailure::Unknown && reader.device() && endsBeforeItsParts(*reader.device()))
        told = ReadFailure::EndsEarly;
    if (image.isNull())
        note(failure, told);
    return image;
}

QImage readWith(QImageReader& reader) { return readWith(reader, holdsHeif(reader.device()), nullptr); }

QImage readWith(QImageReader& reader, const ImageHeader& header, ReadFailure* failure)
{
    return readWith(reader, header.decoder == ImageHeader::Decoder::Heif, failure);
}

// A directory at the name, or a file there the user may not write, is refused as writing into it
// would be, rather than replaced by the rename: the system's words for why, or nothing.
QString refusalOfReplacing(const QString& path)
{
    const QFileInfo existing(path);
    if (existing.isSymLink())
        return QString();
    if (existing.isDir())
        return systemErrorText(EISDIR);
    if (existing.exists() && !existing.isWritable())
        return systemErrorText(EACCES);
    return QString();
}

// A new file beside the path under a short name of its own, which the kernel makes as it makes
// any new file: with the mode the user's umask leaves of 0666. The name is held as unfinished
// before the file is made, so that a program ended meanwhile removes it.
int createShortNamedFile(const QString& path, QByteArray& name, UnfinishedFile& unfinished)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).path()) + '/';
    for (int attempt = 0; attempt < 64; ++attempt) {
        name = folder + ".imprinta-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        if (!unfinished.hold(name)) {
            errno = name.size() >= PATH_MAX ? ENAMETOOLONG : ECANCELED;
            return -1;
        }
        const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            unfinished.markMade();
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

bool writeAll(int descriptor, const QByteArray& bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// A file that is replaced keeps its mode; a link's is none of the result's.
bool keepModeOfReplaced(int descriptor, const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    return ::fchmod(descriptor, status.st_mode & 07777) == 0;
}

// A short temporary name in the same folder, renamed over the name once complete, gives an
// all-or-nothing replacement, of a link at the name itself rather than its target, for names of
// any length; the temporary name is held as unfinished, so that a forced end removes it.
bool replaceWithBytes(const QString& path, const QByteArray& bytes, QString& problem)
{
    QByteArray temporaryName;
    UnfinishedFile unfinished;
    const int descriptor = createShortNamedFile(path, temporaryName, unfinished);
    if (descriptor < 0) {
        problem = systemErrorText(errno);
        return false;
    }
    // The bytes reach the disk before the name does, so that a crash cannot
    // leave the name on an incomplete file. rename(2) replaces an existing file atomically, and
    // replaces a link itself rather than its target.
    const bool isWritten = writeAll(descriptor, bytes) && ::fdatasync(descriptor) == 0
        && keepModeOfReplaced(descriptor, path);
    const int writeError = errno;
    const bool isClosed = ::close(descriptor) == 0;
    if (!isWritten || !isClosed) {
        problem = systemErrorText(isWritten ? errno : writeError);
        ::unlink(temporaryName.constData());
        return false;
    }
    if (::rename(temporaryName.constData(), QFile::encodeName(path).constData()) != 0) {
        problem = systemErrorText(errno);
        ::unlink(temporaryName.constData());
        return false;
    }
    return true;
}

// Turns decoded pixels as the orientation tag says, the way Qt's reader turns them.
void turnUpright(QImage& image, QImageIOHandler::Transformations turn)
{
    if (turn == QImageIOHandler::TransformationRotate270) {
        image = image.transformed(QTransform().rotate(270));
        return;
    }
    if (turn & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        image = std::move(image).mirrored(
            turn & QImageIOHandler::TransformationMirror, turn & QImageIOHandler::TransformationFlip);
    if (turn & QImageIOHandler::TransformationRotate90)
        image = image.transformed(QTransform().rotate(90));
}

// A JPEG photo decoded by libjpeg into the buffer's memory, at 1/denominator of its size, then
// turned as its tag says, the way Qt's reader turns it.
QImage readJpeg(QImageReader& reader, const ImageHeader& header, DecodeBuffer& buffer, int denominator,
    ReadFailure* failure)
{
    const QSize storedReduced = reducedSize(header.storedSize, denominator);
    QImage image = buffer.imageOf(storedReduced, header.format);
    QFile file(reader.fileName());
    if (!file.open(QIODevice::ReadOnly))
        return QImage();
    switch (decodeJpeg(file, image, denominator)) {
    case JpegOutcome::Decoded:
        turnUpright(image, header.turn);
        return image;
    case JpegOutcome::EndsEarly:
        note(failure, ReadFailure::EndsEarly);
        return QImage();
    case JpegOutcome::DamagedData:
        note(failure, ReadFailure::DamagedData);
        return QImage();
    case JpegOutcome::LeftToQt:
        break;
    }
    if (denominator == 1) {
        // The JPEG reader writes every row of the image it is handed, so no pixel of the photo
        // before can remain.
        if (const std::optional<ReadFailure> damage = jpegDataFailure(*reader.device())) {
            note(failure, *damage);
            return QImage();
        }
        if (!reader.read(&image))
            return QImage();
        return image;
    }
    // What the decoder leaves to Qt's reader (CMYK) is read reduced as well, since the budget
    // counted it so. Qt's reader scales in the DCT only by a factor that fits into the photo's
    // size, so it is asked for the size rounded down, then scaled to the decoder's.
    const QSize storedSize = header.storedSize;
    reader.setScaledSize(
        QSize(qMax(1, storedSize.width() / denominator), qMax(1, storedSize.height() / denominator)));
    image = readWith(reader, header, failure);
    if (image.isNull())
        return image;
    resizeTo(image,
        header.turn & QImageIOHandler::TransformationRotate90 ? storedReduced.transposed() : storedReduced);
    return image;
}

} // namespace

bool limitToPhotoFormats(QImageReader& reader)
{
    quietImageLibraries();
    if (holdsHeif(reader.device()))
        return true;
    const QByteArray format = reader.format();
    if (std::any_of(std::cbegin(photoFormats), std::cend(photoFormats),
            [&](const char* photoFormat) { return format == photoFormat; }))
        return true;
    reader.setDevice(nullptr);
    return false;
}

QImage readImage(const QString& path)
{
    quietImageLibraries();
    QImageReader reader(path);
    return readWith(reader);
}

QImage readImage(const QString& path, DecodeBuffer& buffer)
{
    QImageReader reader(path);
    return readImage(reader, readImageHeader(reader), buffer);
}

QImage readImage(QImageReader& reader, const ImageHeader& header, DecodeBuffer& buffer, int denominator,
    ReadFailure* failure)
{
    quietImageLibraries();
    note(failure, ReadFailure::Unknown);
    reader.setAutoTransform(true);
    if (!header.decodesIntoBuffer())
        return readWith(reader, header, failure);
    return readJpeg(reader, header, buffer, denominator, failure);
}

QImage readImage(QIODevice* device)
{
    quietImageLibraries();
    QImageReader reader(device);
    return readWith(reader);
}

qint64 encoderWorkingBytes(const QSize& size, const QByteArray& format, int quality)
{
    if (format == "avif")
        return avifEncodingBytes(size);
    if (format != "webp" || !size.isValid())
        return 0;
    // Measured on a 24-megapixel photo: libwebp's lossless encoder (quality 100 in Qt's plug-in)
    // held 22 bytes a pixel, its lossy one 8.5, with the copy the plug-in makes of the picture.
    const qint64 pixels = qint64(size.width()) * size.height();
    return pixels * (quality >= 100 ? 24 : 10);
}

bool encodeImage(const QImage& image, const QByteArray& format, int quality, QByteArray& encoded)
{
    return encodeImage(image, format, quality, HeifMetadataBlocks(), encoded);
}

bool encodeImage(const QImage& image, const QByteArray& format, int quality,
    const HeifMetadataBlocks& embeddedMetadata, QByteArray& encoded)
{
    if (image.isNull())
        return false;
    if (format == "avif")
        return encodeAvif(image, quality, embeddedMetadata, encoded);
    if ((format == "jpg" || format == "jpeg") && encodesJpegDirectly(image.format()))
        return encodeJpeg(image, quality, encoded);
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image);
}

bool writeImage(const QImage& image, QIODevice* device, const QByteArray& format, int quality)
{
    QByteArray encoded;
    return encodeImage(image, format, quality, encoded) && device->write(encoded) == encoded.size();
}

QByteArray imageFormatOfPath(const QString& path) { return QFileInfo(path).suffix().toLower().toLatin1(); }

bool writeEncodedImage(const QByteArray& encoded, const QString& path, QString* problem)
{
    QString reason = refusalOfReplacing(path);
    const bool isWritten = reason.isEmpty() && replaceWithBytes(path, encoded, reason);
    if (problem)
        *problem = reason;
    return isWritten;
}

bool writeImage(const QImage& image, const QString& path, int quality, QString* problem)
{
    // Encoding in memory first means the file is written in one piece whose every byte is
    // checked: some writers (TIFF) report success although the disk refused part of the file.
    QByteArray encoded;
    return encodeImage(image, imageFormatOfPath(path), quality, encoded)
        && writeEncodedImage(encoded, path, problem);
}

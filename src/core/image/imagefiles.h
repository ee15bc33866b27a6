// Image files read and written as the run reads and writes them: orientation applied, the codecs of
// this program chosen where they serve, and results replaced all or nothing.
#pragma once

#include "readfailure.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class DecodeBuffer;
struct HeifMetadataBlocks;
struct ImageHeader;
class QIODevice;
class QImageReader;

// Photos are read by raster formats alone, told by their content whatever the file's name: those
// of the names a source folder lists, HEIC and AVIF among them. A reader of any other content is
// left with nothing to read, so that the photo counts as unreadable: an SVG document draws the
// files its links name, which would put other files of the disk into the result. Returns whether
// the reader was kept.
bool limitToPhotoFormats(QImageReader& reader);

// Reads an image with its orientation tag applied, so it is stamped as viewers show it. HEIF files
// (HEIC, AVIF) are told by their content and read with libheif, their rotation and mirroring
// applied; for other files the format comes from the name's suffix, then from the content.
// Returns a null image when it cannot be read; a JPEG or PNG file whose data is cut short or
// damaged where rows would come from it is refused too, rather than read with rows of grey (the
// TIFF, WebP and HEIF readers refuse such files themselves, and their structure tells why).
QImage readImage(const QString& path);
QImage readImage(QIODevice* device);
// The same, decoding a JPEG photo into the buffer's memory, which the next call reuses once this
// image is dropped; an image kept longer keeps that memory to itself.
QImage readImage(const QString& path, DecodeBuffer& buffer);
// The same, from a reader made for a file's path and the header read from it. A JPEG photo is
// decoded into the buffer's memory; with a denominator of 2, 4 or 8 at 1/denominator of its size
// (each side rounded up) by scaling in libjpeg's DCT, which spares most of the memory and part of
// the time (the entropy decoding is not shortened). Any other image, and a denominator of 1, is
// read at its own size.
// Where it cannot be read, the failure tells why, as far as the decoder knows.
QImage readImage(QImageReader& reader, const ImageHeader& header, DecodeBuffer& buffer, int denominator = 1,
    ReadFailure* failure = nullptr);

// Writes an image in the format its name's suffix names. The file appears only once it is
// complete: a failed write leaves no partial file and keeps an older file of that name. A link at
// the name is replaced by the file, never written through. A new file gets the mode the user's
// umask gives new files, a replaced one keeps its own. Where it fails, the problem is set to the
// system's words for why.
bool writeImage(const QImage& image, const QString& path, int quality, QString* problem = nullptr);
bool writeImage(const QImage& image, QIODevice* device, const QByteArray& format, int quality);
// Writes bytes already encoded as the file at the path, with the same all-or-nothing replacement.
bool writeEncodedImage(const QByteArray& encoded, const QString& path, QString* problem = nullptr);
// The format an output path asks for: its suffix, in lower case.
QByteArray imageFormatOfPath(const QString& path);
// The memory an encoder holds while it encodes an image of this size in the named format (a
// lower-case suffix), beside the image and the encoded file; 0 where that is not worth counting.
qint64 encoderWorkingBytes(const QSize& size, const QByteArray& format, int quality);
// Encodes an image in the named format (a lower-case suffix) into memory.
bool encodeImage(const QImage& image, const QByteArray& format, int quality, QByteArray& encoded);
// The same, with the metadata an encoder writes itself (AVIF's; other formats take theirs after
// encoding, through carryMetadata).
bool encodeImage(const QImage& image, const QByteArray& format, int quality,
    const HeifMetadataBlocks& embeddedMetadata, QByteArray& encoded);

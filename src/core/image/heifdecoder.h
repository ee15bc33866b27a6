// HEIF files (HEIC, AVIF) told by their content and read with libheif: their header, pixels and
// metadata blocks.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QIODevice;

// HEIF files (HEIC, and AVIF, which is HEIF with AV1 inside) are read with libheif, since Qt has
// no reader for them. They are told apart by their content, as Qt's readers tell theirs.
// Readies libheif and its codecs, once for the process; every function here calls it itself.
void initializeHeifLibrary();

bool isHeifContent(const QByteArray& firstBytes);
// The same, peeking at the first bytes of a device that can seek, whatever its position (which it
// keeps); it is opened for reading if it is not open yet.
bool holdsHeif(QIODevice* device);

// What a HEIF file's primary image is, from its header alone.
struct HeifImageInfo {
    // As the image shows, its rotation applied; invalid when the file cannot be read.
    QSize size;
    bool hasAlpha = false;
    // The bits of each luma and chroma sample.
    int lumaBits = 8;
    int chromaBits = 8;

    // The memory a decode holds on its way besides the decoded image, at most: the codec's planes,
    // libheif's copy of them and the interleaved picture libheif converts them into.
    qint64 decodingBytes() const;
};

HeifImageInfo heifImageInfo(QIODevice* device);

// The primary image upright (the file's rotation, mirroring and cropping applied), in 32 bits a
// pixel (ARGB32 with an alpha plane, else RGB32), with the file's colour profile. A null image
// when the file is damaged, or declares an image beyond the readers' allocation limit.
QImage decodeHeif(QIODevice* device);

// The primary image's EXIF block (a TIFF structure, without the offset that precedes it in the
// file) and XMP packet; empty where the file has none.
struct HeifMetadataBlocks {
    QByteArray exif;
    QByteArray xmp;
};

HeifMetadataBlocks heifMetadataBlocks(const QByteArray& file);

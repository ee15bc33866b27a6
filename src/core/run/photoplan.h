// One photo's plan, made once from its file's header: the sizes it has on its way through a run
// and the memory each step of that way holds.
#pragma once

#include "imageheader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class QImageReader;
struct ResizeSettings;
struct RunSettings;
struct Watermark;

// The memory an image of this size and stored format takes once decoded: at its own depth, and at
// least 32 bits a pixel, as the readers' allocation limit counts it.
qint64 decodedBytesOf(const QSize& size, QImage::Format format);

// What a photo needs in memory on its way through a run.
struct PhotoMemory {
    qint64 decodedBytes = 0;
    // Copies made on the way, each while the image before it is still held: the photo turned as
    // its orientation tag says, in full colour when stored with fewer bits (to be painted or
    // scaled), and scaled, with what the resampler holds meanwhile; and what its decoder holds
    // besides the image (a HEIF decode's planes).
    qint64 copyBytes = 0;
    // The encoded file while it is made, as large as it usually grows, and what the encoder holds
    // meanwhile (the WebP and AVIF encoders hold several times the picture).
    qint64 encodedBytes = 0;
    // What painting the mark holds besides the photo: the layers of a turned, repeated or outlined
    // mark and what its outline and shadow take (markWorkingBytes).
    qint64 markBytes = 0;

    qint64 totalBytes() const { return decodedBytes + copyBytes + encodedBytes + markBytes; }
};

// What the run reads, stamps, resizes, encodes and admits a photo by, so that none of them works
// its sizes out again.
struct PhotoPlan {
    // What the file's header says: its decoder, its stored size, format and turn.
    ImageHeader header;
    // Decoded at 1/decodeReduction of its size: for a JPEG photo the run scales down to a quarter
    // or less anyway, 2, 4 or 8, the largest that stays 1.85 times the result's size; otherwise 1.
    int decodeReduction = 1;
    // The result's size, as the resize makes it of the photo's upright size.
    QSize resultSize;
    // The result's format (a lower-case suffix).
    QByteArray outputFormat;
    PhotoMemory memory;

    // The photo's own size, upright, that the result's size and the mark's follow from.
    QSize uprightSize() const { return header.uprightSize(); }
};

// The plan of a photo with this header, for a result of this format and quality. A photo decoded
// reduced is held at its reduced size up to the scaled copy. A grey photo under a mark that has
// colour is painted and scaled in colour (paintedFormatOf).
PhotoPlan photoPlanOf(const ImageHeader& header, const ResizeSettings& resize, const QByteArray& outputFormat,
    int quality, bool markHasColour = false);

// The same with what painting this watermark on the photo holds.
PhotoPlan photoPlanOf(const ImageHeader& header, const ResizeSettings& resize, const QByteArray& outputFormat,
    int quality, const Watermark& watermark);

// What painting the watermark holds on the plan's photo, its text measured at the resolution of
// the image given (PhotoMemory::markBytes).
qint64 markBytesOf(const PhotoPlan& plan, const Watermark& watermark, const QImage& resolution);

// The plan of the photo the reader is made for, for a result of this format, its header read once.
PhotoPlan photoPlanOf(QImageReader& reader, const RunSettings& settings, const QByteArray& outputFormat);

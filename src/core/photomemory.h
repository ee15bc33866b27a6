#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

struct ResizeSettings;

// The memory an image of this size and stored format takes once decoded: at its own depth, and at
// least 32 bits a pixel, as the readers' allocation limit counts it.
qint64 decodedBytesOf(const QSize& size, QImage::Format format);

// What a photo needs in memory on its way through a run, from its header alone.
struct PhotoMemory {
    qint64 decodedBytes = 0;
    // Copies made on the way, each while the image before it is still held: the photo turned as
    // its orientation tag says, in full colour when stored with fewer bits (to be painted or
    // scaled), and scaled, with what the resampler holds meanwhile.
    qint64 copyBytes = 0;
    // The encoded file while it is made, as large as it usually grows.
    qint64 encodedBytes = 0;

    qint64 totalBytes() const { return decodedBytes + copyBytes + encodedBytes; }
};

// The size is the photo's upright one, which its result's size follows from. A photo decoded at
// 1/decodeReduction of its size needs its images at that size, up to the scaled copy.
PhotoMemory photoMemoryOf(const QSize& size, QImage::Format format, bool isTurned,
    const ResizeSettings& resize, const QByteArray& outputFormat, int decodeReduction = 1);

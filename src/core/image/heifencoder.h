// AVIF results written with libheif's AV1 encoder, their metadata written by the encoder.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

struct HeifMetadataBlocks;

// Encodes an image as AVIF (AV1 in HEIF) with libheif, at a quality from 0 to 100 (a negative one
// takes the default), in one thread, since a run encodes one photo per core already. Its colour
// profile, unless sRGB, and the EXIF block (a TIFF structure) and XMP packet given go in the file.
bool encodeAvif(const QImage& image, int quality, const HeifMetadataBlocks& metadata, QByteArray& encoded);

// The memory the AVIF encoder holds on its way for an image of this size, the encoded file aside.
qint64 avifEncodingBytes(const QSize& size);

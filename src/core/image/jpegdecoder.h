// JPEG photos decoded by libjpeg-turbo straight into Qt's 32-bit pixels, whole or reduced.
#pragma once

#include <QImage>

class QIODevice;

// Decodes a JPEG file, read from the device's current position, into an image already made at the size and in
// the format that Qt's JPEG reader gives for it, with the same pixels, density, comments and colour profile
// as that reader, but letting libjpeg-turbo write the 32-bit pixels itself, where Qt's reader repacks every
// row. Only clean colour or grey files are taken: for anything else (CMYK, a damaged stream, any warning from
// libjpeg) it returns false, and the image is left for Qt's reader to fill.
// With a denominator of 2, 4 or 8, libjpeg decodes the file at that fraction of its size (each side
// rounded up), scaling in the DCT, for an image made at that size; Qt's reader has no such pixels.
bool decodeJpeg(QIODevice& device, QImage& image, int denominator = 1);

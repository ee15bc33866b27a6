// JPEG results encoded by libjpeg-turbo from Qt's 32-bit pixels as they lie in memory.
#pragma once

#include <QByteArray>
#include <QImage>

// Whether encodeJpeg takes images of this format: the 32-bit ones that photos are read into.
bool encodesJpegDirectly(QImage::Format format);

// Encodes a 32-bit image as a baseline JPEG, byte for byte what Qt's JPEG writer makes of it (the
// same density, comments and colour profile), but handing libjpeg-turbo the pixels as they lie
// in memory, where Qt's writer first repacks every pixel. Returns false when libjpeg refuses.
bool encodeJpeg(const QImage& image, int quality, QByteArray& encoded);

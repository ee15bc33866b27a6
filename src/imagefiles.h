#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class DecodeBuffer;
class QIODevice;

// Lets photos up to about 500 megapixels load, while an image that declares a larger size is
// still refused before it is decoded. Call once at start, before any image is read.
void raiseImageAllocationLimit();

// Reads an image with its orientation tag applied, so it is stamped as viewers show it. The format
// comes from the name's suffix, then from the content. Returns a null image when it cannot be read.
QImage readImage(const QString& path);
QImage readImage(QIODevice* device);
// The same, decoding a JPEG photo into the buffer's memory, which the next call reuses once this
// image is dropped; an image kept longer keeps that memory to itself.
QImage readImage(const QString& path, DecodeBuffer& buffer);

// Writes an image in the format its name's suffix names. The file appears only once it is
// complete: a failed write leaves no partial file and keeps an older file of that name.
bool writeImage(const QImage& image, const QString& path, int quality);
bool writeImage(const QImage& image, QIODevice* device, const QByteArray& format, int quality);
// Encodes an image in the named format (a lower-case suffix) into memory.
bool encodeImage(const QImage& image, const QByteArray& format, int quality, QByteArray& encoded);

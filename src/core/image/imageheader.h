// What a file's header tells of its image, read once, so that everything done with the image
// afterwards plans by it rather than asking the file again.
#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QSize>

class QImageReader;

struct ImageHeader {
    // Which decoder reads the file: libheif for HEIF files (HEIC, AVIF), libjpeg-turbo into a
    // decode buffer for JPEG files, Qt's reader for the others.
    enum class Decoder { Qt, Jpeg, Heif };

    Decoder decoder = Decoder::Qt;
    // As stored, before the orientation tag turns it; invalid when the file cannot be read. A HEIF
    // file's is the size it shows, its rotation applied as it is decoded.
    QSize storedSize;
    // The format the image is decoded in.
    QImage::Format format = QImage::Format_Invalid;
    // The turn the orientation tag asks for, applied on reading.
    QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone;
    // The memory a decode holds on its way besides the decoded image (a HEIF decode's planes).
    qint64 decodingBytes = 0;

    // The size the image shows, as it is read.
    QSize uprightSize() const;
    bool isTurned() const { return turn != QImageIOHandler::TransformationNone; }
    // Whether readImage decodes the file into a decode buffer's memory, and can decode it reduced.
    bool decodesIntoBuffer() const { return decoder == Decoder::Jpeg; }
};

// The header of the file the reader is made for. HEIF files are told by their content; the others
// by the reader, which keeps what it read of the header for the decode that follows.
ImageHeader readImageHeader(QImageReader& reader);

// A file's header read once: which decoder takes the file, its size, format and turn, and what
// its decode holds on the way.
#include "imageheader.h"
#include "heifdecoder.h"
#include "librarymessages.h"

#include <QImageReader>

QSize ImageHeader::uprightSize() const
{
    return turn & QImageIOHandler::TransformationRotate90 ? storedSize.transposed() : storedSize;
}

ImageHeader readImageHeader(QImageReader& reader)
{
    quietImageLibraries();
    ImageHeader header;
    if (holdsHeif(reader.device())) {
        const HeifImageInfo info = heifImageInfo(reader.device());
        header.decoder = ImageHeader::Decoder::Heif;
        header.storedSize = info.size;
        header.format = info.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        header.decodingBytes = info.decodingBytes();
        return header;
    }
    if (reader.format() == "jpeg")
        header.decoder = ImageHeader::Decoder::Jpeg;
    header.storedSize = reader.size();
    // A JPEG header that Qt's reader cannot parse gives no size, and an image format of whatever
    // its memory held; only a header with a size says what the pixels will be.
    header.format = header.storedSize.isValid() ? reader.imageFormat() : QImage::Format_Invalid;
    header.turn = reader.transformation();
    return header;
}

#include "filestructure.h"
#include "heifdecoder.h"

#include <QIODevice>
#include <QtEndian>

#include <optional>

namespace {

// TIFF's tags of where the image data lies and how long each piece is, and their field types.
constexpr quint16 stripOffsetsTag = 273;
constexpr quint16 stripByteCountsTag = 279;
constexpr quint16 tileOffsetsTag = 324;
constexpr quint16 tileByteCountsTag = 325;
constexpr quint16 shortType = 3;
constexpr quint16 longType = 4;
constexpr int directoryEntryBytes = 12;
// More pieces than any photo has; a directory that claims more is not followed.
constexpr quint32 mostPieces = 1u << 20;

class TiffFile {
public:
    explicit TiffFile(const QByteArray& bytes)
        : bytes(bytes)
        , isLittleEndian(bytes.startsWith("II"))
    {
    }

    std::optional<quint32> word(qint64 at) const { return number(at, 4); }
    std::optional<quint32> halfWord(qint64 at) const { return number(at, 2); }
    qint64 size() const { return bytes.size(); }

    // The values of a directory entry of shorts or longs, which lie in the entry itself when they
    // fit into its four bytes.
    std::optional<QList<quint32>> values(qint64 entry) const
    {
        const std::optional<quint32> type = halfWord(entry + 2);
        const std::optional<quint32> count = word(entry + 4);
        if (!type || !count || (*type != shortType && *type != longType) || *count > mostPieces)
            return std::nullopt;
        const int valueBytes = *type == shortType ? 2 : 4;
        qint64 at = entry + 8;
        if (qint64(*count) * valueBytes > 4) {
            const std::optional<quint32> offset = word(entry + 8);
            if (!offset)
                return std::nullopt;
            at = *offset;
        }
        QList<quint32> list;
        for (quint32 index = 0; index < *count; ++index) {
            const std::optional<quint32> value = number(at + qint64(index) * valueBytes, valueBytes);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return list;
    }

private:
    std::optional<quint32> number(qint64 at, int width) const
    {
        if (at < 0 || at + width > bytes.size())
            return std::nullopt;
        const char* data = bytes.constData() + at;
        if (width == 2)
            return isLittleEndian ? qFromLittleEndian<quint16>(data) : qFromBigEndian<quint16>(data);
        return isLittleEndian ? qFromLittleEndian<quint32>(data) : qFromBigEndian<quint32>(data);
    }

    const QByteArray& bytes;
    bool isLittleEndian;
};

bool piecesEndBeyond(const TiffFile& tiff, const std::optional<QList<quint32>>& offsets,
    const std::optional<QList<quint32>>& lengths)
{
    if (!offsets || !lengths)
        return false;
    for (qsizetype piece = 0; piece < qMin(offsets->size(), lengths->size()); ++piece) {
        if (qint64(offsets->at(piece)) + lengths->at(piece) > tiff.size())
            return true;
    }
    return false;
}

// The first directory, and the strips or tiles it places.
bool tiffEndsEarly(const QByteArray& bytes)
{
    const TiffFile tiff(bytes);
    const std::optional<quint32> directory = tiff.word(4);
    if (!directory)
        return true;
    const std::optional<quint32> entries = tiff.halfWord(*directory);
    if (!entries || qint64(*directory) + 2 + qint64(*entries) * directoryEntryBytes > tiff.size())
        return true;
    std::optional<QList<quint32>> offsets;
    std::optional<QList<quint32>> lengths;
    for (quint32 index = 0; index < *entries; ++index) {
        const qint64 entry = *directory + 2 + qint64(index) * directoryEntryBytes;
        const std::optional<quint32> tag = tiff.halfWord(entry);
        if (tag == stripOffsetsTag || tag == tileOffsetsTag)
            offsets = tiff.values(entry);
        else if (tag == stripByteCountsTag || tag == tileByteCountsTag)
            lengths = tiff.values(entry);
    }
    return piecesEndBeyond(tiff, offsets, lengths);
}

// "RIFF", the length of what follows it, then "WEBP".
bool webpEndsEarly(const QByteArray& bytes)
{
    if (bytes.size() < 8)
        return true;
    return 8 + qint64(qFromLittleEndian<quint32>(bytes.constData() + 4)) > bytes.size();
}

// Boxes of a 32-bit length (1: a 64-bit length follows the type; 0: up to the file's end) and a
// 4-letter type.
bool heifEndsEarly(const QByteArray& bytes)
{
    qint64 at = 0;
    while (at < bytes.size()) {
        if (at + 8 > bytes.size())
            return true;
        qint64 length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length == 0)
            return false;
        if (length == 1) {
            if (at + 16 > bytes.size())
                return true;
            length = qint64(qFromBigEndian<quint64>(bytes.constData() + at + 8));
        }
        if (length < 8)
            return false;
        if (length > bytes.size() - at)
            return true;
        at += length;
    }
    return false;
}

// BMP_RGB, BI_BITFIELDS and BI_ALPHABITFIELDS: rows of pixels as they stand.
bool isUncompressedBmp(quint32 compression) { return compression == 0 || compression == 3 || compression == 6; }

// A file header of 14 bytes, then an information header: the 12-byte one of OS/2, or one of 40
// bytes or more.
bool bmpEndsEarly(const QByteArray& bytes, qint64 fileBytes)
{
    if (bytes.size() < 26)
        return true;
    const char* data = bytes.constData();
    const qint64 pixelsAt = qFromLittleEndian<quint32>(data + 10);
    const quint32 headerBytes = qFromLittleEndian<quint32>(data + 14);
    qint64 width = 0;
    qint64 height = 0;
    qint64 bitsPerPixel = 0;
    if (headerBytes == 12) {
        width = qFromLittleEndian<quint16>(data + 18);
        height = qFromLittleEndian<quint16>(data + 20);
        bitsPerPixel = qFromLittleEndian<quint16>(data + 24);
    } else {
        if (bytes.size() < 34)
            return true;
        if (!isUncompressedBmp(qFromLittleEndian<quint32>(data + 30)))
            return false;
        width = qAbs(qint64(qFromLittleEndian<qint32>(data + 18)));
        height = qAbs(qint64(qFromLittleEndian<qint32>(data + 22)));
        bitsPerPixel = qFromLittleEndian<quint16>(data + 28);
    }
    const qint64 rowBytes = (width * bitsPerPixel + 31) / 32 * 4;
    const qint64 pixelBytes = fileBytes - pixelsAt;
    if (pixelBytes < 0)
        return true;
    // Divided rather than multiplied: a header may claim rows whose product no integer holds.
    return rowBytes != 0 && height > pixelBytes / rowBytes;
}

// Data sub-blocks, each a length byte and that many bytes, up to one of length 0. Returns where
// they end, or nothing when the file ends first.
std::optional<qint64> afterSubBlocks(const QByteArray& bytes, qint64 at)
{
    while (at < bytes.size()) {
        const int length = quint8(bytes.at(at));
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return std::nullopt;
}

// The bytes of a colour table that a packed field announces.
qint64 colourTableBytes(char packed) { return packed & 0x80 ? 3 << ((packed & 7) + 1) : 0; }

// A 6-byte signature and a 7-byte screen descriptor with its colour table, then extensions
// (0x21) and images (0x2C), each image a 10-byte descriptor, its colour table, a byte of LZW code
// size and its coded data in sub-blocks.
bool gifEndsEarly(const QByteArray& bytes)
{
    if (bytes.size() < 13)
        return true;
    qint64 at = 13 + colourTableBytes(bytes.at(10));
    for (;;) {
        if (at >= bytes.size())
            return true;
        const char introducer = bytes.at(at);
        if (introducer == 0x21) {
            const std::optional<qint64> after = afterSubBlocks(bytes, at + 2);
            if (!after)
                return true;
            at = *after;
        } else if (introducer == 0x2C) {
            if (at + 10 >= bytes.size())
                return true;
            return !afterSubBlocks(bytes, at + 10 + colourTableBytes(bytes.at(at + 9)) + 1);
        } else {
            return false;
        }
    }
}

// The file's first bytes, or all of it, its position kept.
QByteArray fileStart(QIODevice& device, qint64 length = -1)
{
    if (device.isSequential())
        return QByteArray();
    const qint64 position = device.pos();
    if (!device.seek(0))
        return QByteArray();
    const QByteArray bytes = length < 0 ? device.readAll() : device.read(length);
    device.seek(position);
    return bytes;
}

// The information headers of 40 bytes and more put what is needed in their first 20.
constexpr qint64 bmpHeadBytes = 34;

} // namespace

bool endsBeforeItsPixels(QIODevice& device)
{
    const QByteArray head = fileStart(device, bmpHeadBytes);
    if (head.startsWith("BM"))
        return bmpEndsEarly(head, device.size());
    if (head.startsWith("GIF8"))
        return gifEndsEarly(fileStart(device));
    return false;
}

bool endsBeforeItsParts(QIODevice& device)
{
    const QByteArray bytes = fileStart(device);
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return tiffEndsEarly(bytes);
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return webpEndsEarly(bytes);
    if (isHeifContent(bytes.left(64)))
        return heifEndsEarly(bytes);
    return false;
}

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

} // namespace

bool endsBeforeItsParts(QIODevice& device)
{
    if (device.isSequential())
        return false;
    const qint64 position = device.pos();
    if (!device.seek(0))
        return false;
    const QByteArray bytes = device.readAll();
    device.seek(position);
    if (bytes.startsWith(QByteArray("II*\0", 4)) || bytes.startsWith(QByteArray("MM\0*", 4)))
        return tiffEndsEarly(bytes);
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return webpEndsEarly(bytes);
    if (isHeifContent(bytes.left(64)))
        return heifEndsEarly(bytes);
    return false;
}

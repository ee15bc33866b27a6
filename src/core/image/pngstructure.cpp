// The PNG chunk layout: an 8-byte signature, then chunks of a 4-byte big-endian length, a 4-byte
// type, the data and a CRC-32 of type and data.
#include "pngstructure.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace {

constexpr qint64 signatureBytes = 8;
constexpr qint64 chunkHeadBytes = 8;
constexpr qint64 crcBytes = 4;
// The PNG format's limit on a chunk's length.
constexpr quint32 largestChunkLength = 0x7fffffff;
constexpr qint64 crcBlockBytes = 1024 * 1024;

// A chunk whose type starts in upper case is critical: the image cannot be read without it.
bool isCritical(const QByteArray& type) { return type.at(0) >= 'A' && type.at(0) <= 'Z'; }

// Reads a chunk's data, adding it to the CRC; false when the file ends first.
bool readInto(QIODevice& device, qint64 length, uLong& crc)
{
    QByteArray block;
    while (length > 0) {
        block = device.read(qMin(length, crcBlockBytes));
        if (block.isEmpty())
            return false;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(block.constData()), uInt(block.size()));
        length -= block.size();
    }
    return true;
}

std::optional<ReadFailure> walkChunks(QIODevice& device)
{
    if (!device.seek(signatureBytes))
        return ReadFailure::EndsEarly;
    bool hasImageData = false;
    for (;;) {
        const QByteArray head = device.read(chunkHeadBytes);
        if (head.size() < chunkHeadBytes)
            return ReadFailure::EndsEarly;
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4);
        const bool isImageData = type == "IDAT";
        if (hasImageData && !isImageData)
            return std::nullopt;
        hasImageData = hasImageData || isImageData;
        if (length > largestChunkLength)
            return ReadFailure::DamagedData;
        uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(type.constData()), 4);
        if (!readInto(device, qint64(length), crc))
            return ReadFailure::EndsEarly;
        const QByteArray storedCrc = device.read(crcBytes);
        if (storedCrc.size() < crcBytes)
            return ReadFailure::EndsEarly;
        if (isCritical(type) && qFromBigEndian<quint32>(storedCrc.constData()) != quint32(crc))
            return ReadFailure::DamagedData;
        if (type == "IEND")
            return std::nullopt;
    }
}

} // namespace

std::optional<ReadFailure> pngStructureFailure(QIODevice& device)
{
    if (device.isSequential())
        return std::nullopt;
    const qint64 position = device.pos();
    const std::optional<ReadFailure> failure = walkChunks(device);
    device.seek(position);
    return failure;
}

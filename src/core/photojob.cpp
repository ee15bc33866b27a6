#include "photojob.h"
#include "decodebuffer.h"
#include "imagefiles.h"
#include "memorybudget.h"
#include "runplan.h"
#include "runsettings.h"

#include <QImageReader>
#include <QPainter>

namespace {

// Copies of a QFont share private data whose font engine cache the painter fills in; a font
// rebuilt from its description shares nothing with the window's thread or another worker.
QFont unsharedCopy(const QFont& font)
{
    QFont copy;
    copy.fromString(font.toString());
    copy.setResolveMask(font.resolveMask());
    return copy;
}

PhotoResult stampAndEncode(const RunSettings& settings, QImageReader& reader, DecodeBuffer& buffer,
    const QString& outputPath, QByteArray& encoded)
{
    QImage image = readImage(reader, buffer);
    if (image.isNull())
        return PhotoResult::Unreadable;
    Watermark watermark = settings.watermark;
    if (watermark.usesText)
        watermark.font = unsharedCopy(watermark.font);
    QPainter painter;
    if (!paintWatermark(painter, image, watermark))
        return PhotoResult::NotPaintable;
    if (!applyResize(image, settings.resize))
        return PhotoResult::NeedsSizes;
    if (!encodeImage(image, imageFormatOfPath(outputPath), settings.quality, encoded))
        return PhotoResult::SaveFailed;
    return PhotoResult::Saved;
}

} // namespace

PhotoResult processPhoto(const RunSettings& settings, int index, DecodeBuffer& buffer, MemoryBudget& budget,
    const std::atomic_bool& stopping)
{
    if (settings.unrepresentableFiles.contains(index)) {
        // Its shown name may be that of another file, so it is not opened at all.
        if (!budget.acquire(index, 0))
            return PhotoResult::Dropped;
        budget.release(0);
        return PhotoResult::Unreadable;
    }
    const QString& name = settings.fileNames.at(index);
    const QString outputPath
        = pathInFolder(settings.destinationFolder, outputFileName(name, settings.extension));
    QImageReader reader(settings.inputPath(index));
    // The photo is charged what its worker holds while working on it: the decoded photo, or the
    // memory its decode buffer kept from an earlier one, at most twice as large.
    const qint64 neededBytes = decodedBytes(reader);
    buffer.fitTo(neededBytes);
    const qint64 photoBytes = qMax(neededBytes, qint64(buffer.keptBytes()));
    if (!budget.acquire(index, photoBytes))
        return PhotoResult::Dropped;
    QByteArray encoded;
    const PhotoResult result = stampAndEncode(settings, reader, buffer, outputPath, encoded);
    budget.release(photoBytes);
    if (result != PhotoResult::Saved)
        return result;
    if (stopping.load())
        return PhotoResult::Dropped;
    return writeEncodedImage(encoded, outputPath) ? PhotoResult::Saved : PhotoResult::SaveFailed;
}

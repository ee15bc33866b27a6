/*
 * Reads and writes images through Qt's readers and writers, by path or by device. Both readImage
 * overloads meet in readWith, and the path form of writeImage encodes through the device form,
 * committing the file only when that succeeds.
 */
#include "imagefiles.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

namespace {

// At 4 bytes a pixel this allows about 536 million pixels, at 8 bytes half as many.
constexpr int allocationLimitMegabytes = 2048;

QImage readWith(QImageReader& reader)
{
    // Must be set before read(), which applies the orientation as it decodes.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

void raiseImageAllocationLimit() { QImageReader::setAllocationLimit(allocationLimitMegabytes); }

QImage readImage(const QString& path)
{
    QImageReader reader(path);
    return readWith(reader);
}

QImage readImage(QIODevice* device)
{
    QImageReader reader(device);
    return readWith(reader);
}

bool writeImage(const QImage& image, QIODevice* device, const QByteArray& format, int quality)
{
    if (image.isNull())
        return false;
    QImageWriter writer(device, format);
    writer.setQuality(quality);
    return writer.write(image);
}

bool writeImage(const QImage& image, const QString& path, int quality)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!writeImage(image, &file, QFileInfo(path).suffix().toLower().toLatin1(), quality)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

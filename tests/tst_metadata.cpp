#include "allocationlimit.h"
#include "decodebuffer.h"
#include "imagefiles.h"
#include "memorybudget.h"
#include "metadatalibrary.h"
#include "photojob.h"
#include "runplan.h"
#include "runsettings.h"
#include "testsupport.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <atomic>

Q_DECLARE_METATYPE(ResizeSettings)
Q_DECLARE_METATYPE(Exiv2::TypeId)
Q_DECLARE_METATYPE(HeifExifHeader)

// exiv2 0.27 hands images over only in std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

const QSize photoSize(60, 40);

// A photo's record as a camera and its owner leave it: EXIF with a Minolta maker note, IPTC, XMP,
// a comment where the format has one, and what must not survive: the EXIF thumbnail, the maker
// note's preview, an XMP thumbnail and the GPS position in EXIF and XMP. The maker note may hold
// its preview alone.
void writeCameraRecord(const QString& path, int orientation = 1, bool hasMakerNoteSettings = true)
{
    const QByteArray thumbnail = jpegWrittenByQt(filledImage(16, 12, Qt::red), 90);
    const auto* thumbnailBytes = reinterpret_cast<const Exiv2::byte*>(thumbnail.constData());

    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    exif["Exif.Image.Make"] = "Minolta";
    exif["Exif.Image.Model"] = "DiMAGE A2";
    exif["Exif.Image.Orientation"] = uint16_t(orientation);
    exif["Exif.Image.Artist"] = "Jane Doe";
    exif["Exif.Image.Copyright"] = "(c) 2024 Jane Doe";
    exif["Exif.Photo.DateTimeOriginal"] = "2024:05:06 07:08:09";
    exif["Exif.Photo.ExposureTime"] = Exiv2::URational(1, 250);
    exif["Exif.Photo.LensModel"] = "FE 35mm F1.8";
    exif["Exif.Photo.PixelXDimension"] = uint32_t(photoSize.width());
    exif["Exif.Photo.PixelYDimension"] = uint32_t(photoSize.height());
    if (hasMakerNoteSettings)
        exif["Exif.Minolta.Quality"] = uint32_t(2);
    exif["Exif.Minolta.ThumbnailLength"] = uint32_t(thumbnail.size());
    exif["Exif.Minolta.ThumbnailOffset"] = uint32_t(0);
    exif["Exif.Minolta.ThumbnailOffset"].setDataArea(thumbnailBytes, long(thumbnail.size()));
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    exif["Exif.GPSInfo.GPSLatitude"] = "48/1 51/1 30/1";
    Exiv2::ExifThumb(exif).setJpegThumbnail(
        thumbnailBytes, long(thumbnail.size()), Exiv2::URational(72, 1), Exiv2::URational(72, 1), 2);

    Exiv2::IptcData& iptc = image->iptcData();
    iptc["Iptc.Application2.Keywords"] = "lake";
    iptc["Iptc.Application2.Copyright"] = "Jane Doe";
    iptc["Iptc.Application2.Caption"] = "A lake at dawn";

    Exiv2::XmpData& xmp = image->xmpData();
    xmp["Xmp.dc.creator"] = "Jane Doe";
    xmp["Xmp.xmp.Rating"] = "4";
    xmp["Xmp.tiff.Orientation"] = std::to_string(orientation);
    xmp["Xmp.exif.PixelXDimension"] = std::to_string(photoSize.width());
    xmp["Xmp.exif.PixelYDimension"] = std::to_string(photoSize.height());
    xmp["Xmp.exif.GPSLatitude"] = "48,51.5N";
    Exiv2::XmpTextValue list;
    list.setXmpArrayType(Exiv2::XmpValue::xaAlt);
    xmp.add(Exiv2::XmpKey("Xmp.xmp.Thumbnails"), &list);
    Exiv2::XmpTextValue item;
    item.setXmpStruct();
    xmp.add(Exiv2::XmpKey("Xmp.xmp.Thumbnails[1]"), &item);
    xmp["Xmp.xmp.Thumbnails[1]/xmpGImg:format"] = "JPEG";
    xmp["Xmp.xmp.Thumbnails[1]/xmpGImg:width"] = "16";
    xmp["Xmp.xmp.Thumbnails[1]/xmpGImg:height"] = "12";
    xmp["Xmp.xmp.Thumbnails[1]/xmpGImg:image"] = thumbnail.toBase64().toStdString();

    if (image->checkMode(Exiv2::mdComment) & Exiv2::amWrite)
        image->setComment("Taken from the jetty");
    image->writeMetadata();
}

// A photo as its owner shows it: four quadrants of different colours.
QImage quadrants()
{
    QImage image = filledImage(photoSize.width(), photoSize.height(), Qt::red);
    QPainter painter(&image);
    const int halfWidth = image.width() / 2;
    const int halfHeight = image.height() / 2;
    painter.fillRect(halfWidth, 0, halfWidth, halfHeight, Qt::green);
    painter.fillRect(0, halfHeight, halfWidth, halfHeight, Qt::blue);
    painter.fillRect(halfWidth, halfHeight, halfWidth, halfHeight, Qt::yellow);
    return image;
}

// The pixels a camera stores for an upright picture when it tags them with this orientation.
QImage storedFor(const QImage& upright, int orientation)
{
    switch (orientation) {
    case 2:
        return upright.mirrored(true, false);
    case 3:
        return upright.transformed(QTransform().rotate(180));
    case 4:
        return upright.mirrored(false, true);
    case 5:
        return upright.transformed(QTransform(0, 1, 1, 0, 0, 0));
    case 6:
        return upright.transformed(QTransform().rotate(270));
    case 7:
        return upright.transformed(QTransform(0, -1, -1, 0, 0, 0));
    case 8:
        return upright.transformed(QTransform().rotate(90));
    default:
        return upright;
    }
}

struct Listing {
    // Each key with its values, in exiv2's plain form; a key may come more than once.
    QMultiMap<QString, QString> values;
    QStringList previews;
    QString comment;

    QString value(const QString& key) const { return values.value(key); }
    QStringList keysStartingWith(const QString& prefix) const
    {
        QStringList found;
        for (const QString& key : values.uniqueKeys()) {
            if (key.startsWith(prefix))
                found.append(key);
        }
        return found;
    }
};

QString exiv2Output(const QStringList& arguments)
{
    QProcess exiv2;
    exiv2.start(QStringLiteral("exiv2"), arguments);
    if (!exiv2.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(exiv2.readAllStandardOutput());
}

// What the exiv2 program finds in a file: its metadata, its previews and its comment.
Listing listingOf(const QString& path)
{
    Listing listing;
    const QString values = exiv2Output({ QStringLiteral("-q"), QStringLiteral("-Pkv"), path });
    for (const QString& line : values.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        listing.values.insert(line.left(space), space < 0 ? QString() : line.mid(space).trimmed());
    }
    listing.previews = exiv2Output({ QStringLiteral("-q"), QStringLiteral("-pp"), path })
                           .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    listing.comment = exiv2Output({ QStringLiteral("-q"), QStringLiteral("-pc"), path }).trimmed();
    return listing;
}

// What exiftool, a reader independent of exiv2, finds in a file: each tag by its name, as a number
// where it is one.
QJsonObject exiftoolTags(const QString& path)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), { QStringLiteral("-j"), QStringLiteral("-n"), path });
    if (!exiftool.waitForFinished(30000))
        return QJsonObject();
    return QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array().at(0).toObject();
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A JPEG of the photo whose APP1 segment holds "Exif\0\0" and then the block.
QByteArray jpegWithExifBlock(const QByteArray& block)
{
    const QByteArray plain = jpegWrittenByQt(quadrants(), 90);
    const int length = int(block.size()) + 8;
    return plain.left(2) + QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff)
        + QByteArray("Exif\0\0", 6) + block + plain.mid(2);
}

QByteArray bigEndian(quint32 value, int bytes)
{
    QByteArray encoded;
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
        encoded.append(char((value >> shift) & 0xff));
    return encoded;
}

// One of Photoshop's image resources: "8BIM", its number, an empty name, its size and its data.
QByteArray photoshopResource(quint16 id, const QByteArray& data)
{
    QByteArray resource
        = "8BIM" + bigEndian(id, 2) + QByteArray(2, '\0') + bigEndian(quint32(data.size()), 4) + data;
    if (data.size() % 2 != 0)
        resource.append('\0');
    return resource;
}

// A photo's record as an old compact camera leaves it, whose maker note exiv2 cannot take apart,
// with its owner's author and rights values, and one value more, where a picture may hide: an XMP
// text, or an EXIF or IPTC value of the type whose bytes, in the little-endian order in which exiv2
// writes a new record, are those given.
void writeRecordWithValue(
    const QString& path, const QString& key, Exiv2::TypeId type, const QByteArray& value)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    Exiv2::ExifData& exif = image->exifData();
    exif["Exif.Image.Make"] = "Lakeside Optics";
    exif["Exif.Image.Model"] = "LC-320";
    exif["Exif.Image.Artist"] = "Jane Doe";
    exif["Exif.Image.Copyright"] = "(c) 2024 Jane Doe";
    exif["Exif.Photo.DateTimeOriginal"] = "2024:05:06 07:08:09";
    Exiv2::IptcData& iptc = image->iptcData();
    iptc["Iptc.Application2.Byline"] = "Jane Doe";
    iptc["Iptc.Application2.Copyright"] = "Jane Doe";
    Exiv2::XmpData& xmp = image->xmpData();
    xmp["Xmp.dc.creator"] = "Jane Doe";
    xmp["Xmp.dc.rights"] = "lang=\"x-default\" (c) 2024 Jane Doe";

    const std::string name = key.toStdString();
    const Exiv2::Value::AutoPtr typed = Exiv2::Value::create(type);
    typed->read(
        reinterpret_cast<const Exiv2::byte*>(value.constData()), long(value.size()), Exiv2::littleEndian);
    if (key.startsWith(QLatin1String("Xmp.")))
        xmp[name] = value.toStdString();
    else if (key.startsWith(QLatin1String("Iptc.")))
        iptc.add(Exiv2::IptcKey(name), typed.get());
    else
        exif.add(Exiv2::ExifKey(name), typed.get());
    image->writeMetadata();
}

QByteArray bytesOf(const Exiv2::Metadatum& datum, Exiv2::ByteOrder byteOrder)
{
    QByteArray bytes(qsizetype(datum.size()), '\0');
    datum.copy(reinterpret_cast<Exiv2::byte*>(bytes.data()), byteOrder);
    return bytes;
}

// The bytes of a value as exiv2 reads them from the file, in the file's byte order (an XMP value's
// text); empty when the file holds no value of the key.
QByteArray valueIn(const QString& path, const QString& key)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    const std::string name = key.toStdString();
    if (key.startsWith(QLatin1String("Xmp."))) {
        const auto datum = image->xmpData().findKey(Exiv2::XmpKey(name));
        return datum == image->xmpData().end() ? QByteArray() : QByteArray::fromStdString(datum->toString());
    }
    if (key.startsWith(QLatin1String("Iptc."))) {
        const auto datum = image->iptcData().findKey(Exiv2::IptcKey(name));
        return datum == image->iptcData().end() ? QByteArray() : bytesOf(*datum, Exiv2::bigEndian);
    }
    const auto datum = image->exifData().findKey(Exiv2::ExifKey(name));
    return datum == image->exifData().end() ? QByteArray() : bytesOf(*datum, image->byteOrder());
}

// Base64 in lines of 76 characters, as XMP writers keep their pictures.
QByteArray base64InLines(const QByteArray& bytes)
{
    const QByteArray text = bytes.toBase64();
    QByteArray lines;
    for (qsizetype start = 0; start < text.size(); start += 76)
        lines += text.mid(start, 76) + '\n';
    return lines;
}

// A JPEG of the photo with Photoshop's APP13 block holding IPTC keywords and a JPEG thumbnail.
QByteArray jpegWithPhotoshopThumbnail(const QByteArray& thumbnail)
{
    const QByteArray keywords = QByteArray("\x1c\x02\x19", 3) + bigEndian(4, 2) + "lake";
    const QByteArray thumbnailHeader = bigEndian(1, 4) + bigEndian(16, 4) + bigEndian(12, 4)
        + bigEndian(48, 4) + bigEndian(576, 4) + bigEndian(quint32(thumbnail.size()), 4) + bigEndian(24, 2)
        + bigEndian(1, 2);
    const QByteArray block = QByteArray("Photoshop 3.0", 14) + photoshopResource(0x0404, keywords)
        + photoshopResource(0x040c, thumbnailHeader + thumbnail);
    const QByteArray plain = jpegWrittenByQt(quadrants(), 90);
    return plain.left(2) + QByteArray("\xff\xed", 2) + bigEndian(quint32(block.size() + 2), 2) + block
        + plain.mid(2);
}

// exiftool, a second reader that knows the maker notes of many more cameras than exiv2 and shows
// the pictures it finds in them. One process, kept open, reads every file of the test.
class Exiftool {
public:
    Exiftool() = default;
    Exiftool(const Exiftool&) = delete;
    Exiftool& operator=(const Exiftool&) = delete;
    ~Exiftool()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.write("-stay_open\nFalse\n");
        process.closeWriteChannel();
        if (!process.waitForFinished(10000))
            process.kill();
    }

    bool start()
    {
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(QStringLiteral("exiftool"),
            { QStringLiteral("-stay_open"), QStringLiteral("True"), QStringLiteral("-@"),
                QStringLiteral("-") });
        return process.waitForStarted(30000);
    }

    // Every tag of the file by its group and name ("IFD0:Make"), every one of a name, unknown tags
    // included, binary values as "base64:" texts; empty when exiftool gives no answer.
    QJsonObject tagsOf(const QString& path)
    {
        process.write("-json\n-all\n-a\n-u\n-U\n-G1\n-b\n" + QFile::encodeName(path) + "\n-execute\n");
        QByteArray answer;
        const QByteArray ready = "{ready}\n";
        while (!answer.endsWith(ready)) {
            if (!process.waitForReadyRead(30000))
                return QJsonObject();
            answer += process.readAllStandardOutput();
        }
        answer.chop(ready.size());
        const QJsonArray files = QJsonDocument::fromJson(answer).array();
        return files.isEmpty() ? QJsonObject() : files.first().toObject();
    }

private:
    QProcess process;
};

// Whether the bytes hold the start of a JPEG, PNG, TIFF, GIF or WebP file anywhere.
bool holdsPictureSignature(const QByteArray& bytes)
{
    static const QByteArray signatures[] = { QByteArrayLiteral("\xff\xd8\xff"),
        QByteArrayLiteral("\x89PNG\r\n\x1a\n"), QByteArrayLiteral("II*\0"), QByteArrayLiteral("MM\0*"),
        QByteArrayLiteral("GIF8"), QByteArrayLiteral("WEBPVP8") };
    return std::any_of(std::begin(signatures), std::end(signatures),
        [&bytes](const QByteArray& signature) { return bytes.contains(signature); });
}

// Whether exiftool's text of a value holds a picture: as binary data, which exiftool gives in
// base64 with its prefix, or as base64 of its own, as XMP holds pictures.
bool holdsPicture(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    const QByteArray binaryPrefix = "base64:";
    if (bytes.startsWith(binaryPrefix))
        return holdsPictureSignature(QByteArray::fromBase64(bytes.mid(binaryPrefix.size())));
    // The base64 starts of a JPEG and of a PNG file.
    if (bytes.contains("/9j/") || bytes.contains("iVBORw0KGgo"))
        return true;
    const auto decoded = QByteArray::fromBase64Encoding(bytes, QByteArray::AbortOnBase64DecodingErrors);
    return decoded && holdsPictureSignature(*decoded);
}

bool holdsPicture(const QJsonValue& value)
{
    if (value.isArray()) {
        const QJsonArray items = value.toArray();
        return std::any_of(
            items.begin(), items.end(), [](const QJsonValue& item) { return holdsPicture(item); });
    }
    return value.isString() && holdsPicture(value.toString());
}

// The tags in which exiftool sees a picture: thumbnails and previews by their names, and any value
// that holds a picture's bytes.
QStringList picturesIn(const QJsonObject& tags)
{
    static const QRegularExpression pictureName(
        QStringLiteral("Thumbnail|Preview|JpgFromRaw|OtherImage"), QRegularExpression::CaseInsensitiveOption);
    QStringList pictures;
    for (auto tag = tags.begin(); tag != tags.end(); ++tag) {
        // An AVIF result's own picture: the coded image in its media data box.
        if (tag.key() == QLatin1String("QuickTime:MediaData"))
            continue;
        const QString name = tag.key().section(QLatin1Char(':'), -1);
        if (pictureName.match(name).hasMatch() || holdsPicture(tag.value()))
            pictures.append(tag.key());
    }
    return pictures;
}

} // namespace

class TestMetadata : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keepsRecord_data();
    void keepsRecord();
    void removesPicturesAndPosition_data();
    void removesPicturesAndPosition();
    void removesPreviewOnlyMakerNote_data();
    void removesPreviewOnlyMakerNote();
    void removesPhotoshopThumbnail_data();
    void removesPhotoshopThumbnail();
    void uprightOrientation_data();
    void uprightOrientation();
    void pixelDimensions_data();
    void pixelDimensions();
    void formatsWithoutMetadata_data();
    void formatsWithoutMetadata();
    void sourcesWithoutMetadata_data();
    void sourcesWithoutMetadata();
    void keepsColourProfile_data();
    void keepsColourProfile();
    void damagedExif_data();
    void damagedExif();
    void unreadableXmpIsNamed_data();
    void unreadableXmpIsNamed();
    void removesHiddenPicture_data();
    void removesHiddenPicture();
    void newFormatsCarryRecord_data();
    void newFormatsCarryRecord();

private:
    PhotoResult process(const QString& name, const QString& extension,
        const ResizeSettings& resize = ResizeSettings(), bool keepsMetadata = true);
    void verifyNoPicturesSeenByExiftool(const QString& path);
    QString sourceWithRecord(const QString& name, int orientation = 1, const QImage& upright = quadrants());
    QString heifSourceWithRecord(
        const QString& name, HeifCodec codec, int orientation, HeifExifHeader exifHeader);
    void addTableOfFormats();

    Exiftool exiftool;
    QTemporaryDir scratch;
    QString sources;
    QString results;
};

void TestMetadata::initTestCase()
{
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
    QVERIFY(scratch.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("exiv2")).isEmpty(),
        "needs the exiv2 program (Debian package exiv2)");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty(),
        "needs the exiftool program (Debian package libimage-exiftool-perl)");
    QVERIFY(exiftool.start());
    // Namespaces of a phone's XMP that exiv2 does not know, for the sources' values.
    Exiv2::XmpProperties::registerNs("http://ns.google.com/photos/1.0/image/", "GImage");
    Exiv2::XmpProperties::registerNs("http://ns.google.com/photos/1.0/depthmap/", "GDepth");
    sources = scratch.filePath(QStringLiteral("sources"));
    results = scratch.filePath(QStringLiteral("results"));
    QVERIFY(QDir().mkpath(sources));
    QVERIFY(QDir().mkpath(results));
}

// One photo of the sources through the run's own path: read, stamped with an invisible logo,
// resized, encoded, given its metadata and written into the results. Whatever the test asks of it
// then, the result must show exiftool no picture of the photo.
PhotoResult TestMetadata::process(
    const QString& name, const QString& extension, const ResizeSettings& resize, bool keepsMetadata)
{
    RunSettings settings;
    settings.sourceFolder = sources;
    settings.destinationFolder = results;
    settings.fileNames = QStringList { name };
    settings.extension = extension;
    settings.quality = 95;
    settings.watermark.logo = filledImage(4, 4, Qt::black);
    settings.watermark.opacityPercent = 0;
    settings.resize = resize;
    settings.keepsMetadata = keepsMetadata;
    DecodeBuffer buffer;
    MemoryBudget budget(qint64(1) << 30);
    const std::atomic_bool stopping { false };
    const PhotoResult result = processPhoto(settings, 0, buffer, budget, stopping);
    if (result == PhotoResult::Saved)
        verifyNoPicturesSeenByExiftool(QDir(results).filePath(outputFileName(name, extension)));
    return result;
}

void TestMetadata::verifyNoPicturesSeenByExiftool(const QString& path)
{
    const QJsonObject tags = exiftool.tagsOf(path);
    if (tags.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("exiftool cannot read %1").arg(path)), __FILE__, __LINE__);
        return;
    }
    const QStringList pictures = picturesIn(tags);
    if (!pictures.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("exiftool sees pictures in %1: %2")
                                    .arg(QFileInfo(path).fileName(), pictures.join(QLatin1String(", ")))),
            __FILE__, __LINE__);
}

// Written by Qt in the format its name's suffix names (a name may lie about it), then given the
// camera's record by exiv2.
QString TestMetadata::sourceWithRecord(const QString& name, int orientation, const QImage& upright)
{
    const QString path = QDir(sources).filePath(name);
    QFile::remove(path);
    QImageWriter writer(path, name.endsWith(QLatin1String("png-named.jpg")) ? "png" : QByteArray());
    if (!writer.write(storedFor(upright, orientation)))
        QTest::qFail("cannot write the source", __FILE__, __LINE__);
    writeCameraRecord(path, orientation);
    return path;
}

// A phone's photo: the pixels stored turned, the file's boxes turning them upright, and the
// camera's record (taken from a JPEG given it by exiv2) in its EXIF and XMP blocks.
QString TestMetadata::heifSourceWithRecord(
    const QString& name, HeifCodec codec, int orientation, HeifExifHeader exifHeader)
{
    const QString donor = sourceWithRecord(QStringLiteral("record-donor.jpg"), orientation);
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(donor).toStdString());
    image->readMetadata();
    Exiv2::Blob blob;
    Exiv2::ExifParser::encode(blob, Exiv2::bigEndian, image->exifData());
    const QByteArray exif(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
    const QByteArray xmp = QByteArray::fromStdString(image->xmpPacket());
    QFile::remove(donor);
    const QString path = QDir(sources).filePath(name);
    saveHeifFixture(storedFor(quadrants(), orientation), path, codec, orientation, exif, xmp, exifHeader);
    return path;
}

void TestMetadata::addTableOfFormats()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("keepsComment");
    const QStringList sourceNames { QStringLiteral("photo.jpg"), QStringLiteral("photo.png"),
        QStringLiteral("photo.tiff"), QStringLiteral("png-named.jpg") };
    for (const QString& source : sourceNames) {
        // exiv2 keeps no comment in TIFF, so a TIFF source has none to give.
        const bool sourceHasComment = !source.endsWith(QLatin1String(".tiff"));
        for (const QString& extension : { QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                 QStringLiteral(".png"), QStringLiteral(".tiff") }) {
            const bool keepsComment = sourceHasComment && extension != QLatin1String(".tiff");
            QTest::addRow("%s to %s", qPrintable(source), qPrintable(extension))
                << source << extension << keepsComment;
        }
    }
}

void TestMetadata::keepsRecord_data() { addTableOfFormats(); }

void TestMetadata::keepsRecord()
{
    QFETCH(QString, source);
    QFETCH(QString, extension);
    QFETCH(bool, keepsComment);
    sourceWithRecord(source);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(process(source, extension), PhotoResult::Saved);
    const QString output = QDir(results).filePath(outputFileName(source, extension));

    const Listing listing = listingOf(output);
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Make")), QStringLiteral("Minolta"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Model")), QStringLiteral("DiMAGE A2"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Artist")), QStringLiteral("Jane Doe"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Copyright")), QStringLiteral("(c) 2024 Jane Doe"));
    QCOMPARE(
        listing.value(QStringLiteral("Exif.Photo.DateTimeOriginal")), QStringLiteral("2024:05:06 07:08:09"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Photo.ExposureTime")), QStringLiteral("1/250"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Photo.LensModel")), QStringLiteral("FE 35mm F1.8"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Minolta.Quality")), QStringLiteral("2"));
    QCOMPARE(listing.value(QStringLiteral("Iptc.Application2.Keywords")), QStringLiteral("lake"));
    QCOMPARE(listing.value(QStringLiteral("Iptc.Application2.Copyright")), QStringLiteral("Jane Doe"));
    QCOMPARE(listing.value(QStringLiteral("Iptc.Application2.Caption")), QStringLiteral("A lake at dawn"));
    QCOMPARE(listing.value(QStringLiteral("Xmp.dc.creator")), QStringLiteral("Jane Doe"));
    QCOMPARE(listing.value(QStringLiteral("Xmp.xmp.Rating")), QStringLiteral("4"));
    QCOMPARE(listing.comment, keepsComment ? QStringLiteral("Taken from the jetty") : QString());

    // The picture itself is what it was.
    const QImage result = readImage(output);
    QCOMPARE(result.size(), photoSize);
    QVERIFY(isCloseColor(result.pixel(10, 10), qRgb(255, 0, 0), 24));
    QVERIFY(isCloseColor(result.pixel(50, 30), qRgb(255, 255, 0), 24));
}

void TestMetadata::removesPicturesAndPosition_data() { addTableOfFormats(); }

void TestMetadata::removesPicturesAndPosition()
{
    QFETCH(QString, source);
    QFETCH(QString, extension);
    const QString sourcePath = sourceWithRecord(source);
    if (QTest::currentTestFailed())
        return;
    const Listing before = listingOf(sourcePath);
    // The EXIF thumbnail, the maker note's preview and the XMP thumbnail.
    QCOMPARE(before.previews.size(), 3);
    QVERIFY(!before.keysStartingWith(QStringLiteral("Exif.GPSInfo.")).isEmpty());
    QVERIFY(!before.keysStartingWith(QStringLiteral("Xmp.exif.GPS")).isEmpty());
    const QStringList seenBefore = picturesIn(exiftool.tagsOf(sourcePath));
    for (const char* picture : { "IFD1:ThumbnailImage", "Minolta:PreviewImage", "XMP-xmp:ThumbnailImage" })
        QVERIFY2(seenBefore.contains(QLatin1String(picture)), picture);

    QCOMPARE(process(source, extension), PhotoResult::Saved);
    const Listing listing = listingOf(QDir(results).filePath(outputFileName(source, extension)));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Make")), QStringLiteral("Minolta"));
    QCOMPARE(listing.previews, QStringList());
    for (const QString& prefix : { QStringLiteral("Exif.Thumbnail."), QStringLiteral("Exif.GPSInfo."),
             QStringLiteral("Exif.Image.GPSTag"), QStringLiteral("Exif.Minolta.Thumbnail"),
             QStringLiteral("Xmp.exif.GPS"), QStringLiteral("Xmp.xmp.Thumbnails") })
        QCOMPARE(listing.keysStartingWith(prefix), QStringList());
}

void TestMetadata::removesPreviewOnlyMakerNote_data()
{
    QTest::addColumn<QString>("extension");
    for (const char* extension : { ".jpg", ".png", ".tiff" })
        QTest::newRow(extension) << QString::fromLatin1(extension);
}

// Once the preview's tags are removed from a maker note that holds nothing else, exiv2 would write
// the note's bytes as they came, preview and all: the note goes whole.
void TestMetadata::removesPreviewOnlyMakerNote()
{
    QFETCH(QString, extension);
    const QString name = QStringLiteral("preview-only.jpg");
    saveFixture(quadrants(), QDir(sources).filePath(name));
    writeCameraRecord(QDir(sources).filePath(name), 1, false);
    QVERIFY(
        !listingOf(QDir(sources).filePath(name)).keysStartingWith(QStringLiteral("Exif.Minolta.")).isEmpty());
    QCOMPARE(process(name, extension), PhotoResult::Saved);

    const Listing listing = listingOf(QDir(results).filePath(outputFileName(name, extension)));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Make")), QStringLiteral("Minolta"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Artist")), QStringLiteral("Jane Doe"));
    for (const QString& prefix : { QStringLiteral("Exif.Minolta."), QStringLiteral("Exif.MakerNote."),
             QStringLiteral("Exif.Photo.MakerNote") })
        QCOMPARE(listing.keysStartingWith(prefix), QStringList());
}

void TestMetadata::removesPhotoshopThumbnail_data()
{
    QTest::addColumn<QString>("extension");
    QTest::newRow("JPEG") << QStringLiteral(".jpg");
    QTest::newRow("TIFF") << QStringLiteral(".tiff");
}

// Of Photoshop's block only the IPTC data is carried: its thumbnail shows the unwatermarked photo.
void TestMetadata::removesPhotoshopThumbnail()
{
    QFETCH(QString, extension);
    // Noise, so that its coded data, unlike its tables, appears nowhere else.
    const QByteArray thumbnail = jpegWrittenByQt(noiseImage(16, 12), 90);
    const QString name = QStringLiteral("photoshop.jpg");
    {
        QFile file(QDir(sources).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpegWithPhotoshopThumbnail(thumbnail));
    }
    QCOMPARE(listingOf(QDir(sources).filePath(name)).value(QStringLiteral("Iptc.Application2.Keywords")),
        QStringLiteral("lake"));
    QCOMPARE(process(name, extension), PhotoResult::Saved);
    const QString output = QDir(results).filePath(outputFileName(name, extension));

    QCOMPARE(listingOf(output).value(QStringLiteral("Iptc.Application2.Keywords")), QStringLiteral("lake"));
    const QByteArray written = fileContents(output);
    QVERIFY(!written.contains(QByteArray("8BIM\x04\x0c", 6)));
    QVERIFY(!written.contains(thumbnail.right(66).left(64)));
}

void TestMetadata::uprightOrientation_data()
{
    QTest::addColumn<int>("orientation");
    const char* const names[] = { "top-left", "top-right", "bottom-right", "bottom-left", "left-top",
        "right-top", "right-bottom", "left-bottom" };
    for (int orientation = 1; orientation <= 8; ++orientation)
        QTest::addRow("%d %s", orientation, names[orientation - 1]) << orientation;
}

void TestMetadata::uprightOrientation()
{
    QFETCH(int, orientation);
    const QString name = QStringLiteral("turned-%1.jpg").arg(orientation);
    sourceWithRecord(name, orientation);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(process(name, QStringLiteral(".jpg")), PhotoResult::Saved);
    const QString output = QDir(results).filePath(name);

    const Listing listing = listingOf(output);
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Orientation")), QStringLiteral("1"));
    QCOMPARE(listing.value(QStringLiteral("Xmp.tiff.Orientation")), QStringLiteral("1"));
    // Read as it is stored, without applying any tag: the pixels themselves are upright.
    QImageReader reader(output);
    reader.setAutoTransform(false);
    const QImage stored = reader.read();
    QCOMPARE(stored.size(), photoSize);
    const struct {
        QPoint point;
        QRgb colour;
    } corners[] = { { { 10, 10 }, qRgb(255, 0, 0) }, { { 50, 10 }, qRgb(0, 255, 0) },
        { { 10, 30 }, qRgb(0, 0, 255) }, { { 50, 30 }, qRgb(255, 255, 0) } };
    for (const auto& corner : corners)
        QVERIFY2(isCloseColor(stored.pixel(corner.point), corner.colour, 24),
            qPrintable(QStringLiteral("at %1,%2").arg(corner.point.x()).arg(corner.point.y())));
}

void TestMetadata::pixelDimensions_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<ResizeSettings>("resize");
    QTest::addColumn<QSize>("expectedSize");
    QTest::newRow("as it is, to JPEG") << QStringLiteral(".jpg") << 1 << ResizeSettings() << photoSize;
    QTest::newRow("exact size, to JPEG")
        << QStringLiteral(".jpg") << 1 << ResizeSettings { true, false, 33, 17 } << QSize(33, 17);
    QTest::newRow("keeping the aspect, to PNG")
        << QStringLiteral(".png") << 1 << ResizeSettings { true, true, 30, -1 } << QSize(30, 20);
    QTest::newRow("turned, to TIFF") << QStringLiteral(".tiff") << 6 << ResizeSettings() << QSize(40, 60);
    QTest::newRow("turned and resized, to JPEG")
        << QStringLiteral(".jpeg") << 8 << ResizeSettings { true, true, -1, 30 } << QSize(20, 30);
    // Decoded at a quarter of its size, it records the result's size, not the decoded one.
    QTest::newRow("decoded at a quarter, resized, to JPEG")
        << QStringLiteral(".jpg") << 1 << ResizeSettings { true, true, 12, -1 } << QSize(12, 8);
}

void TestMetadata::pixelDimensions()
{
    QFETCH(QString, extension);
    QFETCH(int, orientation);
    QFETCH(ResizeSettings, resize);
    QFETCH(QSize, expectedSize);
    // Stored turned, the photo reads upright as 40x60.
    const QImage upright = orientation == 1 ? quadrants() : quadrants().transformed(QTransform().rotate(90));
    const QString name = QStringLiteral("sized.jpg");
    sourceWithRecord(name, orientation, upright);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(process(name, extension, resize), PhotoResult::Saved);
    const QString output = QDir(results).filePath(outputFileName(name, extension));

    QCOMPARE(QImageReader(output).size(), expectedSize);
    const Listing listing = listingOf(output);
    QCOMPARE(
        listing.value(QStringLiteral("Exif.Photo.PixelXDimension")), QString::number(expectedSize.width()));
    QCOMPARE(
        listing.value(QStringLiteral("Exif.Photo.PixelYDimension")), QString::number(expectedSize.height()));
    QCOMPARE(
        listing.value(QStringLiteral("Xmp.exif.PixelXDimension")), QString::number(expectedSize.width()));
    QCOMPARE(
        listing.value(QStringLiteral("Xmp.exif.PixelYDimension")), QString::number(expectedSize.height()));
}

void TestMetadata::formatsWithoutMetadata_data()
{
    QTest::addColumn<QString>("extension");
    for (const char* extension : { ".bmp", ".ppm", ".xbm", ".xpm" })
        QTest::newRow(extension) << QString::fromLatin1(extension);
}

// Formats that hold no metadata are written exactly as when metadata is not kept at all.
void TestMetadata::formatsWithoutMetadata()
{
    QFETCH(QString, extension);
    const QString name = QStringLiteral("plain-format.jpg");
    sourceWithRecord(name);
    if (QTest::currentTestFailed())
        return;
    const QString output = QDir(results).filePath(outputFileName(name, extension));
    QCOMPARE(process(name, extension, ResizeSettings(), false), PhotoResult::Saved);
    const QByteArray withoutMetadata = fileContents(output);
    QCOMPARE(process(name, extension), PhotoResult::Saved);
    QCOMPARE(fileContents(output), withoutMetadata);
}

void TestMetadata::sourcesWithoutMetadata_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("hasRecord");
    QTest::newRow("bare JPEG to JPEG") << QStringLiteral("bare.jpg") << QStringLiteral(".jpg") << false;
    QTest::newRow("bare PNG to PNG") << QStringLiteral("bare.png") << QStringLiteral(".png") << false;
    QTest::newRow("bare TIFF to TIFF") << QStringLiteral("bare.tiff") << QStringLiteral(".tiff") << false;
    QTest::newRow("BMP to JPEG") << QStringLiteral("other.bmp") << QStringLiteral(".jpg") << false;
    QTest::newRow("camera JPEG, metadata not kept")
        << QStringLiteral("kept-not.jpg") << QStringLiteral(".jpg") << true;
    // Qt reads a PNG's metadata chunks as texts, which its writers would copy.
    QTest::newRow("camera PNG to PNG, metadata not kept")
        << QStringLiteral("kept-not.png") << QStringLiteral(".png") << true;
    QTest::newRow("camera PNG to JPEG, metadata not kept")
        << QStringLiteral("kept-not.png") << QStringLiteral(".jpg") << true;
}

// A source with nothing to keep, or of a kind not read, gives byte for byte the result of a run
// that keeps no metadata, and that result holds none, whatever its source held.
void TestMetadata::sourcesWithoutMetadata()
{
    QFETCH(QString, source);
    QFETCH(QString, extension);
    QFETCH(bool, hasRecord);
    if (hasRecord) {
        sourceWithRecord(source);
        if (QTest::currentTestFailed())
            return;
    } else {
        saveFixture(quadrants(), QDir(sources).filePath(source));
    }
    const QString output = QDir(results).filePath(outputFileName(source, extension));
    QCOMPARE(process(source, extension, ResizeSettings(), false), PhotoResult::Saved);
    const QByteArray withoutMetadata = fileContents(output);
    // A TIFF lays out its pixels in tags that exiv2 lists too; nothing else may be there.
    const Listing listing = listingOf(output);
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Make")), QString());
    for (const QString& prefix : { QStringLiteral("Exif.Photo."), QStringLiteral("Exif.GPSInfo."),
             QStringLiteral("Exif.Thumbnail."), QStringLiteral("Iptc."), QStringLiteral("Xmp.") })
        QCOMPARE(listing.keysStartingWith(prefix), QStringList());
    QCOMPARE(listing.previews, QStringList());
    QCOMPARE(listing.comment, QString());
    QVERIFY2(!fileContents(output).contains("Raw profile type"), "a copy of the source's metadata");
    QVERIFY2(!fileContents(output).contains("Taken from the jetty"), "a copy of the source's comment");
    if (hasRecord)
        return;
    QCOMPARE(process(source, extension), PhotoResult::Saved);
    QCOMPARE(fileContents(output), withoutMetadata);
}

void TestMetadata::keepsColourProfile_data()
{
    QTest::addColumn<QString>("extension");
    QTest::newRow("JPEG") << QStringLiteral(".jpg");
    QTest::newRow("PNG") << QStringLiteral(".png");
    QTest::newRow("TIFF") << QStringLiteral(".tiff");
}

void TestMetadata::keepsColourProfile()
{
    QFETCH(QString, extension);
    const QString name = QStringLiteral("wide-gamut.jpg");
    QImage photo = quadrants();
    photo.setColorSpace(QColorSpace::DisplayP3);
    saveFixture(photo, QDir(sources).filePath(name));
    writeCameraRecord(QDir(sources).filePath(name));
    QCOMPARE(process(name, extension), PhotoResult::Saved);
    const QString output = QDir(results).filePath(outputFileName(name, extension));

    QCOMPARE(listingOf(output).value(QStringLiteral("Exif.Image.Make")), QStringLiteral("Minolta"));
    QCOMPARE(readImage(output).colorSpace(), QColorSpace(QColorSpace::DisplayP3));
}

void TestMetadata::damagedExif_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("isRefused");
    // Big-endian TIFF structures, as in the bad-input corpus.
    QTest::newRow("entries past the end")
        << QByteArray::fromHex("4d4d002a000000080002010f000200000006") << false;
    QTest::newRow("offsets out of range") << QByteArray::fromHex("4d4d002a000000080002010f0002000000"
                                                                 "64fffff00087690004000000017ffffff000000000")
                                          << false;
    QTest::newRow("directories in a loop") << QByteArray::fromHex("4d4d002a000000080002010f0002000000"
                                                                  "0443616e00876900040000000100000008000000"
                                                                  "08")
                                           << false;
    QTest::newRow("absurd counts") << QByteArray::fromHex("4d4d002a000000080002010f00027fffffff0000001a013200"
                                                          "02ffffffff0000001a00000000")
                                   << false;
    QTest::newRow("no first directory") << QByteArray::fromHex("4d4d002afffffff0") << true;
}

// Damaged EXIF never costs the photo: its result is written, with what exiv2 could read of the
// record or, when it refuses the block, with none and one warning naming the file.
void TestMetadata::damagedExif()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, isRefused);
    const QString name = QStringLiteral("damaged.jpg");
    const QString sourcePath = QDir(sources).filePath(name);
    {
        QFile file(sourcePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpegWithExifBlock(block));
    }
    const QString output = QDir(results).filePath(QStringLiteral("damaged.png"));
    QCOMPARE(process(name, QStringLiteral(".png"), ResizeSettings(), false), PhotoResult::Saved);
    const QByteArray withoutMetadata = fileContents(output);
    if (isRefused)
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^The metadata of '") + QRegularExpression::escape(sourcePath)
                + QStringLiteral("' could not be kept.*")));
    QCOMPARE(process(name, QStringLiteral(".png")), PhotoResult::Saved);

    const QImage result = readImage(output);
    QCOMPARE(result.size(), photoSize);
    QVERIFY(isCloseColor(result.pixel(50, 30), qRgb(255, 255, 0), 24));
    if (isRefused)
        QCOMPARE(fileContents(output), withoutMetadata);
}

void TestMetadata::unreadableXmpIsNamed_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::newRow("not XML") << QByteArray("<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF");
    QTest::newRow("an undeclared prefix") << QByteArray(
        "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
        "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>"
        "<rdf:Description rdf:about=''><dc:title>Harbour</dc:title></rdf:Description></rdf:RDF></x:xmpmeta>");
}

// An XMP packet that cannot be read is named on the photo's line, and the rest of its record is
// carried.
void TestMetadata::unreadableXmpIsNamed()
{
    QFETCH(QByteArray, packet);
    const QString name = QStringLiteral("xmp.jpg");
    const QString sourcePath = QDir(sources).filePath(name);
    const QByteArray segment = QByteArray("http://ns.adobe.com/xap/1.0/", 29) + packet;
    const int length = int(segment.size()) + 2;
    {
        QFile file(sourcePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(jpegWrittenByQt(quadrants(), 90));
    }
    {
        Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(sourcePath).toStdString());
        image->readMetadata();
        image->exifData()["Exif.Image.Artist"] = std::string("Ana Ruiz");
        image->writeMetadata();
    }
    // exiv2 writes no packet its toolkit cannot read, so the segment goes in by hand.
    const QByteArray tagged = fileContents(sourcePath);
    {
        QFile file(sourcePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tagged.left(2) + QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff)
            + segment + tagged.mid(2));
    }
    QVERIFY(fileContents(sourcePath).contains(packet));
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(QStringLiteral("^The result of '") + QRegularExpression::escape(sourcePath)
            + QStringLiteral("' keeps its metadata, but its XMP could not be carried.*")));
    QCOMPARE(process(name, QStringLiteral(".jpg")), PhotoResult::Saved);
    const QString output = QDir(results).filePath(name);
    QCOMPARE(valueIn(output, QStringLiteral("Exif.Image.Artist")), QByteArray("Ana Ruiz", 9));
    QVERIFY(!fileContents(output).contains("xmpmeta"));
}

void TestMetadata::removesHiddenPicture_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Exiv2::TypeId>("type");
    QTest::addColumn<QByteArray>("value");
    // The tag under which exiftool shows the source's hidden picture, where it finds it.
    QTest::addColumn<QString>("seenByExiftool");
    QTest::addColumn<bool>("isRemoved");

    const QByteArray jpeg = jpegWrittenByQt(quadrants(), 90);
    const QString makerNote = QStringLiteral("Exif.Photo.MakerNote");
    const QByteArray makerNoteHeader("LAKESIDE\0\x01\0\0", 12);
    for (const char* source : { "photo.jpg", "photo.png", "photo.tiff", "png-named.jpg" }) {
        for (const char* extension : { ".jpg", ".jpeg", ".png", ".tiff" })
            QTest::addRow("maker note is a JPEG, %s to %s", source, extension)
                << QString::fromLatin1(source) << QString::fromLatin1(extension) << makerNote
                << Exiv2::undefined << jpeg << QStringLiteral("File:PreviewImage") << true;
    }
    QTest::newRow("JPEG after the maker note's header")
        << QStringLiteral("photo.jpg") << QStringLiteral(".jpg") << makerNote << Exiv2::undefined
        << makerNoteHeader + jpeg << QString() << true;
    QTest::newRow("PNG in the maker note")
        << QStringLiteral("photo.png") << QStringLiteral(".png") << makerNote << Exiv2::undefined
        << makerNoteHeader + writtenByQt(quadrants(), "png") << QString() << true;
    QTest::newRow("TIFF in the maker note")
        << QStringLiteral("photo.tiff") << QStringLiteral(".tiff") << makerNote << Exiv2::undefined
        << makerNoteHeader + writtenByQt(quadrants(), "tiff") << QString() << true;
    // A DNG converter keeps the original maker note in its private data, after its own header.
    const QByteArray original = "MM" + bigEndian(0x1234, 4) + jpeg;
    QTest::newRow("JPEG in a DNG converter's copy of the maker note")
        << QStringLiteral("photo.tiff") << QStringLiteral(".jpg")
        << QStringLiteral("Exif.Image.DNGPrivateData") << Exiv2::undefined
        << QByteArray("Adobe\0MakN", 10) + bigEndian(quint32(original.size()), 4) + original << QString()
        << true;
    QTest::newRow("JPEG as IPTC's preview data")
        << QStringLiteral("photo.jpg") << QStringLiteral(".tiff")
        << QStringLiteral("Iptc.Application2.Preview") << Exiv2::undefined << jpeg
        << QStringLiteral("IPTC:ObjectPreviewData") << true;
    // A phone's portrait mode keeps the photo before its background was blurred, and a depth map.
    QTest::newRow("base64 JPEG in XMP")
        << QStringLiteral("photo.png") << QStringLiteral(".jpg") << QStringLiteral("Xmp.GImage.Data")
        << Exiv2::xmpText << jpeg.toBase64() << QStringLiteral("XMP-GImage:ImageData") << true;
    QTest::newRow("base64 PNG in XMP, in lines")
        << QStringLiteral("photo.jpg") << QStringLiteral(".png") << QStringLiteral("Xmp.GDepth.Data")
        << Exiv2::xmpText << base64InLines(writtenByQt(filledImage(30, 20, Qt::gray), "png"))
        << QStringLiteral("XMP-GDepth:DepthImage") << true;
    // Base64 pictures in EXIF and IPTC texts, after words that are long runs of its alphabet too.
    QTest::newRow("base64 JPEG in the EXIF description")
        << QStringLiteral("photo.jpg") << QStringLiteral(".jpg")
        << QStringLiteral("Exif.Image.ImageDescription") << Exiv2::asciiString << jpeg.toBase64()
        << QStringLiteral("IFD0:ImageDescription") << true;
    QTest::newRow("base64 PNG in the EXIF user comment, in lines")
        << QStringLiteral("photo.tiff") << QStringLiteral(".png") << QStringLiteral("Exif.Photo.UserComment")
        << Exiv2::comment << QByteArray("ASCII\0\0\0", 8) + base64InLines(writtenByQt(quadrants(), "png"))
        << QStringLiteral("ExifIFD:UserComment") << true;
    QTest::newRow("base64 JPEG in the IPTC caption, after long words")
        << QStringLiteral("photo.png") << QStringLiteral(".tiff")
        << QStringLiteral("Iptc.Application2.Caption") << Exiv2::string
        << "Exported by LakesideStudio2024 from xmp.did:0180117407206811822AB1A9A1A5F4C2: " + jpeg.toBase64()
        << QStringLiteral("IPTC:Caption-Abstract") << true;
    // Numbers whose bytes in the file, little-endian, are those of a picture; read big-endian, their
    // bytes are swapped and show none.
    QByteArray evenJpeg = jpeg;
    evenJpeg.append(QByteArray((4 - evenJpeg.size() % 4) % 4, '\0'));
    QTest::newRow("JPEG as an EXIF array of SHORT numbers")
        << QStringLiteral("photo.tiff") << QStringLiteral(".jpg")
        << QStringLiteral("Exif.Photo.ISOSpeedRatings") << Exiv2::unsignedShort << evenJpeg << QString()
        << true;
    QTest::newRow("JPEG as an EXIF array of LONG numbers")
        << QStringLiteral("photo.jpg") << QStringLiteral(".png") << QStringLiteral("Exif.Image.0xc7f0")
        << Exiv2::unsignedLong << evenJpeg << QString() << true;
    QTest::newRow("big-endian TIFF in the maker note")
        << QStringLiteral("photo.jpg") << QStringLiteral(".tiff") << makerNote << Exiv2::undefined
        << makerNoteHeader + bigEndianTiff(30, 20) << QString() << true;
    QByteArray counts;
    for (int count = 0; count < 256; ++count)
        counts.append(char(count));
    QTest::newRow("maker note without a picture")
        << QStringLiteral("photo.jpg") << QStringLiteral(".jpg") << makerNote << Exiv2::undefined
        << makerNoteHeader + counts << QString() << false;
}

// A picture of the photo that exiv2 sees only as a value's bytes is removed with the value, a
// maker note that exiv2 cannot take apart as a whole; the camera's, author's and rights values
// stay, and so does a maker note without a picture.
void TestMetadata::removesHiddenPicture()
{
    QFETCH(QString, source);
    QFETCH(QString, extension);
    QFETCH(QString, key);
    QFETCH(Exiv2::TypeId, type);
    QFETCH(QByteArray, value);
    QFETCH(QString, seenByExiftool);
    QFETCH(bool, isRemoved);
    const QString sourcePath = QDir(sources).filePath(source);
    QFile::remove(sourcePath);
    QVERIFY(QImageWriter(sourcePath, source.startsWith(QLatin1String("png-named")) ? "png" : QByteArray())
                .write(quadrants()));
    writeRecordWithValue(sourcePath, key, type, value);
    QCOMPARE(valueIn(sourcePath, key), value);
    if (!seenByExiftool.isEmpty())
        QVERIFY2(
            picturesIn(exiftool.tagsOf(sourcePath)).contains(seenByExiftool), qPrintable(seenByExiftool));

    QCOMPARE(process(source, extension), PhotoResult::Saved);
    const QString output = QDir(results).filePath(outputFileName(source, extension));
    QCOMPARE(valueIn(output, key), isRemoved ? QByteArray() : value);
    const QJsonObject tags = exiftool.tagsOf(output);
    const auto text
        = [&tags](const char* tag) { return tags.value(QLatin1String(tag)).toVariant().toString(); };
    QCOMPARE(text("IFD0:Make"), QStringLiteral("Lakeside Optics"));
    QCOMPARE(text("IFD0:Model"), QStringLiteral("LC-320"));
    QCOMPARE(text("IFD0:Artist"), QStringLiteral("Jane Doe"));
    QCOMPARE(text("IFD0:Copyright"), QStringLiteral("(c) 2024 Jane Doe"));
    QCOMPARE(text("ExifIFD:DateTimeOriginal"), QStringLiteral("2024:05:06 07:08:09"));
    QCOMPARE(text("IPTC:By-line"), QStringLiteral("Jane Doe"));
    QCOMPARE(text("IPTC:CopyrightNotice"), QStringLiteral("Jane Doe"));
    QCOMPARE(text("XMP-dc:Creator"), QStringLiteral("Jane Doe"));
    QCOMPARE(text("XMP-dc:Rights"), QStringLiteral("(c) 2024 Jane Doe"));
}

void TestMetadata::newFormatsCarryRecord_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<HeifExifHeader>("exifHeader");
    const HeifExifHeader offsetOnly = HeifExifHeader::OffsetOnly;
    QTest::newRow("HEIC to JPEG") << QStringLiteral("phone.heic") << QStringLiteral(".jpg") << offsetOnly;
    QTest::newRow("AVIF to JPEG") << QStringLiteral("phone.avif") << QStringLiteral(".jpg") << offsetOnly;
    QTest::newRow("HEIC to WebP") << QStringLiteral("phone.heic") << QStringLiteral(".webp") << offsetOnly;
    QTest::newRow("AVIF to AVIF") << QStringLiteral("phone.avif") << QStringLiteral(".avif") << offsetOnly;
    QTest::newRow("iPhone HEIC to JPEG")
        << QStringLiteral("iphone.heic") << QStringLiteral(".jpg") << HeifExifHeader::AppleExifHeader;
    QTest::newRow("iPhone HEIC to AVIF")
        << QStringLiteral("iphone.heic") << QStringLiteral(".avif") << HeifExifHeader::AppleExifHeader;
    QTest::newRow("JPEG to WebP") << QStringLiteral("camera.jpg") << QStringLiteral(".webp") << offsetOnly;
    QTest::newRow("JPEG to AVIF") << QStringLiteral("camera.jpg") << QStringLiteral(".avif") << offsetOnly;
}

// Photos from phones and photos for the web keep the camera's record under the same rules as the
// others: orientation upright, the result's own size, no thumbnail, no preview, no position. Read
// back by exiv2 and by exiftool.
void TestMetadata::newFormatsCarryRecord()
{
    QFETCH(QString, source);
    QFETCH(QString, extension);
    QFETCH(HeifExifHeader, exifHeader);
    const int orientation = 6;
    const QString sourcePath = source.endsWith(QLatin1String(".heic"))
        ? heifSourceWithRecord(source, HeifCodec::Hevc, orientation, exifHeader)
        : source.endsWith(QLatin1String(".avif"))
        ? heifSourceWithRecord(source, HeifCodec::Av1, orientation, exifHeader)
        : sourceWithRecord(source, orientation);
    if (QTest::currentTestFailed())
        return;
    if (exifHeader == HeifExifHeader::AppleExifHeader)
        QVERIFY(fileContents(sourcePath).contains(bigEndian(6, 4) + QByteArray("Exif\0\0MM\0*", 10)));
    const QJsonObject before = exiftoolTags(sourcePath);
    QVERIFY(before.contains(QStringLiteral("ThumbnailImage")));
    QVERIFY(before.contains(QStringLiteral("GPSLatitude")));
    QCOMPARE(before.value(QStringLiteral("Orientation")).toInt(), orientation);

    QCOMPARE(process(source, extension, ResizeSettings { true, true, 30, -1 }), PhotoResult::Saved);
    const QString output = QDir(results).filePath(outputFileName(source, extension));

    const Listing listing = listingOf(output);
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Make")), QStringLiteral("Minolta"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Model")), QStringLiteral("DiMAGE A2"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Artist")), QStringLiteral("Jane Doe"));
    QCOMPARE(
        listing.value(QStringLiteral("Exif.Photo.DateTimeOriginal")), QStringLiteral("2024:05:06 07:08:09"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Photo.LensModel")), QStringLiteral("FE 35mm F1.8"));
    QCOMPARE(listing.value(QStringLiteral("Xmp.dc.creator")), QStringLiteral("Jane Doe"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Image.Orientation")), QStringLiteral("1"));
    QCOMPARE(listing.value(QStringLiteral("Xmp.tiff.Orientation")), QStringLiteral("1"));
    QCOMPARE(listing.value(QStringLiteral("Exif.Photo.PixelXDimension")), QStringLiteral("30"));
    QCOMPARE(listing.value(QStringLiteral("Xmp.exif.PixelYDimension")), QStringLiteral("20"));
    QCOMPARE(listing.previews, QStringList());
    for (const QString& prefix : { QStringLiteral("Exif.Thumbnail."), QStringLiteral("Exif.GPSInfo."),
             QStringLiteral("Exif.Image.GPSTag"), QStringLiteral("Exif.Minolta.Thumbnail"),
             QStringLiteral("Xmp.exif.GPS"), QStringLiteral("Xmp.xmp.Thumbnails") })
        QCOMPARE(listing.keysStartingWith(prefix), QStringList());

    const QJsonObject after = exiftoolTags(output);
    QCOMPARE(after.value(QStringLiteral("Make")).toString(), QStringLiteral("Minolta"));
    QCOMPARE(
        after.value(QStringLiteral("DateTimeOriginal")).toString(), QStringLiteral("2024:05:06 07:08:09"));
    QCOMPARE(after.value(QStringLiteral("Creator")).toString(), QStringLiteral("Jane Doe"));
    QCOMPARE(after.value(QStringLiteral("Orientation")).toInt(), 1);
    for (const char* absent : { "ThumbnailImage", "PreviewImage", "GPSLatitude", "GPSPosition" })
        QVERIFY2(!after.contains(QLatin1String(absent)), absent);

    // Upright: the quadrants where the photo's owner sees them.
    const QImage result = readImage(output);
    QCOMPARE(result.size(), QSize(30, 20));
    const struct {
        QPoint point;
        QRgb colour;
    } corners[] = { { { 5, 5 }, qRgb(255, 0, 0) }, { { 25, 5 }, qRgb(0, 255, 0) },
        { { 5, 15 }, qRgb(0, 0, 255) }, { { 25, 15 }, qRgb(255, 255, 0) } };
    for (const auto& corner : corners)
        QVERIFY2(isCloseColor(result.pixel(corner.point), corner.colour, 40),
            qPrintable(QStringLiteral("at %1,%2").arg(corner.point.x()).arg(corner.point.y())));
}

QTEST_MAIN(TestMetadata)
#include "tst_metadata.moc"

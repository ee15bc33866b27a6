// Reading a source's EXIF, IPTC, XMP and comment with exiv2, cleaning them, and writing them into
// an encoded result or into the blocks an encoder writes itself.
#include "photometadata.h"
#include "embeddedpictures.h"
#include "heifdecoder.h"
#include "metadatalibrary.h"
#include "parsedmetadata.h"
#include "xmprepair.h"

#include <QColorSpace>
#include <QFile>

#include <exiv2/basicio.hpp>
#include <exiv2/error.hpp>
#include <exiv2/exif.hpp>
#include <exiv2/image.hpp>
#include <exiv2/iptc.hpp>
#include <exiv2/jpgimage.hpp>
#include <exiv2/pngimage.hpp>
#include <exiv2/preview.hpp>
#include <exiv2/tiffimage.hpp>
#include <exiv2/webpimage.hpp>
#include <exiv2/xmp_exiv2.hpp>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// exiv2 0.27 hands images and their input over only in std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

using Metadata = ParsedMetadata;

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

Exiv2::BasicIo::AutoPtr memoryOf(const QByteArray& bytes)
{
    return Exiv2::BasicIo::AutoPtr(
        new Exiv2::MemIo(reinterpret_cast<const Exiv2::byte*>(bytes.constData()), long(bytes.size())));
}

// Only these four parsers of exiv2 are ever reached: the kind is told from the content, and the
// image class is chosen here rather than by exiv2's factory, which knows many more containers.
Exiv2::Image::AutoPtr sourceImageOf(Exiv2::BasicIo::AutoPtr io)
{
    if (io->open() != 0)
        throw std::runtime_error("cannot open the file");
    const bool isJpeg = Exiv2::isJpegType(*io, false);
    const bool isPng = !isJpeg && Exiv2::isPngType(*io, false);
    const bool isTiff = !isJpeg && !isPng && Exiv2::isTiffType(*io, false);
    const bool isWebP = !isJpeg && !isPng && !isTiff && Exiv2::isWebPType(*io, false);
    io->close();
    if (isJpeg)
        return Exiv2::Image::AutoPtr(new Exiv2::JpegImage(io, false));
    if (isPng)
        return Exiv2::Image::AutoPtr(new Exiv2::PngImage(io, false));
    if (isTiff)
        return Exiv2::Image::AutoPtr(new Exiv2::TiffImage(io, false));
    if (isWebP)
        return Exiv2::Image::AutoPtr(new Exiv2::WebPImage(io));
    return Exiv2::Image::AutoPtr();
}

Exiv2::Image::AutoPtr resultImageOf(const QByteArray& format, Exiv2::BasicIo::AutoPtr io)
{
    if (format == "jpg" || format == "jpeg")
        return Exiv2::Image::AutoPtr(new Exiv2::JpegImage(io, false));
    if (format == "png")
        return Exiv2::Image::AutoPtr(new Exiv2::PngImage(io, false));
    if (format == "webp")
        return Exiv2::Image::AutoPtr(new Exiv2::WebPImage(io));
    return Exiv2::Image::AutoPtr(new Exiv2::TiffImage(io, false));
}

bool canWrite(const Exiv2::Image& image, Exiv2::MetadataId kind)
{
    return (image.checkMode(kind) & Exiv2::amWrite) != 0;
}

// The packet parsed, with the XMP toolkit held; a packet that gives a property twice, which the
// toolkit refuses whole, is parsed again with each property once. One that cannot be parsed even
// so is marked, so that its loss is told.
void decodeXmp(Metadata& metadata, const std::string& packet)
{
    const auto lock = xmpToolkitLock();
    if (packet.empty() || Exiv2::XmpParser::decode(metadata.xmp, packet) == 0)
        return;
    const std::string repaired = xmpPacketWithoutRepeats(packet);
    if (!repaired.empty() && Exiv2::XmpParser::decode(metadata.xmp, repaired) == 0)
        return;
    metadata.xmp.clear();
    metadata.isXmpUnreadable = true;
}

// Maker notes can hold thousands of tags, so the metadata is moved, never copied, on its way.
Metadata metadataOf(Exiv2::Image& image)
{
    {
        const auto lock = xmpToolkitLock();
        image.readMetadata();
    }
    Metadata metadata { std::move(image.exifData()), std::move(image.iptcData()), std::move(image.xmpData()),
        image.comment() };
    if (metadata.xmp.empty())
        decodeXmp(metadata, image.xmpPacket());
    return metadata;
}

// exiv2 0.27 parses HEIF only as far as it was built to, so libheif finds the EXIF and XMP
// blocks of the primary image and exiv2 parses the blocks alone.
Metadata metadataOfHeif(const QByteArray& file)
{
    const HeifMetadataBlocks blocks = heifMetadataBlocks(file);
    Metadata metadata;
    if (!blocks.exif.isEmpty()
        && Exiv2::ExifParser::decode(metadata.exif,
               reinterpret_cast<const Exiv2::byte*>(blocks.exif.constData()), uint32_t(blocks.exif.size()))
            == Exiv2::invalidByteOrder)
        throw std::runtime_error("the EXIF block is damaged");
    decodeXmp(metadata, blocks.xmp.toStdString());
    return metadata;
}

// The XMP toolkit writes each namespace with the prefix of the packet it read last, so the
// source's packet is read again just before its result's is written, with the toolkit held
// throughout: each result then has its source's prefixes, whatever the other threads read.
std::unique_lock<std::recursive_mutex> xmpToolkitWithPrefixesOf(const Exiv2::XmpData& source)
{
    auto lock = xmpToolkitLock();
    Exiv2::XmpData prefixes;
    if (!source.xmpPacket().empty())
        Exiv2::XmpParser::decode(prefixes, source.xmpPacket());
    return lock;
}

// The metadata of a HEIF file, read where the file lies in memory; false for any other file.
bool readHeifMetadata(Exiv2::BasicIo& io, Metadata& metadata)
{
    if (io.open() != 0)
        throw std::runtime_error("cannot open the file");
    QByteArray firstBytes(64, Qt::Uninitialized);
    firstBytes.resize(
        qsizetype(io.read(reinterpret_cast<Exiv2::byte*>(firstBytes.data()), long(firstBytes.size()))));
    const bool isHeif = isHeifContent(firstBytes);
    if (isHeif) {
        const long size = io.size();
        const QByteArray file
            = QByteArray::fromRawData(reinterpret_cast<const char*>(io.mmap()), qsizetype(size));
        try {
            metadata = metadataOfHeif(file);
        } catch (...) {
            io.munmap();
            throw;
        }
        io.munmap();
    }
    io.close();
    return isHeif;
}

// The source's metadata: through exiv2 for JPEG, PNG, TIFF and WebP files, with libheif's help for
// HEIF files. False for any other file.
bool readSourceMetadata(Exiv2::BasicIo::AutoPtr io, Metadata& metadata)
{
    if (readHeifMetadata(*io, metadata))
        return true;
    Exiv2::Image::AutoPtr source = sourceImageOf(io);
    if (!source.get())
        return false;
    metadata = metadataOf(*source);
    return true;
}

// Groups of sub-images, thumbnails and previews, as exiv2 names them: "Thumbnail" (IFD1),
// "Image2", "SubImage1", "SubThumb1", "NikonPreview", and the multi-picture index.
bool isPictureGroup(const std::string& group)
{
    if (startsWith(group, "Thumbnail") || startsWith(group, "SubImage") || startsWith(group, "SubThumb")
        || group == "NikonPreview" || group == "MpfInfo")
        return true;
    return group.size() > 5 && startsWith(group, "Image")
        && std::isdigit(static_cast<unsigned char>(group[5]));
}

// Maker notes point to their previews with tags such as Exif.Pentax.PreviewOffset,
// Exif.Minolta.ThumbnailOffset or Exif.Olympus.ThumbnailImage.
bool isPictureTag(const std::string& tag)
{
    return contains(tag, "Preview") || contains(tag, "Thumbnail") || contains(tag, "JPEGInterchangeFormat");
}

// Tags that describe how the source file's pixels are stored, or that hold what the result keeps
// in its own way (the colour profile, the IPTC and XMP blocks, Photoshop's resources with their
// thumbnail); the result's own encoder writes what applies to it.
bool isStorageTag(const std::string& tag)
{
    static const std::set<std::string> storageTags { "NewSubfileType", "SubfileType", "ImageWidth",
        "ImageLength", "BitsPerSample", "Compression", "PhotometricInterpretation", "FillOrder",
        "StripOffsets", "SamplesPerPixel", "RowsPerStrip", "StripByteCounts", "PlanarConfiguration",
        "Predictor", "ColorMap", "TileWidth", "TileLength", "TileOffsets", "TileByteCounts", "SubIFDs",
        "ExtraSamples", "SampleFormat", "JPEGTables", "JPEGProc", "YCbCrSubSampling", "InterColorProfile",
        "IPTCNAA", "XMLPacket", "ImageResources" };
    return storageTags.count(tag) != 0;
}

enum class GroupKind {
    Image,
    PicturesOrPlaces,
    // What exiv2 took out of a maker note: its tags, and where the note was in which byte order.
    MakerNote,
    Other,
};

GroupKind kindOfGroup(const std::string& group)
{
    if (group == "Image")
        return GroupKind::Image;
    if (group == "GPSInfo" || isPictureGroup(group))
        return GroupKind::PicturesOrPlaces;
    return Exiv2::ExifTags::isMakerGroup(group) ? GroupKind::MakerNote : GroupKind::Other;
}

// Maker notes can hold thousands of tags in a few groups, so each group is looked at once.
class ExifGroups {
public:
    GroupKind kindOf(const Exiv2::Exifdatum& datum)
    {
        const auto known = groupKinds.find(datum.ifdId());
        if (known != groupKinds.end())
            return known->second;
        return groupKinds.emplace(datum.ifdId(), kindOfGroup(datum.groupName())).first->second;
    }

private:
    std::map<int, GroupKind> groupKinds;
};

// Pictures and places that their names give away.
bool dropsByName(const Exiv2::Exifdatum& datum, GroupKind group)
{
    if (group == GroupKind::PicturesOrPlaces)
        return true;
    const std::string tag = datum.tagName();
    return tag == "GPSTag" || isPictureTag(tag) || (group == GroupKind::Image && isStorageTag(tag));
}

bool dropsXmp(const Exiv2::Xmpdatum& datum)
{
    const std::string key = datum.key();
    return startsWith(key, "Xmp.xmp.Thumbnails") || startsWith(key, "Xmp.exif.GPS");
}

// Whether an EXIF or IPTC value holds a picture in the bytes exiv2 would write of it, in either
// byte order where its type has one, or in the data it points to; a text also as base64. One
// buffer serves every value.
class PictureFinder {
public:
    bool holdsPicture(const Exiv2::Metadatum& datum)
    {
        return holdsPictureInValue(datum, isText(datum.typeId()));
    }

    bool holdsPicture(const Exiv2::Exifdatum& datum)
    {
        if (holdsPictureInValue(datum, isText(datum)))
            return true;
        if (datum.sizeDataArea() <= 0)
            return false;
        const Exiv2::DataBuf area = datum.dataArea();
        return ::holdsPicture(area.pData_, std::size_t(area.size_));
    }

private:
    bool holdsPictureInValue(const Exiv2::Metadatum& datum, bool isText)
    {
        if (holdsPictureIn(datum, Exiv2::bigEndian, isText))
            return true;
        return datum.typeSize() > 1 && holdsPictureIn(datum, Exiv2::littleEndian, isText);
    }

    bool holdsPictureIn(const Exiv2::Metadatum& datum, Exiv2::ByteOrder byteOrder, bool isText)
    {
        bytes.resize(std::size_t(std::max(datum.size(), 0L)));
        const long written = bytes.empty() ? 0 : datum.copy(bytes.data(), byteOrder);
        const std::size_t size = std::size_t(std::clamp(written, 0L, long(bytes.size())));
        return isText ? textHoldsPicture(bytes.data(), size) : ::holdsPicture(bytes.data(), size);
    }

    static bool isText(Exiv2::TypeId type)
    {
        return type == Exiv2::asciiString || type == Exiv2::string || type == Exiv2::comment;
    }

    // EXIF stores its comments (the user's, the GPS method's and area's) as UNDEFINED bytes, a
    // character code and then the text, and exiv2 reads them so: their tag tells them.
    static bool isText(const Exiv2::Exifdatum& datum)
    {
        return isText(datum.typeId())
            || (datum.typeId() == Exiv2::undefined
                && Exiv2::ExifKey(datum.tag(), datum.groupName()).defaultTypeId() == Exiv2::comment);
    }

    std::vector<Exiv2::byte> bytes;
};

// Once exiv2 has taken a maker note apart it writes the note anew from what it took out, whose
// tags are looked at one by one, and the note's original bytes would only bring back what was
// removed from them, so they go. A note that exiv2 could not take apart is written as it came and
// is looked at as any other value: if it holds a picture it goes whole, since the rest of it is the
// camera's description of that picture.
void removeBytesOfMakerNoteTakenApart(Exiv2::ExifData& exif, ExifGroups& groups)
{
    // Found by its number first, since exiv2 makes each tag's key anew when asked for it.
    const auto makerNote = std::find_if(exif.begin(), exif.end(),
        [](const Exiv2::Exifdatum& datum) { return datum.tag() == 0x927c && datum.groupName() == "Photo"; });
    const bool isTakenApart = makerNote != exif.end()
        && std::any_of(exif.begin(), exif.end(), [&groups](const Exiv2::Exifdatum& datum) {
               return groups.kindOf(datum) == GroupKind::MakerNote;
           });
    if (isTakenApart)
        exif.erase(makerNote);
}

// Pictures that no name gives away: a camera may keep one in any value, which exiv2 then carries
// as plain bytes, so each value that holds one goes. Every source's metadata passes here.
void removeEmbeddedPictures(Metadata& metadata)
{
    PictureFinder finder;
    for (auto datum = metadata.exif.begin(); datum != metadata.exif.end();)
        datum = finder.holdsPicture(*datum) ? metadata.exif.erase(datum) : std::next(datum);
    for (auto datum = metadata.iptc.begin(); datum != metadata.iptc.end();)
        datum = finder.holdsPicture(*datum) ? metadata.iptc.erase(datum) : std::next(datum);
    for (auto datum = metadata.xmp.begin(); datum != metadata.xmp.end();)
        datum = textHoldsPicture(datum->toString()) ? metadata.xmp.erase(datum) : std::next(datum);
    if (textHoldsPicture(metadata.comment))
        metadata.comment.clear();
}

void removePicturesAndPlaces(Metadata& metadata)
{
    Exiv2::ExifThumb(metadata.exif).erase();
    ExifGroups groups;
    for (auto datum = metadata.exif.begin(); datum != metadata.exif.end();)
        datum = dropsByName(*datum, groups.kindOf(*datum)) ? metadata.exif.erase(datum) : std::next(datum);
    for (auto datum = metadata.xmp.begin(); datum != metadata.xmp.end();)
        datum = dropsXmp(*datum) ? metadata.xmp.erase(datum) : std::next(datum);
    removeBytesOfMakerNoteTakenApart(metadata.exif, groups);
    removeEmbeddedPictures(metadata);
}

template <typename Data, typename Key>
void replaceWherePresent(Data& data, const Key& key, const std::string& value)
{
    const auto datum = data.findKey(key);
    if (datum != data.end())
        datum->setValue(value);
}

// The pixels are already turned upright and resized, so the record says so: a viewer that turned
// them by the tag would turn them a second time.
void describeResult(Metadata& metadata, long width, long height)
{
    const std::string upright = "1";
    const std::string widthText = std::to_string(width);
    const std::string heightText = std::to_string(height);
    replaceWherePresent(metadata.exif, Exiv2::ExifKey("Exif.Image.Orientation"), upright);
    replaceWherePresent(metadata.exif, Exiv2::ExifKey("Exif.Photo.PixelXDimension"), widthText);
    replaceWherePresent(metadata.exif, Exiv2::ExifKey("Exif.Photo.PixelYDimension"), heightText);
    replaceWherePresent(metadata.xmp, Exiv2::XmpKey("Xmp.tiff.Orientation"), upright);
    replaceWherePresent(metadata.xmp, Exiv2::XmpKey("Xmp.exif.PixelXDimension"), widthText);
    replaceWherePresent(metadata.xmp, Exiv2::XmpKey("Xmp.exif.PixelYDimension"), heightText);
    replaceWherePresent(metadata.xmp, Exiv2::XmpKey("Xmp.tiff.ImageWidth"), widthText);
    replaceWherePresent(metadata.xmp, Exiv2::XmpKey("Xmp.tiff.ImageLength"), heightText);
}

// What the encoder wrote (for TIFF the tags that lay its pixels out, and its density) stays; each
// of the source's tags is added as it is, since maker notes may hold several of one name.
void addExif(Exiv2::ExifData& result, Exiv2::ExifData& source)
{
    if (result.empty()) {
        result = std::move(source);
        return;
    }
    std::set<std::pair<int, quint16>> encoderTags;
    for (const Exiv2::Exifdatum& datum : result)
        encoderTags.emplace(datum.ifdId(), datum.tag());
    for (const Exiv2::Exifdatum& datum : source) {
        if (encoderTags.count({ datum.ifdId(), datum.tag() }) == 0)
            result.add(datum);
    }
}

// What the result's format takes of the source's metadata.
void addTo(Exiv2::Image& result, Metadata& source)
{
    if (canWrite(result, Exiv2::mdExif))
        addExif(result.exifData(), source.exif);
    if (canWrite(result, Exiv2::mdIptc))
        result.iptcData() = std::move(source.iptc);
    if (canWrite(result, Exiv2::mdXmp)) {
        result.xmpData() = std::move(source.xmp);
        result.writeXmpFromPacket(false);
    }
    if (canWrite(result, Exiv2::mdComment) && !source.comment.empty())
        result.setComment(source.comment);
}

QByteArray bytesOf(Exiv2::BasicIo& io)
{
    const long size = io.size();
    const Exiv2::byte* data = io.mmap();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    io.munmap();
    return bytes;
}

// What became of a source whose metadata was carried as far as it could be.
MetadataOutcome carriedOutcome(const Metadata& metadata)
{
    return metadata.isXmpUnreadable ? MetadataOutcome::XmpNotCarried : MetadataOutcome::Carried;
}

MetadataOutcome carry(Metadata& metadata, const QByteArray& format, QByteArray& encoded)
{
    removePicturesAndPlaces(metadata);
    if (metadata.isEmpty())
        return metadata.isXmpUnreadable ? MetadataOutcome::XmpNotCarried : MetadataOutcome::NoneToCarry;

    Exiv2::Image::AutoPtr result = resultImageOf(format, memoryOf(encoded));
    {
        const auto lock = xmpToolkitWithPrefixesOf(metadata.xmp);
        result->readMetadata();
        describeResult(metadata, long(result->pixelWidth()), long(result->pixelHeight()));
        addTo(*result, metadata);
        result->writeMetadata();
    }
    // The last word on pictures of the photo is exiv2's own search of the result, which knows the
    // previews of every maker note it reads. What was written is at most the metadata searched
    // here, since exiv2 only ever leaves out tags that do not fit.
    if (!Exiv2::PreviewManager(*result).getPreviewProperties().empty())
        throw std::runtime_error("a preview image could not be removed");
    encoded = bytesOf(result->io());
    return carriedOutcome(metadata);
}

// An encoder that writes the metadata itself (AVIF's) takes it as an EXIF block (a TIFF structure)
// and an XMP packet; such a result holds neither IPTC data nor a comment.
MetadataOutcome blocksFor(Metadata& metadata, const QSize& resultSize, HeifMetadataBlocks& blocks)
{
    removePicturesAndPlaces(metadata);
    if (metadata.exif.empty() && metadata.xmp.empty())
        return metadata.isXmpUnreadable ? MetadataOutcome::XmpNotCarried : MetadataOutcome::NoneToCarry;
    describeResult(metadata, long(resultSize.width()), long(resultSize.height()));
    HeifMetadataBlocks result;
    if (!metadata.exif.empty()) {
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, metadata.exif);
        result.exif = QByteArray(reinterpret_cast<const char*>(blob.data()), qsizetype(blob.size()));
        // As for the other results, exiv2's own search has the last word on pictures of the photo.
        Exiv2::TiffImage written(memoryOf(result.exif), false);
        written.readMetadata();
        if (!Exiv2::PreviewManager(written).getPreviewProperties().empty())
            throw std::runtime_error("a preview image could not be removed");
    }
    std::string packet;
    if (!metadata.xmp.empty()) {
        const auto lock = xmpToolkitWithPrefixesOf(metadata.xmp);
        if (Exiv2::XmpParser::encode(packet, metadata.xmp) != 0)
            throw std::runtime_error("the XMP packet could not be written");
    }
    result.xmp = QByteArray::fromStdString(packet);
    blocks = result;
    return carriedOutcome(metadata);
}

// exiv2 reports damage by throwing, and it may throw anything: nothing it throws leaves the photo.
template <typename Work> MetadataOutcome caught(Work work, QString* problem)
{
    QString reason;
    try {
        const MetadataOutcome outcome = work();
        if (outcome == MetadataOutcome::XmpNotCarried && problem)
            *problem = QStringLiteral("its XMP packet cannot be read");
        return outcome;
    } catch (const std::exception& error) {
        reason = QString::fromLocal8Bit(error.what()).simplified();
    } catch (...) {
        reason = QStringLiteral("unknown error");
    }
    if (problem)
        *problem = reason;
    return MetadataOutcome::Damaged;
}

// The source read anew, for a caller that has not parsed it.
MetadataOutcome carry(Exiv2::BasicIo::AutoPtr sourceIo, const QByteArray& format, QByteArray& encoded)
{
    Metadata metadata;
    if (!readSourceMetadata(sourceIo, metadata))
        return MetadataOutcome::NoneToCarry;
    return carry(metadata, format, encoded);
}

MetadataOutcome blocksFor(
    Exiv2::BasicIo::AutoPtr sourceIo, const QSize& resultSize, HeifMetadataBlocks& blocks)
{
    Metadata metadata;
    if (!readSourceMetadata(sourceIo, metadata))
        return MetadataOutcome::NoneToCarry;
    return blocksFor(metadata, resultSize, blocks);
}

template <typename SourceOpener>
MetadataOutcome carryCaught(
    SourceOpener openSource, const QByteArray& format, QByteArray& encoded, QString* problem)
{
    if (!formatHoldsMetadata(format) || !isMetadataLibraryReady())
        return MetadataOutcome::NoneToCarry;
    return caught([&] { return carry(openSource(), format, encoded); }, problem);
}

template <typename SourceOpener> SourceMetadata parsedCaught(SourceOpener openSource)
{
    SourceMetadata source;
    if (!isMetadataLibraryReady())
        return source;
    const MetadataOutcome outcome = caught(
        [&] {
            auto metadata = std::make_unique<Metadata>();
            if (!readSourceMetadata(openSource(), *metadata))
                return MetadataOutcome::NoneToCarry;
            source.parsed = std::move(metadata);
            return MetadataOutcome::Carried;
        },
        &source.problem);
    source.isDamaged = outcome == MetadataOutcome::Damaged;
    return source;
}

// What a source parsed before gives: the damage found then, or nothing, or its metadata.
template <typename Work> MetadataOutcome fromParsed(SourceMetadata& source, QString* problem, Work work)
{
    if (source.isDamaged) {
        if (problem)
            *problem = source.problem;
        return MetadataOutcome::Damaged;
    }
    if (!source.parsed)
        return MetadataOutcome::NoneToCarry;
    return caught([&] { return work(*source.parsed); }, problem);
}

Exiv2::BasicIo::AutoPtr fileOf(const QString& path)
{
    return Exiv2::BasicIo::AutoPtr(new Exiv2::FileIo(QFile::encodeName(path).toStdString()));
}

bool isMetadataText(const QString& key)
{
    return key.startsWith(QLatin1String("Raw profile type ")) || key == QLatin1String("XML:com.adobe.xmp");
}

// A copy of the image that keeps only the texts the predicate accepts; the image itself when it
// keeps them all.
template <typename KeepsText> QImage withTextsWhere(const QImage& image, KeepsText keepsText)
{
    const QStringList keys = image.textKeys();
    if (std::all_of(keys.cbegin(), keys.cend(), keepsText))
        return image;
    QImage bare(image.size(), image.format());
    if (bare.isNull())
        return QImage();
    const qsizetype rowBytes = qMin(bare.bytesPerLine(), image.bytesPerLine());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bare.scanLine(y), image.constScanLine(y), size_t(rowBytes));
    bare.setColorTable(image.colorTable());
    bare.setColorSpace(image.colorSpace());
    bare.setDotsPerMeterX(image.dotsPerMeterX());
    bare.setDotsPerMeterY(image.dotsPerMeterY());
    bare.setOffset(image.offset());
    bare.setDevicePixelRatio(image.devicePixelRatio());
    for (const QString& key : keys) {
        if (keepsText(key))
            bare.setText(key, image.text(key));
    }
    return bare;
}

} // namespace

QImage withoutMetadataTexts(const QImage& image)
{
    return withTextsWhere(image, [](const QString& key) { return !isMetadataText(key); });
}

QImage withoutTexts(const QImage& image)
{
    return withTextsWhere(image, [](const QString&) { return false; });
}

bool formatHoldsMetadata(const QByteArray& format)
{
    return format == "jpg" || format == "jpeg" || format == "png" || format == "tiff" || format == "webp";
}

bool encoderWritesMetadata(const QByteArray& format) { return format == "avif"; }

MetadataOutcome carryMetadata(
    const QString& sourcePath, const QByteArray& format, QByteArray& encoded, QString* problem)
{
    return carryCaught([&sourcePath] { return fileOf(sourcePath); }, format, encoded, problem);
}

MetadataOutcome metadataBlocksFor(
    const QString& sourcePath, const QSize& resultSize, HeifMetadataBlocks& blocks, QString* problem)
{
    if (!isMetadataLibraryReady())
        return MetadataOutcome::NoneToCarry;
    return caught([&] { return blocksFor(fileOf(sourcePath), resultSize, blocks); }, problem);
}

MetadataOutcome metadataBlocksFromBytes(
    const QByteArray& source, const QSize& resultSize, HeifMetadataBlocks& blocks, QString* problem)
{
    if (!isMetadataLibraryReady())
        return MetadataOutcome::NoneToCarry;
    return caught([&] { return blocksFor(memoryOf(source), resultSize, blocks); }, problem);
}

MetadataOutcome carryMetadataFromBytes(
    const QByteArray& source, const QByteArray& format, QByteArray& encoded, QString* problem)
{
    return carryCaught([&source] { return memoryOf(source); }, format, encoded, problem);
}

SourceMetadata::SourceMetadata() = default;
SourceMetadata::~SourceMetadata() = default;
SourceMetadata::SourceMetadata(SourceMetadata&&) noexcept = default;
SourceMetadata& SourceMetadata::operator=(SourceMetadata&&) noexcept = default;

SourceMetadata parseSourceMetadata(const QString& sourcePath)
{
    return parsedCaught([&sourcePath] { return fileOf(sourcePath); });
}

SourceMetadata parseSourceMetadataFromBytes(const QByteArray& source)
{
    return parsedCaught([&source] { return memoryOf(source); });
}

MetadataOutcome carryMetadata(
    SourceMetadata& source, const QByteArray& format, QByteArray& encoded, QString* problem)
{
    if (!formatHoldsMetadata(format) || !isMetadataLibraryReady())
        return MetadataOutcome::NoneToCarry;
    return fromParsed(source, problem, [&](Metadata& metadata) { return carry(metadata, format, encoded); });
}

MetadataOutcome metadataBlocksFor(
    SourceMetadata& source, const QSize& resultSize, HeifMetadataBlocks& blocks, QString* problem)
{
    if (!isMetadataLibraryReady())
        return MetadataOutcome::NoneToCarry;
    return fromParsed(
        source, problem, [&](Metadata& metadata) { return blocksFor(metadata, resultSize, blocks); });
}

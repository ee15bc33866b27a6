// A source's metadata carried into its encoded result, cleaned of pictures and GPS positions.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

struct HeifMetadataBlocks;
struct ParsedMetadata;

// What became of a source's metadata on its way into its encoded result.
enum class MetadataOutcome {
    Carried,
    // The source holds nothing to keep, is not a JPEG, PNG, TIFF, WebP or HEIF file, or the result's format
    // holds no metadata: the result is left exactly as it was encoded.
    NoneToCarry,
    // The source's metadata could not be read, or not written into the result: the result is left
    // as it was encoded, without any.
    Damaged,
    // The source's XMP packet could not be read, so the result has none; the rest is carried.
    XmpNotCarried,
};

// The image without the texts that hold a file's raw metadata ("Raw profile type exif", "XML:com.
// adobe.xmp" and the like), which Qt's PNG reader makes of a PNG's metadata chunks and its writers
// would copy into any result, thumbnail and GPS position included. An image without such texts is
// returned as it is; otherwise its pixels are copied, since a QImage's texts cannot be removed.
QImage withoutMetadataTexts(const QImage& image);
// The image without any of its texts, for a result that keeps no metadata: Qt's readers make texts
// of a JPEG's comments and a PNG's text chunks, and its writers would copy them.
QImage withoutTexts(const QImage& image);

// Whether a result in this format (a lower-case suffix) can hold the metadata of its source,
// written into it once it is encoded.
bool formatHoldsMetadata(const QByteArray& format);
// Whether a result in this format takes the metadata from its encoder instead (see metadataBlocksFor).
bool encoderWritesMetadata(const QByteArray& format);

// Writes the EXIF, IPTC and XMP data and the comment of the source into the image encoded in
// memory in the format (a lower-case suffix), as far as that format holds them. The source counts
// as a JPEG, PNG, TIFF, WebP or HEIF (HEIC, AVIF) file by its content alone; no other file is parsed. On
// the way the photo's orientation becomes upright, its pixel dimensions those of the result, and
// every picture of the photo (thumbnails, previews, any value that holds a picture, a maker note
// that exiv2 cannot take apart if it holds one) and every GPS position is removed. Safe on any
// thread once
// prepareMetadataLibrary has run; the problem, on Damaged, says what went wrong.
MetadataOutcome carryMetadata(
    const QString& sourcePath, const QByteArray& format, QByteArray& encoded, QString* problem = nullptr);
// The same, from a source file's bytes.
MetadataOutcome carryMetadataFromBytes(
    const QByteArray& source, const QByteArray& format, QByteArray& encoded, QString* problem = nullptr);
// The EXIF and XMP data of the source, as carryMetadata would write them into a result of this
// size, as the blocks an encoder writes itself (see encoderWritesMetadata).
MetadataOutcome metadataBlocksFor(const QString& sourcePath, const QSize& resultSize,
    HeifMetadataBlocks& blocks, QString* problem = nullptr);
// The same, from a source file's bytes.
MetadataOutcome metadataBlocksFromBytes(const QByteArray& source, const QSize& resultSize,
    HeifMetadataBlocks& blocks, QString* problem = nullptr);

// A source's metadata parsed once, for the values its text mark names and then for carrying it
// into its result; carrying takes what it parsed, so it serves one result.
struct SourceMetadata {
    SourceMetadata();
    ~SourceMetadata();
    SourceMetadata(SourceMetadata&&) noexcept;
    SourceMetadata& operator=(SourceMetadata&&) noexcept;

    // Null when the source is not a JPEG, PNG, TIFF, WebP or HEIF file, or could not be parsed.
    std::unique_ptr<ParsedMetadata> parsed;
    bool isDamaged = false;
    // Why, when it is damaged.
    QString problem;
};

// The source's metadata as carryMetadata reads it, from any thread once prepareMetadataLibrary has
// run; nothing is parsed before that.
SourceMetadata parseSourceMetadata(const QString& sourcePath);
// The same, from a source file's bytes.
SourceMetadata parseSourceMetadataFromBytes(const QByteArray& source);
// carryMetadata and metadataBlocksFor over a source parsed before, with the damage found then.
MetadataOutcome carryMetadata(
    SourceMetadata& source, const QByteArray& format, QByteArray& encoded, QString* problem = nullptr);
MetadataOutcome metadataBlocksFor(
    SourceMetadata& source, const QSize& resultSize, HeifMetadataBlocks& blocks, QString* problem = nullptr);

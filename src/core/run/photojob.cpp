// One photo's job: planned, admitted to the budget, read, stamped, resized, encoded, its metadata
// carried, written, and its memory settled.
#include "photojob.h"
#include "decodebuffer.h"
#include "heifdecoder.h"
#include "imagefiles.h"
#include "memorybudget.h"
#include "photometadata.h"
#include "photoplan.h"
#include "photorender.h"
#include "phototext.h"
#include "runplan.h"
#include "runsettings.h"
#include "watermark.h"

#include <QImageReader>

#include <optional>

namespace {

void warnIfDamaged(MetadataOutcome outcome, const QString& sourcePath, const QString& problem)
{
    if (outcome == MetadataOutcome::Damaged)
        qWarning("The metadata of '%s' could not be kept, so its result is saved without it: %s",
            qUtf8Printable(sourcePath), qUtf8Printable(problem));
    else if (outcome == MetadataOutcome::XmpNotCarried)
        qWarning("The result of '%s' keeps its metadata, but its XMP could not be carried: %s",
            qUtf8Printable(sourcePath), qUtf8Printable(problem));
}

// What a photo's way needs of its source's metadata: parsed once before it is stamped when its
// text names values of it, so that carrying it takes the same parse; otherwise read only to carry.
struct PhotoSource {
    QString path;
    bool isParsed = false;
    SourceMetadata metadata;
};

// The metadata for an encoder that writes it itself; none when it cannot be carried.
HeifMetadataBlocks embeddedMetadataOf(PhotoSource& source, const QSize& resultSize)
{
    HeifMetadataBlocks blocks;
    QString problem;
    const MetadataOutcome outcome = source.isParsed
        ? metadataBlocksFor(source.metadata, resultSize, blocks, &problem)
        : metadataBlocksFor(source.path, resultSize, blocks, &problem);
    warnIfDamaged(outcome, source.path, problem);
    return blocks;
}

// The plan charged the mark with the run's text at an image's default resolution; once the photo's
// own line and resolution are known, a mark that takes more is charged the difference, which the
// photo then holds too.
void chargeOwnMark(MemoryBudget& budget, const RunSettings& settings, const PhotoPlan& plan,
    const std::optional<QString>& ownText, const QImage& image, qint64& photoBytes)
{
    if (image.isNull())
        return;
    Watermark watermark = settings.watermark;
    if (ownText)
        watermark.text = *ownText;
    const qint64 extraBytes = markBytesOf(plan, watermark, image) - plan.memory.markBytes;
    if (extraBytes <= 0)
        return;
    budget.charge(extraBytes);
    photoBytes += extraBytes;
}

PhotoResult stampAndEncode(const RunSettings& settings, int index, QImageReader& reader,
    const PhotoPlan& plan, DecodeBuffer& buffer, PhotoSource& source, QByteArray& encoded,
    MemoryBudget& budget, qint64& photoBytes)
{
    ReadFailure failure = ReadFailure::Unknown;
    QImage image = readPhoto(settings, reader, buffer, plan, &failure);
    if (image.isNull())
        return PhotoResult(PhotoResult::Unreadable, readFailureReason(failure));
    const std::optional<QString> ownText = hasTextPerPhoto(settings)
        ? std::optional<QString>(photoTextOf(settings, index, source.metadata))
        : std::nullopt;
    chargeOwnMark(budget, settings, plan, ownText, image, photoBytes);
    const PhotoResult result
        = ownText ? finishPhotoWithText(settings, image, plan, *ownText) : finishPhoto(settings, image, plan);
    if (result != PhotoResult::Saved)
        return result;
    const HeifMetadataBlocks embeddedMetadata
        = settings.keepsMetadata && encoderWritesMetadata(plan.outputFormat)
        ? embeddedMetadataOf(source, image.size())
        : HeifMetadataBlocks();
    if (!encodeImage(image, plan.outputFormat, settings.quality, embeddedMetadata, encoded))
        return PhotoResult::SaveFailed;
    return PhotoResult::Saved;
}

// What the photo holds of the budget from its admission on, beyond what its worker keeps.
qint64 admissionBytes(const PhotoPlan& plan, const DecodeBuffer& buffer)
{
    const PhotoMemory& needs = plan.memory;
    const bool reusesBuffer = plan.header.decodesIntoBuffer() && buffer.servesInPlace(needs.decodedBytes);
    return needs.totalBytes() - (reusesBuffer ? qMin(qint64(buffer.keptBytes()), needs.decodedBytes) : 0);
}

// Admits the photo, with its worker's kept memory if the budget has room for both at once.
// Otherwise that memory is given back before the photo waits, so that no worker holds memory
// the photos admitted meanwhile could use.
bool admit(MemoryBudget& budget, int index, const PhotoPlan& plan, DecodeBuffer& buffer, qint64& photoBytes)
{
    budget.giveBack(buffer.fitTo(plan.header.decodesIntoBuffer() ? plan.memory.decodedBytes : 0));
    photoBytes = admissionBytes(plan, buffer);
    if (budget.tryAcquire(index, photoBytes))
        return true;
    budget.giveBack(buffer.giveBack());
    photoBytes = admissionBytes(plan, buffer);
    return budget.acquire(index, photoBytes);
}

// The images are gone: the photo now holds its encoded bytes, and its worker the memory its
// buffer grew by (less, when a failed allocation took the old memory).
void settle(MemoryBudget& budget, qint64 photoBytes, qint64 heldNow)
{
    if (heldNow > photoBytes)
        budget.charge(heldNow - photoBytes);
    else
        budget.giveBack(photoBytes - heldNow);
}

// A photo whose metadata cannot be carried is saved without it, as it was encoded.
void carryMetadataOf(PhotoSource& source, const QByteArray& format, QByteArray& encoded)
{
    QString problem;
    const MetadataOutcome outcome = source.isParsed
        ? carryMetadata(source.metadata, format, encoded, &problem)
        : carryMetadata(source.path, format, encoded, &problem);
    warnIfDamaged(outcome, source.path, problem);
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
    const QString outputName = outputFileName(settings.fileNames.at(index), settings.extension);
    const QString outputPath = pathInFolder(settings.destinationFolder, outputName);
    PhotoSource source { settings.inputPath(index), false, {} };
    QImageReader reader(source.path);
    limitToPhotoFormats(reader);
    const PhotoPlan plan = photoPlanOf(reader, settings, imageFormatOfPath(outputPath));
    qint64 photoBytes = 0;
    if (!admit(budget, index, plan, buffer, photoBytes))
        return PhotoResult::Dropped;
    const qint64 keptBefore = buffer.keptBytes();
    if (hasTextPerPhoto(settings) && settings.textTemplate.needsMetadata()) {
        source.metadata = parseSourceMetadata(source.path);
        source.isParsed = true;
    }
    QByteArray encoded;
    PhotoResult result = stampAndEncode(settings, index, reader, plan, buffer, source, encoded, budget, photoBytes);
    // The images are gone by now, so the copies made while carrying the metadata fit within what
    // the photo still holds of the budget for them.
    if (result == PhotoResult::Saved && settings.keepsMetadata)
        carryMetadataOf(source, plan.outputFormat, encoded);
    const qint64 grownBytes = buffer.keptBytes() - keptBefore;
    const qint64 heldNow = grownBytes + encoded.capacity();
    settle(budget, photoBytes, heldNow);
    if (result == PhotoResult::Saved && stopping.load())
        result = PhotoResult::Dropped;
    QString problem;
    if (result == PhotoResult::Saved
        && !(makeOutputFolders(settings.destinationFolder, outputName, &problem)
            && writeEncodedImage(encoded, outputPath, &problem)))
        result = PhotoResult(PhotoResult::SaveFailed, problem);
    encoded = QByteArray();
    budget.release(heldNow, grownBytes);
    return result;
}

// The preview's pictures: the form's problems told, the logo and photo read as a run reads them, the
// photo finished as a run finishes it and fitted to the preview.
#include "photopreview.h"
#include "imagefiles.h"
#include "photometadata.h"
#include "photorender.h"
#include "photoresult.h"
#include "phototext.h"

#include <QFile>
#include <QImageReader>

#include <cstring>

#include <sys/stat.h>

namespace {

// Formats the painter draws from without converting the whole image first.
QImage drawable(const QImage& image)
{
    if (image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The last holder of a stamped photo drops its pages before freeing it, as a decode buffer does,
// so that the window's thread does not wait on the memory map's lock meanwhile.
void release(QImage& image)
{
    if (image.isDetached())
        dropPages(image.bits(), size_t(image.sizeInBytes()));
    image = QImage();
}

QImage fittedWithin(const QImage& image, const QSize& size)
{
    if (size.isEmpty() || (image.width() <= size.width() && image.height() <= size.height()))
        return drawable(image);
    return drawable(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

// From stat(2) itself: QFileInfo gives the time in the local time zone, whose set-up in the C
// library this thread would then share with the window's.
PhotoPreviewer::FileStamp PhotoPreviewer::stampOf(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return { path, -1, -1 };
    return { path, qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
        qint64(status.st_size) };
}

PreviewProblem PhotoPreviewer::formProblem(const PreviewForm& form, int photoIndex)
{
    const RunSettings& settings = form.settings;
    if (settings.sourceFolder.isEmpty() && settings.sourcePaths.isEmpty())
        return PreviewProblem::NoSourceFolder;
    if (settings.fileNames.isEmpty() || photoIndex < 0 || photoIndex >= settings.fileNames.size())
        return PreviewProblem::NoImages;
    if (settings.watermark.usesText && !form.textRefusal.isEmpty())
        return PreviewProblem::BadText;
    if (settings.watermark.usesText && settings.watermark.text.isEmpty())
        return PreviewProblem::EmptyText;
    if (showsLogo(settings.watermark) && form.logoPath.isEmpty())
        return PreviewProblem::NoLogo;
    return PreviewProblem::None;
}

// Read as Start reads it, once for as long as the file stays as it was.
const LogoImage& PhotoPreviewer::logo(const QString& path)
{
    const FileStamp file = stampOf(path);
    if (!(file == logoFile)) {
        logoImage = readLogoImage(path);
        logoFile = file;
    }
    return logoImage;
}

// Decoded once for as long as the file stays as it was and the settings read it alike, reduced as
// the run would reduce it.
const QImage& PhotoPreviewer::photo(const RunSettings& settings, int index, PhotoPlan& plan)
{
    const FileStamp file = stampOf(settings.inputPath(index));
    // Its shown name may be that of another file, so it is not opened at all.
    const bool isOpenable = !settings.unrepresentableFiles.contains(index);
    QImageReader reader;
    plan = PhotoPlan();
    if (isOpenable) {
        reader.setFileName(file.path);
        limitToPhotoFormats(reader);
        // The preview encodes nothing, so its plan counts no encoder.
        plan = photoPlanOf(reader, settings, QByteArray());
    }
    if (photoIsRead && file == photoFile && readsAlike(settings, photoSettings)
        && readsAlike(plan, photoPlan))
        return photoImage;
    // Dropped first, so that its memory serves the next decode.
    photoImage = QImage();
    photoIsRead = true;
    photoFile = file;
    photoSettings = settings;
    photoPlan = plan;
    photoFailure = ReadFailure::Unknown;
    if (isOpenable)
        photoImage = readPhoto(settings, reader, buffer, plan, &photoFailure);
    return photoImage;
}

// Whether the stamped photo before, held nowhere else, can take a copy of the photo to stamp:
// fresh memory for a large photo costs a page fault a page, about as long as the copy itself.
// Only a stamp of the same photo left unresized has its size, format and everything else.
bool PhotoPreviewer::isCopyOfPhoto(QImage& before, const QImage& photo, const RunSettings& settings) const
{
    return !settings.resize.enabled && !photo.isNull() && photo.cacheKey() == stampedPhotoKey
        && before.isDetached() && before.size() == photo.size() && before.format() == photo.format()
        && before.bytesPerLine() == photo.bytesPerLine();
}

// Stamped as the run stamps it, with the photo's own line where the text names its values.
PhotoResult PhotoPreviewer::stamped(
    const RunSettings& settings, int index, QImage& image, const PhotoPlan& plan)
{
    if (!hasTextPerPhoto(settings))
        return finishPhoto(settings, image, plan);
    SourceMetadata metadata;
    if (settings.textTemplate.needsMetadata() && !settings.unrepresentableFiles.contains(index))
        metadata = parseSourceMetadata(settings.inputPath(index));
    return finishPhotoWithText(settings, image, plan, photoTextOf(settings, index, metadata));
}

PreviewProblem PhotoPreviewer::finished(const PreviewRequest& request, QImage& image)
{
    if (hasFinished && finishedVersion == request.stampVersion) {
        image = finishedImage;
        return finishedProblem;
    }
    QImage before = std::move(finishedImage);
    hasFinished = false;
    RunSettings settings = request.form.settings;
    PreviewProblem problem = formProblem(request.form, request.photoIndex);
    if (problem == PreviewProblem::None && showsLogo(settings.watermark)) {
        const LogoImage& read = logo(request.form.logoPath);
        settings.watermark.logo = read.image;
        settings.watermark.logoSvg = read.svg;
        if (settings.watermark.logo.isNull())
            problem = PreviewProblem::UnreadableLogo;
    }
    if (problem == PreviewProblem::None) {
        settings.watermark.hasColour = markHasColour(settings.watermark);
        PhotoPlan plan;
        image = photo(settings, request.photoIndex, plan);
        if (isCopyOfPhoto(before, image, settings)) {
            std::memcpy(before.bits(), image.constBits(), size_t(image.sizeInBytes()));
            image = std::move(before);
        }
        stampedPhotoKey = photoImage.cacheKey();
        switch (stamped(settings, request.photoIndex, image, plan).kind) {
        case PhotoResult::Saved:
            problem = image.isNull() ? PreviewProblem::NothingLeft : PreviewProblem::None;
            break;
        case PhotoResult::NeedsSizes:
            problem = PreviewProblem::NeedsSizes;
            break;
        default:
            problem = PreviewProblem::UnreadablePhoto;
            break;
        }
    }
    release(before);
    if (problem != PreviewProblem::None)
        image = QImage();
    hasFinished = true;
    finishedVersion = request.stampVersion;
    finishedProblem = problem;
    finishedImage = image;
    return problem;
}

void PhotoPreviewer::discard(QImage& image) { release(image); }

PreviewResult PhotoPreviewer::render(const PreviewRequest& request, quint64 generation)
{
    PreviewResult result;
    result.generation = generation;
    result.photoName = request.form.settings.fileNames.value(request.photoIndex);
    QImage image;
    result.problem = finished(request, image);
    if (result.problem == PreviewProblem::UnreadablePhoto && photoImage.isNull())
        result.unreadableReason = readFailureReason(photoFailure);
    if (result.problem != PreviewProblem::None)
        return result;
    if (request.wantsFullSize)
        result.full = drawable(image);
    else
        result.fitted = fittedWithin(image, request.fitSize);
    return result;
}

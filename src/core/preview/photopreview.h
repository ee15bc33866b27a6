// The preview's picture of one photo, made with the run's own functions and kept while still valid.
#pragma once

#include "decodebuffer.h"
#include "logoimage.h"
#include "photorender.h"
#include "runsettings.h"

#include <QImage>
#include <QSize>
#include <QString>

// What the preview is asked to show: the run's settings as Start makes them from the form, with
// the logo named but not yet read, since reading it belongs off the window's thread.
struct PreviewForm {
    RunSettings settings;
    // Empty when the stamp is a text.
    QString logoPath;
    // Why the text cannot be stamped; empty when it can.
    QString textRefusal;
};

struct PreviewRequest {
    PreviewForm form;
    int photoIndex = 0;
    // Requests of one version differ only in how the picture is shown, so the stamped photo of
    // the one before serves again.
    quint64 stampVersion = 0;
    // The shown picture fits within this size, unless wantsFullSize asks for the photo as written
    // in its place.
    QSize fitSize;
    bool wantsFullSize = false;
};

// Why the preview shows no picture.
enum class PreviewProblem {
    None,
    NoSourceFolder,
    NoImages,
    EmptyText,
    // The text names something that is not a variable, or holds a bad format (see textRefusal).
    BadText,
    NoLogo,
    UnreadableLogo,
    UnreadablePhoto,
    NeedsSizes,
    // The resize leaves no pixels (a width or height of 0).
    NothingLeft,
};

struct PreviewResult {
    quint64 generation = 0;
    PreviewProblem problem = PreviewProblem::None;
    // The shown name of the photo asked for: by the time the result comes, the window's list may
    // hold another photo at its index.
    QString photoName;
    // Why the photo could not be read, where its decoder tells: it is cut short or damaged.
    QString unreadableReason;
    // The photo as the run writes it, before encoding, scaled smoothly to fit the asked size
    // (never enlarged); null when there is a problem or the full size is asked for.
    QImage fitted;
    // The photo as the run writes it; null unless asked for.
    QImage full;
};

// Makes the preview's pictures with the run's own functions, keeping between requests what a
// change of the form leaves valid: the decoded photo, the read logo and the stamped photo. Used
// from one thread at a time.
class PhotoPreviewer {
public:
    PreviewResult render(const PreviewRequest& request, quint64 generation);
    // Frees a picture that was shown, if nothing else holds it, without making other threads
    // wait for the memory map meanwhile.
    static void discard(QImage& image);

private:
    struct FileStamp {
        QString path;
        qint64 modifiedNanoseconds = -1;
        qint64 size = -1;

        bool operator==(const FileStamp& other) const
        {
            return path == other.path && modifiedNanoseconds == other.modifiedNanoseconds
                && size == other.size;
        }
    };

    static FileStamp stampOf(const QString& path);
    static PreviewProblem formProblem(const PreviewForm& form, int photoIndex);
    const LogoImage& logo(const QString& path);
    const QImage& photo(const RunSettings& settings, int index, PhotoPlan& plan);
    static PhotoResult stamped(const RunSettings& settings, int index, QImage& image, const PhotoPlan& plan);
    PreviewProblem finished(const PreviewRequest& request, QImage& image);
    bool isCopyOfPhoto(QImage& before, const QImage& photo, const RunSettings& settings) const;

    FileStamp logoFile;
    LogoImage logoImage;
    FileStamp photoFile;
    RunSettings photoSettings;
    PhotoPlan photoPlan;
    bool photoIsRead = false;
    QImage photoImage;
    // Why photoImage is null, when it is.
    ReadFailure photoFailure = ReadFailure::Unknown;
    DecodeBuffer buffer;
    bool hasFinished = false;
    quint64 finishedVersion = 0;
    PreviewProblem finishedProblem = PreviewProblem::None;
    QImage finishedImage;
    // The decoded photo that finishedImage was stamped on.
    qint64 stampedPhotoKey = 0;
};

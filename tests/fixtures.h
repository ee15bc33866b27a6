#pragma once

#include "folderlisting.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <condition_variable>
#include <csignal>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include <sys/resource.h>

// Moves the process into a folder for one test and back out, also when the test fails early.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const QString& folder)
        : previous(QDir::currentPath())
        , isEntered(QDir::setCurrent(folder))
    {
    }
    ~WorkingDirectory() { QDir::setCurrent(previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    bool entered() const { return isEntered; }

private:
    QString previous;
    bool isEntered;
};

// Draws a fixture image of one colour with a stated DPI, so text sizes are predictable.
QImage filledImage(int width, int height, const QColor& color, QImage::Format format = QImage::Format_RGB32);

// A fixture of random pixels, which no image format compresses much.
QImage noiseImage(int width, int height);

// Writes an image and fails the calling test if it cannot be written.
void saveFixture(const QImage& image, const QString& path);

// A folder of photos for a run that a test stops: photo-00.png to photo-NN.png, all copies of one,
// since encoding a large fixture costs more than a run over it.
void savePhotoCopies(const QImage& photo, const QString& folder, int count);

// Fails the calling test unless the folder holds fewer outputs than there were photos, each a
// whole photo-NN.png of the photo's size: nothing partial or temporary is left by a stopped run.
void verifyStoppedRunOutputs(const QString& folder, int photoCount, const QSize& photoSize);

// SHA-256 of every file in a folder, by name, to show that nothing in it changed.
QMap<QString, QByteArray> folderDigest(const QString& folder);

// The bytes of Qt's own writer of the format (a name such as "png") at a quality, -1 for the
// writer's own; empty when Qt cannot write the image.
QByteArray writtenByQt(const QImage& image, const char* format, int quality = -1, bool isProgressive = false);
// The bytes of Qt's own JPEG writer at a quality, which the program's encoder matches byte for
// byte; empty when Qt cannot write the image.
QByteArray jpegWrittenByQt(const QImage& image, int quality);

// An EXIF block (a TIFF structure) holding only an orientation tag.
QByteArray exifOrientationBlock(quint16 orientation);

// A grey picture of this size as a big-endian ("MM") TIFF, as Macs, older cameras and scanners
// write them: Qt's writer, like libtiff's default, writes the byte order of the machine it runs on.
QByteArray bigEndianTiff(int width, int height);

// A JPEG file with an EXIF block added whose orientation tag says how its stored pixels must be
// turned.
QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation);

// The two codecs of HEIF files: HEVC (a .heic file) and AV1 (an .avif file).
enum class HeifCodec { Hevc, Av1 };

// What comes before the TIFF structure in a HEIF file's EXIF item: the offset of the structure
// from the end of that offset, 0 as libheif writes it by itself, or 6 and "Exif\0\0" as iPhones
// write it.
enum class HeifExifHeader { OffsetOnly, AppleExifHeader };

// Writes a HEIF file as a phone does, with libheif's own encoder: the stored pixels (with their
// alpha and colour profile), turned for display by the file's irot and imir boxes as an EXIF
// orientation tag of that number would turn them, and the EXIF block (a TIFF structure, after the
// header given) and XMP packet given. Fails the calling test if it cannot be written.
void saveHeifFixture(const QImage& stored, const QString& path, HeifCodec codec, int orientation = 1,
    const QByteArray& exif = QByteArray(), const QByteArray& xmp = QByteArray(),
    HeifExifHeader exifHeader = HeifExifHeader::OffsetOnly);

// How an SVG document saved under a photo's name draws another file of the disk: by an <image> of
// a picture, or by a <use> of an element of another SVG document.
enum class SvgLink { Image, Use };
Q_DECLARE_METATYPE(SvgLink)

// Writes at the path a 200x200 SVG document that draws, all over, a lime file it names by its
// absolute path: a picture or an SVG document, written into the folder given (outside the source
// folder, as another file of the user's would be).
void saveSvgDrawingLime(const QString& path, SvgLink link, const QString& limeFolder);

// The columns "name" and "link" with one row for each name a photo received from others may have
// (.png, .jpg, .tiff, .webp) while it holds such a document.
void addSvgUnderPhotoNameRows();

// A white 60x40 photo of each of those formats, in the folder; returns their names.
QStringList saveRasterPhotos(const QString& folder);

// How many pixels are about lime: none of a stamped white photo, all of the file such a
// document draws.
int limePixels(const QImage& image);

// ImageMagick's convert run with these arguments; whether it succeeded.
bool runsConvert(const QStringList& arguments);

// The peak signal-to-noise ratio of an image against a reference of the same size, over the red,
// green and blue channels, in decibels; 0 when the sizes differ, 100 for equal pixels.
double psnrOf(const QImage& image, const QImage& reference);

// Whether two colours agree within a tolerance on every channel.
bool isCloseColor(QRgb actual, QRgb expected, int tolerance = 2);

// While it lives, this process cannot make a file longer than the limit: a write past it fails
// with EFBIG, as when the disk fills up midway through a file, also for root, whom permissions
// do not stop. SIGXFSZ is ignored meanwhile, so the write fails instead of killing the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit previousLimit { };
    struct sigaction previousAction { };
};

// Holds back the listing of one folder until the test opens the gate, so that the test says when
// that folder's list comes; other folders are listed at once, as the window lists them. It opens
// when it ends, so that a window that waits for its listings can end after it.
class ListingGate {
public:
    explicit ListingGate(const QString& heldFolder);
    ~ListingGate() { open(); }
    ListingGate(const ListingGate&) = delete;
    ListingGate& operator=(const ListingGate&) = delete;

    std::function<FolderListing(const ListingRequest& request)> lister() const;
    void open();

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool isOpen = false;
    };

    const QString heldFolder;
    // Shared with the listers, which may be called after the gate is gone.
    const std::shared_ptr<State> state = std::make_shared<State>();
};

// The threads of this process that list folders, by the name each gives itself just after it
// starts.
int folderListingThreadCount();

// The files of a folder and of its sub-folders at any depth, by their paths relative to it, with
// the digests of their contents; links are not followed.
QMap<QString, QByteArray> treeDigest(const QString& folder);

// Root reads any folder whatever its permissions. While one of these lives, the thread that made
// it, and the threads it starts meanwhile, keep to the permissions as any other user does, so that
// a folder without them cannot be read.
class FolderPermissionsKept {
public:
    FolderPermissionsKept();
    ~FolderPermissionsKept();
    FolderPermissionsKept(const FolderPermissionsKept&) = delete;
    FolderPermissionsKept& operator=(const FolderPermissionsKept&) = delete;

private:
    quint32 effectiveBefore[2] = {};
    bool isChanged = false;
};

// The same for a program about to be started (QProcess::setChildProcessModifier): root keeps to
// the permissions for good there.
void keepToFolderPermissionsForGood();

// A photo's file cut short, as a card pulled out too early or a broken download leaves it.
struct CutPhoto {
    // Its kind and where it was cut, with the suffix of its format: "progressive JPEG, 90 %.jpg".
    QString name;
    QByteArray contents;
};

// A small textured photo in every format a run reads (baseline, progressive and turned JPEG, PNG,
// TIFF with its directory last and first, WebP, BMP, HEIC and AVIF), each cut at 10, 50, 90 and
// 99 % of its bytes and 400 bytes before its end. None of them may give a result, and each is told
// to end before its last row.
QList<CutPhoto> cutPhotos();
// The same photo as a baseline and a progressive JPEG that lack only their end marker, which are
// read as they are.
QList<CutPhoto> photosWithoutEndMarker();
// The photo the files are made of.
QImage cutPhotoOriginal();
// Writes the files into the folder under their names; fails the calling test if one cannot be.
void saveCutPhotos(const QList<CutPhoto>& photos, const QString& folder);

// The columns "name" (of a photo in the source, a folder in it as needed), "blocker" and "reason"
// (the system's words, without a full stop), a row for each way a result's save fails that stops
// root too: a name too long, a file where the result's folder must go, a read-only destination
// (with FolderPermissionsKept) and a full disk.
void addFailedSaveRows();

// The shown name of a result, as the messages shorten a long one: its start and its end, the
// extension within it, around an ellipsis.
QString shortenedForMessage(const QString& name);

// A tiny file system of its own, mounted at a new folder and filled up, so that every write into
// it fails for want of space. Mounting needs root's right to: reason() says why there is none.
class FullFileSystem {
public:
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool isMounted() const { return hasMounted; }
    // Why it could not be mounted, for a test to skip with.
    QString reason() const { return problem; }
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
    bool hasMounted = false;
    QString problem;
};

// Puts a row's blocker of addFailedSaveRows in the way of the results written into the destination
// and returns the folder the run is to write into: the destination itself, or the full disk's,
// which the optional then holds. Empty, with the reason set, where no full disk can be had.
QString blockSaving(const QString& blocker, const QString& destination, std::optional<FullFileSystem>& fullDisk,
    QString& skipReason);

#include "fixtures.h"

#include <QBuffer>
#include <QDirIterator>
#include <QColorSpace>
#include <QCryptographicHash>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <libheif/heif.h>

#include <linux/capability.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>

QImage filledImage(int width, int height, const QColor& color, QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(color);
    // QImage keeps its resolution in dots per metre: 72 dots per inch / 0.0254 m gives 2834.6,
    // rounded to 2835.
    const int dotsPerMeter = qRound(72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QImage noiseImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed gives the same pixels on every run, so sizes and results can be compared
    // between runs.
    QRandomGenerator random(2024);
    // The top byte of each random number is forced to 0xff, the value Format_RGB32 expects in its
    // unused alpha byte.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    }
    return image;
}

void saveFixture(const QImage& image, const QString& path)
{
    // No format is passed, so QImage takes it from the suffix of the path.
    if (!image.save(path))
        QTest::qFail(qPrintable(QStringLiteral("cannot write fixture %1").arg(path)), __FILE__, __LINE__);
}

void savePhotoCopies(const QImage& photo, const QString& folder, int count)
{
    const auto pathOf = [&](int index) {
        // The index is padded to two digits: 7 gives photo-07.png. From 100 on the name grows a
        // digit and no longer fits the pattern that verifyStoppedRunOutputs accepts, so counts
        // should stay at 100 or below.
        return QDir(folder).filePath(QStringLiteral("photo-%1.png").arg(index, 2, 10, QLatin1Char('0')));
    };
    saveFixture(photo, pathOf(0));
    for (int index = 1; index < count; ++index) {
        // QFile::copy does not overwrite, so a file of that name already in the folder fails the
        // test too.
        if (!QFile::copy(pathOf(0), pathOf(index)))
            QTest::qFail(
                qPrintable(QStringLiteral("cannot copy to %1").arg(pathOf(index))), __FILE__, __LINE__);
    }
}

void verifyStoppedRunOutputs(const QString& folder, int photoCount, const QSize& photoSize)
{
    static const QRegularExpression outputName(QStringLiteral("^photo-\\d\\d\\.png$"));
    // Hidden and system entries are listed as well, since a temporary file with a leading dot
    // would otherwise go unnoticed.
    const QStringList outputs = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (outputs.size() >= photoCount)
        QTest::qFail("the run wrote every photo, so it was not stopped", __FILE__, __LINE__);
    // An empty folder passes: a run may be stopped before its first output. An output that cannot
    // be decoded gives a null image of size 0x0, which differs from the photo's size and so counts
    // as left behind.
    for (const QString& name : outputs) {
        if (!outputName.match(name).hasMatch() || QImage(QDir(folder).filePath(name)).size() != photoSize)
            QTest::qFail(qPrintable(QStringLiteral("left behind: %1").arg(name)), __FILE__, __LINE__);
    }
}

QMap<QString, QByteArray> folderDigest(const QString& folder)
{
    QMap<QString, QByteArray> digests;
    const QDir directory(folder);
    // Files in subfolders are not looked at, but hidden ones are, so an added temporary file
    // changes the map as well.
    const QStringList names = directory.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        QFile file(directory.filePath(name));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        digests.insert(name, hash.result());
    }
    return digests;
}

QMap<QString, QByteArray> treeDigest(const QString& folder)
{
    QMap<QString, QByteArray> digests;
    const QDir root(folder);
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        digests.insert(root.relativeFilePath(path), hash.result());
    }
    return digests;
}

namespace {

constexpr quint32 folderPermissionCapabilities
    = (1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH);

bool capabilitiesOfThisThread(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool setCapabilitiesOfThisThread(__user_cap_data_struct (&data)[2])
{
    __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FolderPermissionsKept::FolderPermissionsKept()
{
    __user_cap_data_struct data[2] {};
    if (!capabilitiesOfThisThread(data) || (data[0].effective & folderPermissionCapabilities) == 0)
        return;
    effectiveBefore[0] = data[0].effective;
    effectiveBefore[1] = data[1].effective;
    data[0].effective &= ~folderPermissionCapabilities;
    isChanged = setCapabilitiesOfThisThread(data);
}

FolderPermissionsKept::~FolderPermissionsKept()
{
    __user_cap_data_struct data[2] {};
    if (!isChanged || !capabilitiesOfThisThread(data))
        return;
    data[0].effective = effectiveBefore[0];
    data[1].effective = effectiveBefore[1];
    setCapabilitiesOfThisThread(data);
}

void keepToFolderPermissionsForGood()
{
    // Without them in the bounding set, root's program does not get them back when it starts.
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0);
    ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0);
}

FullFileSystem::FullFileSystem()
{
    const QByteArray where = QFile::encodeName(folder.path());
    if (::mount("imprinta-test", where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") != 0) {
        problem = QStringLiteral("a small file system cannot be mounted here (%1); it takes root")
                      .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    hasMounted = true;
    QFile filling(folder.filePath(QStringLiteral("filling")));
    if (!filling.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filling.write(block) == block.size()) {
    }
}

FullFileSystem::~FullFileSystem()
{
    if (hasMounted)
        ::umount2(QFile::encodeName(folder.path()).constData(), MNT_DETACH);
}

void addFailedSaveRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("reason");

    // 256 bytes with its extension ".jpeg", one too many for the file system.
    const QString tooLong = QString(NAME_MAX - 4, QLatin1Char('n')) + QStringLiteral(".jpg");
    QTest::newRow("name too long") << tooLong << "none" << "File name too long";
    QTest::newRow("a file where its folder must go") << "2026/a.jpg"
                                                     << "file at 2026"
                                                     << "Not a directory";
    QTest::newRow("read-only folder") << "a.jpg"
                                      << "read-only destination"
                                      << "Permission denied";
    QTest::newRow("full disk") << "a.jpg"
                               << "full destination"
                               << "No space left on device";
}

QString shortenedForMessage(const QString& name)
{
    return name.size() <= 80 ? name : name.left(53) + QChar(0x2026) + name.right(26);
}

QString blockSaving(const QString& blocker, const QString& destination, std::optional<FullFileSystem>& fullDisk,
    QString& skipReason)
{
    if (blocker == QLatin1String("file at 2026")) {
        QFile file(QDir(destination).filePath(QStringLiteral("2026")));
        if (!file.open(QIODevice::WriteOnly))
            QTest::qFail("cannot make the file in the way", __FILE__, __LINE__);
    }
    if (blocker == QLatin1String("read-only destination"))
        QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (blocker != QLatin1String("full destination"))
        return destination;
    fullDisk.emplace();
    if (fullDisk->isMounted())
        return fullDisk->path();
    skipReason = fullDisk->reason();
    return QString();
}

QByteArray writtenByQt(const QImage& image, const char* format, int quality, bool isProgressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(isProgressive);
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray jpegWrittenByQt(const QImage& image, int quality) { return writtenByQt(image, "jpeg", quality); }

QByteArray exifOrientationBlock(quint16 orientation)
{
    // The TIFF header: "MM" for big-endian numbers, the mark 42 (the byte '*'), and offset 8,
    // where the directory follows at once. The lengths are passed explicitly because the literals
    // contain zero bytes, at which a plain C string would end.
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2); // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, count 1
    // A SHORT sits at the front of the four-byte value field, high byte first. Orientation 6 gives
    // 00 06, then two zero bytes of padding and four for the absent next directory, which makes
    // the block 26 bytes long.
    tiff += char(orientation >> 8);
    tiff += char(orientation & 0xff);
    tiff += QByteArray(6, '\0'); // value padding, then no next IFD
    return tiff;
}

namespace {

void appendBigEndian(QByteArray& bytes, quint32 value, int size)
{
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
}

} // namespace

QByteArray bigEndianTiff(int width, int height)
{
    struct Entry {
        quint16 tag;
        quint16 type;
        quint32 value;
    };
    const quint16 shortType = 3;
    const quint16 longType = 4;
    const quint32 entryCount = 8;
    const quint32 pixelsAt = 8 + 2 + 12 * entryCount + 4;
    const quint32 pixelBytes = quint32(width * height);
    const Entry entries[entryCount] = { { 0x0100, shortType, quint32(width) },
        { 0x0101, shortType, quint32(height) }, { 0x0102, shortType, 8 }, { 0x0103, shortType, 1 },
        { 0x0106, shortType, 1 }, { 0x0111, longType, pixelsAt }, { 0x0116, shortType, quint32(height) },
        { 0x0117, longType, pixelBytes } };
    QByteArray tiff("MM\0*", 4);
    appendBigEndian(tiff, 8, 4);
    appendBigEndian(tiff, entryCount, 2);
    for (const Entry& entry : entries) {
        appendBigEndian(tiff, entry.tag, 2);
        appendBigEndian(tiff, entry.type, 2);
        appendBigEndian(tiff, 1, 4);
        // A value shorter than its field stands at the field's start.
        appendBigEndian(tiff, entry.type == shortType ? entry.value << 16 : entry.value, 4);
    }
    appendBigEndian(tiff, 0, 4);
    for (quint32 pixel = 0; pixel < pixelBytes; ++pixel)
        tiff.append(char(pixel * 7 % 256));
    return tiff;
}

QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation)
{
    const QByteArray payload = QByteArray("Exif\0\0", 6) + exifOrientationBlock(orientation);
    QByteArray segment("\xff\xe1", 2);
    // The length field of a JPEG segment counts itself but not the marker before it. With the
    // 26-byte block the payload is 6 + 26 = 32 bytes, so the length is 34, written as 00 22.
    const int length = payload.size() + 2;
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += payload;
    // The first two bytes are the start-of-image marker, which has to stay in front; the EXIF
    // segment goes right behind it and the rest of the file follows unchanged.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

bool isCloseColor(QRgb actual, QRgb expected, int tolerance)
{
    // The tolerance is inclusive and applies to each channel alone: with 2, a red of 100 matches
    // 98 to 102, however far the other channels are off within their own range.
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance
        && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance
        && qAbs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    // The signal is ignored before the limit is lowered, so that no write can meet the new limit
    // while the default action would still end the process.
    sigaction(SIGXFSZ, &ignore, &previousAction);
    // Only the soft limit is lowered: anyone may raise it again up to the hard one.
    const struct rlimit limit = { bytes, previousLimit.rlim_max };
    // A soft limit above the hard one is refused by setrlimit, which fails the test here.
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        QTest::qFail("cannot limit the size of files", __FILE__, __LINE__);
}

FileSizeLimit::~FileSizeLimit()
{
    // Undone in the reverse order: the limit goes first, while SIGXFSZ is still ignored.
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);
}

ListingGate::ListingGate(const QString& heldFolder)
    : heldFolder(heldFolder)
{
}

std::function<FolderListing(const ListingRequest& request)> ListingGate::lister() const
{
    return [state = state, heldFolder = heldFolder](const ListingRequest& request) {
        if (request.folder == heldFolder) {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->opened.wait(lock, [&] { return state->isOpen; });
        }
        return listImages(request, imageNamePatterns);
    };
}

void ListingGate::open()
{
    {
        // The flag changes under the mutex so that a lister cannot test it, find it false and then
        // miss the notification before it sleeps. Calling this twice does no harm, which the
        // destructor relies on.
        std::lock_guard<std::mutex> lock(state->mutex);
        state->isOpen = true;
    }
    state->opened.notify_all();
}

int folderListingThreadCount()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    // Linux shows each thread of the process as a folder here, with the thread's name in its comm
    // file.
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        // The name ends with a newline, hence the trimming. A thread that ends between the listing
        // and the opening adds nothing, and the boolean adds 1 or 0.
        count += name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "folder listing";
    }
    return count;
}

namespace {

bool isOk(const heif_error& error) { return error.code == heif_error_Ok; }

// Called by heif_context_write with the file's bytes; userData is the QByteArray that heifFileOf
// passed along. Appending keeps the result right even if the bytes come in several pieces.
heif_error appendTo(heif_context*, const void* data, size_t size, void* userData)
{
    static_cast<QByteArray*>(userData)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error { heif_error_Ok, heif_suberror_Unspecified, "" };
}

// The stored pixels as interleaved 8-bit RGB(A), as libheif takes them.
heif_image* heifImageOf(const QImage& stored)
{
    const bool hasAlpha = stored.hasAlphaChannel();
    // These two formats hold their channels in the byte order R, G, B(, A) on every machine, as
    // the interleaved chroma formats below require.
    const QImage pixels = stored.convertToFormat(hasAlpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    heif_image* image = nullptr;
    if (!isOk(heif_image_create(pixels.width(), pixels.height(), heif_colorspace_RGB,
            hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image)))
        return nullptr;
    int stride = 0;
    if (!isOk(heif_image_add_plane(image, heif_channel_interleaved, pixels.width(), pixels.height(), 8))) {
        // No owner holds the image yet, so this early return has to release it by hand.
        heif_image_release(image);
        return nullptr;
    }
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows are copied one at a time because the two images may pad them differently: five RGB
    // pixels take 15 bytes, which QImage pads to 16, while libheif reports its own stride.
    const qsizetype rowBytes = qsizetype(pixels.width()) * (hasAlpha ? 4 : 3);
    for (int y = 0; y < pixels.height(); ++y)
        memcpy(plane + qsizetype(y) * stride, pixels.constScanLine(y), size_t(rowBytes));
    if (stored.colorSpace().isValid()) {
        const QByteArray profile = stored.colorSpace().iccProfile();
        heif_image_set_raw_color_profile(image, "prof", profile.constData(), size_t(profile.size()));
    }
    return image;
}

// The EXIF item as the file holds it, built here so that it does not depend on how a version of
// libheif fills in the offset.
QByteArray heifExifItemOf(const QByteArray& exif, HeifExifHeader header)
{
    const QByteArray prefix
        = header == HeifExifHeader::AppleExifHeader ? QByteArray("Exif\0\0", 6) : QByteArray();
    QByteArray item;
    appendBigEndian(item, quint32(prefix.size()), 4);
    return item + prefix + exif;
}

QByteArray heifFileOf(const QImage& stored, HeifCodec codec, int orientation, const QByteArray& exif,
    const QByteArray& xmp, HeifExifHeader exifHeader)
{
    const std::unique_ptr<heif_context, void (*)(heif_context*)> context(
        heif_context_alloc(), heif_context_free);
    heif_encoder* encoder = nullptr;
    if (!isOk(heif_context_get_encoder_for_format(context.get(),
            codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1, &encoder)))
        return QByteArray();
    const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoderOwner(encoder, heif_encoder_release);
    heif_encoder_set_lossy_quality(encoder, 95);
    const std::unique_ptr<heif_image, void (*)(const heif_image*)> image(
        heifImageOf(stored), heif_image_release);
    const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> options(
        heif_encoding_options_alloc(), heif_encoding_options_free);
    options->image_orientation = heif_orientation(orientation);
    heif_image_handle* handle = nullptr;
    if (!image
        || !isOk(heif_context_encode_image(context.get(), image.get(), encoder, options.get(), &handle)))
        return QByteArray();
    const std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle*)> handleOwner(
        handle, heif_image_handle_release);
    const QByteArray exifItem = heifExifItemOf(exif, exifHeader);
    if (!exif.isEmpty()
        && !isOk(heif_context_add_generic_metadata(
            context.get(), handle, exifItem.constData(), int(exifItem.size()), "Exif", nullptr)))
        return QByteArray();
    if (!xmp.isEmpty()
        && !isOk(heif_context_add_XMP_metadata(context.get(), handle, xmp.constData(), int(xmp.size()))))
        return QByteArray();
    QByteArray file;
    heif_writer writer { 1, appendTo };
    return isOk(heif_context_write(context.get(), &writer, &file)) ? file : QByteArray();
}

} // namespace

void saveHeifFixture(const QImage& stored, const QString& path, HeifCodec codec, int orientation,
    const QByteArray& exif, const QByteArray& xmp, HeifExifHeader exifHeader)
{
    heif_init(nullptr);
    const QByteArray bytes = heifFileOf(stored, codec, orientation, exif, xmp, exifHeader);
    heif_deinit();
    QFile file(path);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        QTest::qFail(
            qPrintable(QStringLiteral("cannot write the HEIF fixture %1").arg(path)), __FILE__, __LINE__);
}

void saveSvgDrawingLime(const QString& path, SvgLink link, const QString& limeFolder)
{
    const QString picture = QDir(limeFolder).filePath(QStringLiteral("lime.png"));
    const QString document = QDir(limeFolder).filePath(QStringLiteral("lime.svg"));
    saveFixture(filledImage(200, 200, QColor(0, 255, 0)), picture);
    const QByteArray drawing = link == SvgLink::Image
        ? "<image width='200' height='200' xlink:href='" + QFile::encodeName(picture) + "'/>"
        : "<use xlink:href='" + QFile::encodeName(document) + "#mark'/>";
    const QByteArray svg
        = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
          " width='200' height='200'>"
        + drawing + "</svg>";
    const QByteArray limeSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='200'>"
                               "<rect id='mark' width='200' height='200' fill='#00ff00'/></svg>";
    QFile limeFile(document);
    QFile file(path);
    if (!limeFile.open(QIODevice::WriteOnly) || limeFile.write(limeSvg) != limeSvg.size()
        || !file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size())
        QTest::qFail(
            qPrintable(QStringLiteral("cannot write the SVG fixture %1").arg(path)), __FILE__, __LINE__);
}

void addSvgUnderPhotoNameRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SvgLink>("link");
    QTest::newRow("image under .png") << QStringLiteral("innocent.png") << SvgLink::Image;
    QTest::newRow("image under .jpg") << QStringLiteral("holiday.jpg") << SvgLink::Image;
    QTest::newRow("image under .tiff") << QStringLiteral("scan.tiff") << SvgLink::Image;
    QTest::newRow("image under .webp") << QStringLiteral("shared.webp") << SvgLink::Image;
    QTest::newRow("use under .png") << QStringLiteral("innocent.png") << SvgLink::Use;
}

QStringList saveRasterPhotos(const QString& folder)
{
    const QStringList names { QStringLiteral("photo-jpg.jpg"), QStringLiteral("photo-png.png"),
        QStringLiteral("photo-tiff.tiff"), QStringLiteral("photo-webp.webp") };
    for (const QString& name : names)
        saveFixture(filledImage(60, 40, Qt::white), QDir(folder).filePath(name));
    return names;
}

int limePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qGreen(pixel) > 200 && qRed(pixel) < 80 && qBlue(pixel) < 80;
        }
    }
    return count;
}

bool runsConvert(const QStringList& arguments)
{
    QProcess convert;
    convert.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    convert.start(QStringLiteral("convert"), arguments);
    return convert.waitForFinished(60000) && convert.exitStatus() == QProcess::NormalExit
        && convert.exitCode() == 0;
}

double psnrOf(const QImage& image, const QImage& reference)
{
    // Two null images have equal sizes, so they need their own test; it also keeps the division
    // below from dividing by zero pixels.
    if (image.size() != reference.size() || image.isNull())
        return 0;
    // Both become 32-bit pixels, so the rows can be read as QRgb and an alpha channel plays no
    // part.
    const QImage left = image.convertToFormat(QImage::Format_RGB32);
    const QImage right = reference.convertToFormat(QImage::Format_RGB32);
    double squaredErrors = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* leftRow = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* rightRow = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const int red = qRed(leftRow[x]) - qRed(rightRow[x]);
            const int green = qGreen(leftRow[x]) - qGreen(rightRow[x]);
            const int blue = qBlue(leftRow[x]) - qBlue(rightRow[x]);
            squaredErrors += red * red + green * green + blue * blue;
        }
    }
    // The mean runs over three channels per pixel. If every channel is off by exactly 1 it is 1,
    // and the result is 10 * log10(65025), about 48.1 dB.
    const double meanSquaredError = squaredErrors / (3.0 * left.width() * left.height());
    return meanSquaredError == 0 ? 100 : 10 * std::log10(255.0 * 255.0 / meanSquaredError);
}

namespace {

QByteArray writtenWith(const QImage& image, const char* format, bool isProgressive = false)
{
    const QByteArray bytes = writtenByQt(image, format, 90, isProgressive);
    if (bytes.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("cannot write %1").arg(QLatin1String(format))), __FILE__, __LINE__);
    return bytes;
}

QByteArray heifWith(const QImage& image, HeifCodec codec)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.heif"));
    saveHeifFixture(image, path, codec);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct WholePhoto {
    const char* kind;
    const char* suffix;
    QByteArray contents;
};

QList<WholePhoto> wholePhotos()
{
    const QImage photo = cutPhotoOriginal();
    return {
        { "baseline JPEG", "jpg", writtenWith(photo, "jpeg") },
        { "progressive JPEG", "jpg", writtenWith(photo, "jpeg", true) },
        { "turned JPEG", "jpg", withExifOrientation(writtenWith(photo, "jpeg"), 6) },
        { "PNG", "png", writtenWith(photo, "png") },
        { "TIFF", "tiff", writtenWith(photo, "tiff") },
        // Its directory first, as scanners write it, so that its strip is what is cut.
        { "big-endian TIFF", "tiff", bigEndianTiff(photo.width(), photo.height()) },
        { "WebP", "webp", writtenWith(photo, "webp") },
        { "BMP", "bmp", writtenWith(photo, "bmp") },
        { "HEIC", "heic", heifWith(photo, HeifCodec::Hevc) },
        { "AVIF", "avif", heifWith(photo, HeifCodec::Av1) },
    };
}

} // namespace

QImage cutPhotoOriginal()
{
    // Smooth shades under fine noise, so that every format spends its bytes over the whole picture.
    QImage photo(160, 120, QImage::Format_RGB32);
    QRandomGenerator random(35);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(48));
            photo.setPixel(x, y, qRgb(qMin(255, x + grain), qMin(255, 2 * y + grain), qMin(255, 120 + grain)));
        }
    }
    return photo;
}

QList<CutPhoto> cutPhotos()
{
    QList<CutPhoto> cut;
    for (const WholePhoto& whole : wholePhotos()) {
        const qsizetype size = whole.contents.size();
        const auto add = [&](const QString& where, qsizetype length) {
            cut.append({ QStringLiteral("%1, %2.%3")
                             .arg(QLatin1String(whole.kind), where, QLatin1String(whole.suffix)),
                whole.contents.left(length) });
        };
        for (const int percent : { 10, 50, 90, 99 })
            add(QStringLiteral("%1 %").arg(percent), size * percent / 100);
        add(QStringLiteral("400 bytes short"), size - 400);
    }
    return cut;
}

void saveCutPhotos(const QList<CutPhoto>& photos, const QString& folder)
{
    for (const CutPhoto& photo : photos) {
        QFile file(QDir(folder).filePath(photo.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(photo.contents) != photo.contents.size())
            QTest::qFail(qPrintable(QStringLiteral("cannot write %1").arg(file.fileName())), __FILE__, __LINE__);
    }
}

QList<CutPhoto> photosWithoutEndMarker()
{
    const QImage photo = cutPhotoOriginal();
    return {
        { QStringLiteral("baseline JPEG without end marker.jpg"), writtenWith(photo, "jpeg").chopped(2) },
        { QStringLiteral("progressive JPEG without end marker.jpg"), writtenWith(photo, "jpeg", true).chopped(2) },
    };
}

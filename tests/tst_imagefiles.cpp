#include "allocationlimit.h"
#include "decodebuffer.h"
#include "fixtures.h"
#include "imagefiles.h"
#include "imageheader.h"
#include "resize.h"
#include "unfinishedfile.h"

#include <QBuffer>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

class TestImageFiles : public QObject {
    Q_OBJECT

private slots:
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writeChoosesFormatBySuffix_data();
    void writeChoosesFormatBySuffix();
    void writeReplacesLinkNotItsTarget_data();
    void writeReplacesLinkNotItsTarget();
    void failedWriteKeepsLink_data();
    void failedWriteKeepsLink();
    void failedWriteSaysWhy_data();
    void failedWriteSaysWhy();
    void writtenFileTakesUmask_data();
    void writtenFileTakesUmask();
    void allocationLimitIsRaised();
    void bufferedReadMatchesPlainRead_data();
    void bufferedReadMatchesPlainRead();
    void heldImageKeepsItsPixels();
    void bufferIsReusedOnceDropped();
    void bufferKeepsAboutWhatThePhotoNeeds();
    void bufferUnderAHeldImageIsGivenBackWhole();
    void bufferGrowsInPlace();
    void bufferedReadKeepsAllocationLimit();
    void heifRotationIsApplied_data();
    void heifRotationIsApplied();
    void heifKeepsAlphaAndProfile_data();
    void heifKeepsAlphaAndProfile();
    void heifReadKeepsAllocationLimit_data();
    void heifReadKeepsAllocationLimit();
    void heifContentWinsOverName();
    void animatedWebpGivesFirstFrame();
    void cutPhotoIsRefused_data();
    void cutPhotoIsRefused();
    void damagedPhotoIsRefused_data();
    void damagedPhotoIsRefused();
    void photoWithoutEndMarkerIsRead_data();
    void photoWithoutEndMarkerIsRead();
    void jpegIsToldByContent_data();
    void jpegIsToldByContent();
    void headerWithoutSizeGivesNoPhoto();
    // Last: once the program is ending, no temporary file may be made for the rest of its life.
    void endRemovesUnfinishedFiles();
};

namespace {

// Encodes into memory, so that tests can cut or extend the bytes before saving them.
QByteArray encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Formats without progressive scans, such as PNG, ignore this.
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// A JPEG of a picture with detail, so that rows taken from another picture would show.
QByteArray jpegOf(const QImage& image, bool progressive = false)
{
    return encoded(image, "jpeg", progressive);
}

// Adds a comment marker right after the start of the file, as cameras and editors write them.
QByteArray withComment(const QByteArray& jpeg, const QByteArray& comment)
{
    // A JPEG segment's length counts its own two bytes but not the marker. A comment of 23 bytes
    // gives 25, written high byte first as 0x00 0x19. The field has 16 bits, so a comment may have
    // at most 65533 bytes.
    const int length = int(comment.size()) + 2;
    // The first two bytes are the start-of-image marker, which has to stay in front. The sum must
    // begin with a QByteArray, since a literal plus a char would be pointer arithmetic.
    return jpeg.left(2) + "\xff\xfe" + char(length >> 8) + char(length & 0xff) + comment + jpeg.mid(2);
}

// The channels climb at different rates and wrap at 256, so neighbouring rows and columns differ:
// red goes from 252 at x = 36 to 3 at x = 37.
QImage stripes(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256));
    }
    // Gives the comparison of texts something to find in files that carry them.
    image.setText(QStringLiteral("Title"), QStringLiteral("stripes"));
    return image;
}

// A failed QVERIFY normally returns from this helper alone: the test is marked as failed, but the
// caller carries on. The file is flushed and closed on return, so it can be read straight
// afterwards.
void saveBytes(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

// Stored pixels with a red mark in the upper-left corner and a blue one in the upper-right, on
// grey, so that every turn and mirror puts them somewhere else.
QImage markedCorners()
{
    QImage image = filledImage(48, 32, QColor(128, 128, 128));
    QPainter painter(&image);
    painter.fillRect(0, 0, 12, 8, Qt::red);
    painter.fillRect(36, 0, 12, 8, Qt::blue);
    return image;
}

enum class Corner { UpperLeft, UpperRight, LowerRight, LowerLeft };

// Samples a few pixels inside the corner, where lossy coding has blurred less than at an edge. In
// a 48 by 32 picture the right column is 44 and the bottom row 28. The point stays inside a 12 by
// 8 mark even after a quarter turn makes the mark 8 wide.
QRgb colorNear(const QImage& image, Corner corner)
{
    const int left = 3;
    const int right = image.width() - 4;
    const int top = 3;
    const int bottom = image.height() - 4;
    switch (corner) {
    case Corner::UpperLeft:
        return image.pixel(left, top);
    case Corner::UpperRight:
        return image.pixel(right, top);
    case Corner::LowerRight:
        return image.pixel(right, bottom);
    case Corner::LowerLeft:
        return image.pixel(left, bottom);
    }
    return 0;
}

// What a path holds, without following a link at it: a file's bytes, a folder's entries, a link's
// text, or nothing.
QString stateOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder of ")
            + QDir(path)
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                  .join(QLatin1Char(' '));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("nothing");
    return QStringLiteral("file of ") + QString::fromLatin1(file.readAll().toHex());
}

// A destination folder "out" with a link at an output's name, beside a file, a folder and a name
// that does not exist, all outside it, and with a second file inside it.
class LinkFixture {
public:
    LinkFixture(const QString& name, const QString& linkText)
    {
        QDir(root.path()).mkdir(QStringLiteral("out"));
        QDir(root.path()).mkdir(QStringLiteral("folder"));
        saveBytes("outside contents", root.filePath(QStringLiteral("outside.png")));
        saveBytes("inside contents", destination().filePath(QStringLiteral("inside.png")));
        // "%1" in the link's text stands for the root, for a link by absolute path.
        const QString text = QString(linkText).replace(QLatin1String("%1"), root.path());
        QVERIFY(QFile::link(text, outputPath(name)));
        linkTarget = destination().absoluteFilePath(text);
        targetBefore = stateOf(linkTarget);
    }

    QDir destination() const { return QDir(root.filePath(QStringLiteral("out"))); }
    QString outputPath(const QString& name) const { return destination().filePath(name); }
    QStringList destinationEntries() const
    {
        return destination().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir root;
    QString linkTarget;
    QString targetBefore;
};

void addLinkRows()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("linkText");

    const QString longName = QString(NAME_MAX - 4, QLatin1Char('n')) + QStringLiteral(".png");
    QTest::newRow("link to a file outside") << "a.png"
                                            << "../outside.png";
    QTest::newRow("absolute link to a file outside") << "a.png"
                                                     << "%1/outside.png";
    QTest::newRow("dangling link") << "a.png"
                                   << "../missing.png";
    QTest::newRow("link to a folder") << "a.png"
                                      << "../folder";
    QTest::newRow("link to another file of the destination") << "a.png"
                                                             << "inside.png";
    QTest::newRow("link to a file outside, name too long for a save file's suffix")
        << longName << "../outside.png";
}

} // namespace

enum class WritePlace { Folder, FolderAtTheName, MissingFolder, ReadOnlyFolder, FullFileSystem, SizeLimitedDisk };

// What stands at a result's name before it is written.
enum class EarlierEntry { None, File, Link };

Q_DECLARE_METATYPE(HeifCodec)
Q_DECLARE_METATYPE(Corner)
Q_DECLARE_METATYPE(WritePlace)
Q_DECLARE_METATYPE(EarlierEntry)

void TestImageFiles::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("fileSizeLimit"); // 0: no limit, the write fails before any file is opened

    QTest::newRow("no writer for the suffix") << "old.nosuchformat" << filledImage(8, 8, Qt::red) << 0;
    QTest::newRow("empty picture") << "old.png" << QImage() << 0;
    // Noise encodes to far more than the limit in any format, so the disk refuses it midway.
    const QImage noise = noiseImage(256, 256);
    // The limit of 16384 bytes leaves two bits for each of the 65536 pixels, too few for noise.
    QTest::newRow("disk refuses the png midway") << "old.png" << noise << 16384;
    QTest::newRow("disk refuses the jpeg midway") << "old.jpg" << noise << 16384;
    // The name is exactly NAME_MAX bytes long, so the file itself can exist, but a temporary name
    // made by appending to it cannot.
    QTest::newRow("disk refuses midway, name too long for a save file's suffix")
        << QString(NAME_MAX - 4, QLatin1Char('n')) + QStringLiteral(".png") << noise << 16384;
}

void TestImageFiles::failedWriteKeepsOldFile()
{
    QFETCH(QString, name);
    QFETCH(QImage, image);
    QFETCH(int, fileSizeLimit);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile old(folder.filePath(name));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier contents") > 0);
    old.close();

    // An optional lets rows with a limit of 0 run without one, and lets the limit end right after
    // the write, before the checks touch files again.
    std::optional<FileSizeLimit> limit;
    if (fileSizeLimit > 0)
        limit.emplace(fileSizeLimit);
    const bool written = writeImage(image, old.fileName(), 85);
    limit.reset();
    QVERIFY(!written);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier contents"));
    // Hidden files are listed too, so a temporary file left behind by the failed write fails the
    // test.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { name });
}

void TestImageFiles::writeChoosesFormatBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signature");

    QTest::newRow("png") << "a.png" << QByteArray("\x89PNG");
    QTest::newRow("upper-case jpeg") << "a.JPEG" << QByteArray("\xff\xd8\xff");
    QTest::newRow("bmp") << "a.bmp" << QByteArray("BM");
    // These are the first bytes of a little-endian TIFF. A big-endian one would begin with MM and
    // fail here.
    QTest::newRow("tiff") << "a.tiff" << QByteArray("II*");
    QTest::newRow("ppm") << "a.ppm" << QByteArray("P6");
    QTest::newRow("webp") << "a.webp" << QByteArray("RIFF");
    // An empty signature selects the check at offset 4 instead of the one at the start.
    QTest::newRow("upper-case avif") << "a.AVIF" << QByteArray();
}

void TestImageFiles::writeChoosesFormatBySuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signature);

    QTemporaryDir folder;
    QVERIFY(writeImage(filledImage(8, 8, Qt::red), folder.filePath(name), 85));
    QFile written(folder.filePath(name));
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // An AVIF file starts with the size of its file type box.
    QVERIFY(signature.isEmpty() ? bytes.mid(4, 8) == "ftypavif" : bytes.startsWith(signature));
    // Reading back catches a file that has the right signature but unusable contents. The
    // tolerance allows for the lossy formats.
    QVERIFY(isCloseColor(readImage(folder.filePath(name)).pixel(4, 4), qRgb(255, 0, 0), 4));
}

void TestImageFiles::writeReplacesLinkNotItsTarget_data() { addLinkRows(); }

void TestImageFiles::writeReplacesLinkNotItsTarget()
{
    QFETCH(QString, name);
    QFETCH(QString, linkText);
    LinkFixture fixture(name, linkText);
    const QStringList entriesBefore = fixture.destinationEntries();

    QVERIFY(writeImage(filledImage(8, 8, Qt::red), fixture.outputPath(name), 85));
    QCOMPARE(stateOf(fixture.linkTarget), fixture.targetBefore);
    const QFileInfo written(fixture.outputPath(name));
    QVERIFY(!written.isSymLink());
    QVERIFY(written.isFile());
    QCOMPARE(readImage(written.filePath()).pixel(4, 4), qRgb(255, 0, 0));
    QCOMPARE(fixture.destinationEntries(), entriesBefore);
}

void TestImageFiles::failedWriteKeepsLink_data() { addLinkRows(); }

void TestImageFiles::failedWriteKeepsLink()
{
    QFETCH(QString, name);
    QFETCH(QString, linkText);
    LinkFixture fixture(name, linkText);
    const QString linkBefore = stateOf(fixture.outputPath(name));
    const QStringList entriesBefore = fixture.destinationEntries();

    // Noise encodes to far more than the limit, so the disk refuses it midway.
    std::optional<FileSizeLimit> limit(std::in_place, 16384);
    const bool written = writeImage(noiseImage(256, 256), fixture.outputPath(name), 85);
    limit.reset();
    QVERIFY(!written);
    QCOMPARE(stateOf(fixture.outputPath(name)), linkBefore);
    QCOMPARE(stateOf(fixture.linkTarget), fixture.targetBefore);
    QCOMPARE(fixture.destinationEntries(), entriesBefore);
}

void TestImageFiles::failedWriteSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<WritePlace>("place");
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QString>("reason");

    const QString tooLong = QString(NAME_MAX - 3, QLatin1Char('n')) + QStringLiteral(".png");
    const QString longName = QString(NAME_MAX - 4, QLatin1Char('n')) + QStringLiteral(".png");
    const QImage small = filledImage(8, 8, Qt::red);
    const QImage noise = noiseImage(256, 256);
    QTest::newRow("name too long") << tooLong << WritePlace::Folder << small << "File name too long";
    QTest::newRow("folder at the name") << "a.png" << WritePlace::FolderAtTheName << small << "Is a directory";
    QTest::newRow("folder missing") << "a.png" << WritePlace::MissingFolder << small << "No such file or directory";
    QTest::newRow("folder missing, long name")
        << longName << WritePlace::MissingFolder << small << "No such file or directory";
    QTest::newRow("read-only folder") << "a.png" << WritePlace::ReadOnlyFolder << small << "Permission denied";
    QTest::newRow("read-only folder, long name")
        << longName << WritePlace::ReadOnlyFolder << small << "Permission denied";
    // A small file is written in one piece when it is committed, a large one on the way.
    QTest::newRow("full disk, small file")
        << "a.png" << WritePlace::FullFileSystem << small << "No space left on device";
    QTest::newRow("full disk, large file")
        << "a.png" << WritePlace::FullFileSystem << noise << "No space left on device";
    QTest::newRow("full disk, long name")
        << longName << WritePlace::FullFileSystem << small << "No space left on device";
    QTest::newRow("disk refuses midway") << "a.png" << WritePlace::SizeLimitedDisk << noise << "File too large";
    QTest::newRow("disk refuses midway, long name")
        << longName << WritePlace::SizeLimitedDisk << noise << "File too large";
}

// Each in the system's own words, which these tests read in English.
void TestImageFiles::failedWriteSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(WritePlace, place);
    QFETCH(QImage, image);
    QFETCH(QString, reason);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    std::optional<FullFileSystem> fullDisk;
    QString folder = root.path();
    if (place == WritePlace::MissingFolder)
        folder = root.filePath(QStringLiteral("gone"));
    if (place == WritePlace::FolderAtTheName)
        QVERIFY(QDir(folder).mkdir(name));
    if (place == WritePlace::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (place == WritePlace::FullFileSystem) {
        fullDisk.emplace();
        if (!fullDisk->isMounted())
            QSKIP(qPrintable(fullDisk->reason()));
        folder = fullDisk->path();
    }
    const QStringList entriesBefore = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QString problem;
    bool written = false;
    {
        const FolderPermissionsKept keptAsAnyUser;
        std::optional<FileSizeLimit> limit;
        if (place == WritePlace::SizeLimitedDisk)
            limit.emplace(16384);
        written = writeImage(image, QDir(folder).filePath(name), 85, &problem);
    }
    QFile::setPermissions(root.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(problem, reason);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entriesBefore);
}

void TestImageFiles::writtenFileTakesUmask_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<EarlierEntry>("earlier");
    QTest::addColumn<int>("mode");

    const QString longName = QString(NAME_MAX - 4, QLatin1Char('n')) + QStringLiteral(".png");
    QTest::newRow("new file") << "a.png" << EarlierEntry::None << 0600;
    QTest::newRow("new file, long name") << longName << EarlierEntry::None << 0600;
    QTest::newRow("link at the name") << "a.png" << EarlierEntry::Link << 0600;
    QTest::newRow("link at the name, long name") << longName << EarlierEntry::Link << 0600;
    QTest::newRow("file replaced keeps its mode") << "a.png" << EarlierEntry::File << 0640;
    QTest::newRow("file replaced keeps its mode, long name") << longName << EarlierEntry::File << 0640;
}

// Under umask 077 a new file is the user's alone; a file replaced keeps the mode it had.
void TestImageFiles::writtenFileTakesUmask()
{
    QFETCH(QString, name);
    QFETCH(EarlierEntry, earlier);
    QFETCH(int, mode);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    if (earlier == EarlierEntry::Link)
        QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere.png")), path));
    if (earlier == EarlierEntry::File) {
        saveBytes("earlier contents", path);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    }

    const mode_t umaskBefore = ::umask(077);
    const bool written = writeImage(filledImage(8, 8, Qt::red), path, 85);
    ::umask(umaskBefore);
    QVERIFY(written);
    struct stat status;
    QVERIFY(::lstat(QFile::encodeName(path).constData(), &status) == 0);
    QVERIFY(S_ISREG(status.st_mode));
    QCOMPARE(int(status.st_mode & 07777), mode);
}

void TestImageFiles::allocationLimitIsRaised()
{
    raiseImageAllocationLimit();
    // Qt counts this limit in megabytes.
    QCOMPARE(QImageReader::allocationLimit(), 2048);
}

void TestImageFiles::bufferedReadMatchesPlainRead_data()
{
    QTest::addColumn<QByteArray>("contents");

    const QImage picture = stripes(120, 80);
    QTest::newRow("baseline") << jpegOf(picture);
    QTest::newRow("progressive") << jpegOf(picture, true);
    QTest::newRow("grey") << jpegOf(stripes(120, 80, QImage::Format_Grayscale8));
    QImage described = picture;
    described.setText(QStringLiteral("Author"), QStringLiteral("\u00c9lodie"));
    QTest::newRow("comments") << withComment(jpegOf(described), "no key here: only words");
    QImage inches = picture;
    inches.setDotsPerMeterX(qRound(300 / 0.0254));
    inches.setDotsPerMeterY(qRound(150 / 0.0254));
    QTest::newRow("density in inches") << jpegOf(inches);
    QImage centimetres = picture;
    centimetres.setDotsPerMeterX(5000);
    centimetres.setDotsPerMeterY(7000);
    QTest::newRow("density in centimetres") << jpegOf(centimetres);
    QImage profiled = picture;
    profiled.setColorSpace(QColorSpace::DisplayP3);
    QTest::newRow("colour profile") << jpegOf(profiled);
    QTest::newRow("no end marker") << jpegOf(picture).chopped(2);
    QTest::newRow("progressive, no end marker") << jpegOf(picture, true).chopped(2);
    QTest::newRow("png") << encoded(picture, "PNG");
}

// The buffer first holds a white photo of the same size; none of it may reach the next one.
void TestImageFiles::bufferedReadMatchesPlainRead()
{
    QFETCH(QByteArray, contents);

    QTemporaryDir folder;
    const QString white = folder.filePath(QStringLiteral("white.jpg"));
    saveBytes(jpegOf(filledImage(120, 80, Qt::white)), white);
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    saveBytes(contents, path);

    DecodeBuffer buffer;
    // The white picture is a temporary that dies with this statement, which frees the buffer's
    // memory for the next read.
    QVERIFY(!readImage(white, buffer).isNull());
    const QImage buffered = readImage(path, buffer);
    const QImage plain = readImage(path);
    QVERIFY(!plain.isNull());
    QCOMPARE(buffered.format(), plain.format());
    QCOMPARE(buffered, plain);
    // Equality of 32-bit images ignores the unused byte, which must still be opaque.
    for (int y = 0; y < plain.height(); ++y)
        QVERIFY(std::memcmp(buffered.constScanLine(y), plain.constScanLine(y), plain.bytesPerLine()) == 0);
    QCOMPARE(buffered.colorSpace(), plain.colorSpace());
    QCOMPARE(buffered.text(), plain.text());
    QCOMPARE(buffered.dotsPerMeterX(), plain.dotsPerMeterX());
    QCOMPARE(buffered.dotsPerMeterY(), plain.dotsPerMeterY());
}

void TestImageFiles::heldImageKeepsItsPixels()
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.jpg"));
    saveBytes(jpegOf(stripes(64, 64)), first);
    const QString second = folder.filePath(QStringLiteral("second.jpg"));
    saveBytes(jpegOf(filledImage(64, 64, Qt::blue)), second);

    DecodeBuffer buffer;
    // Held across the second read, so that read must not decode into the same memory.
    const QImage held = readImage(first, buffer);
    const QImage next = readImage(second, buffer);
    // Compared only after both buffered reads, since an overwrite would come with the second.
    QCOMPARE(held, readImage(first));
    QCOMPARE(next, readImage(second));
}

namespace {

// The decoded sizes of the two photos below.
constexpr qsizetype largeBytes = 200 * 100 * 4;
constexpr qsizetype smallBytes = 100 * 50 * 4;

// A large photo and a small one of a quarter of its pixels, as JPEG files.
struct LargeAndSmallPhotos {
    LargeAndSmallPhotos()
    {
        saveBytes(jpegOf(stripes(200, 100)), large);
        saveBytes(jpegOf(stripes(100, 50)), small);
    }

    QTemporaryDir folder;
    const QString large = folder.filePath(QStringLiteral("large.jpg"));
    const QString small = folder.filePath(QStringLiteral("small.jpg"));
};

} // namespace

// Reuse is what spares the kernel's clearing of fresh memory for every photo.
void TestImageFiles::bufferIsReusedOnceDropped()
{
    const LargeAndSmallPhotos photos;

    DecodeBuffer buffer;
    const uchar* memory = readImage(photos.large, buffer).constBits();
    QCOMPARE(readImage(photos.small, buffer).constBits(), memory);
    QCOMPARE(readImage(photos.large, buffer).constBits(), memory);
}

// A worker's buffer must not hold a large photo's memory through a run of small ones; it keeps
// the part a smaller photo decodes into, whose pages are then not faulted in again.
void TestImageFiles::bufferKeepsAboutWhatThePhotoNeeds()
{
    const LargeAndSmallPhotos photos;

    DecodeBuffer buffer;
    const uchar* memory = readImage(photos.large, buffer).constBits();
    QCOMPARE(buffer.keptBytes(), largeBytes);
    QCOMPARE(buffer.fitTo(largeBytes / 2), qsizetype(0));
    QCOMPARE(buffer.keptBytes(), largeBytes);
    QCOMPARE(buffer.fitTo(smallBytes), largeBytes - smallBytes);
    QCOMPARE(buffer.keptBytes(), smallBytes);
    const QImage decoded = readImage(photos.small, buffer);
    QCOMPARE(decoded.constBits(), memory);
    QCOMPARE(decoded, readImage(photos.small));
    QCOMPARE(buffer.fitTo(0), smallBytes);
    QCOMPARE(buffer.keptBytes(), qsizetype(0));
}

// Between a small photo and a large one the buffer grows back within its memory, up to the
// largest photo since it was made; beyond that, it is given back for new memory.
void TestImageFiles::bufferGrowsInPlace()
{
    const LargeAndSmallPhotos photos;

    DecodeBuffer buffer;
    const uchar* memory = readImage(photos.large, buffer).constBits();
    QCOMPARE(buffer.fitTo(smallBytes), largeBytes - smallBytes);
    QVERIFY(!readImage(photos.small, buffer).isNull());
    QVERIFY(buffer.servesInPlace(largeBytes));
    QCOMPARE(buffer.fitTo(largeBytes), qsizetype(0));
    const QImage grown = readImage(photos.large, buffer);
    QCOMPARE(grown.constBits(), memory);
    QCOMPARE(grown, readImage(photos.large));
    QCOMPARE(buffer.keptBytes(), largeBytes);
    QVERIFY(!buffer.servesInPlace(largeBytes + 1));
    QCOMPARE(buffer.fitTo(largeBytes + 1), largeBytes);
    QCOMPARE(buffer.keptBytes(), qsizetype(0));
}

// Memory under an image still held is given back whole, so none of the image's pixels are dropped.
void TestImageFiles::bufferUnderAHeldImageIsGivenBackWhole()
{
    QTemporaryDir folder;
    const QString large = folder.filePath(QStringLiteral("large.jpg"));
    saveBytes(jpegOf(stripes(400, 200)), large);
    const qsizetype heldBytes = 400 * 200 * 4;

    DecodeBuffer buffer;
    const QImage held = readImage(large, buffer);
    const QImage copy = held.copy();
    QCOMPARE(buffer.fitTo(heldBytes / 4), heldBytes);
    QCOMPARE(buffer.keptBytes(), qsizetype(0));
    QCOMPARE(held, copy);
}

void TestImageFiles::bufferedReadKeepsAllocationLimit()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    saveBytes(jpegOf(filledImage(1024, 1024, Qt::red)), path);

    // Decoded to 32 bits, the photo takes 1024 * 1024 * 4 bytes, or 4 MB, which lies between the
    // limits of 3 and 5.
    QImageReader::setAllocationLimit(3);
    DecodeBuffer buffer;
    const QImage refused = readImage(path, buffer);
    QImageReader::setAllocationLimit(5);
    // Uses the same buffer again, so a refused read must leave it usable.
    const QImage allowed = readImage(path, buffer);
    // Comes before the checks because a failing one returns at once, and later tests would inherit
    // the limit of 5.
    raiseImageAllocationLimit();
    QVERIFY(refused.isNull());
    QCOMPARE(allowed.size(), QSize(1024, 1024));
}

void TestImageFiles::heifRotationIsApplied_data()
{
    QTest::addColumn<HeifCodec>("codec");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("isTurned");
    QTest::addColumn<Corner>("redCorner");
    QTest::addColumn<Corner>("blueCorner");

    // Where the corners of the stored pixels go under each EXIF orientation number.
    struct Turn {
        const char* name;
        bool isTurned;
        Corner red;
        Corner blue;
    };
    // Ordered by orientation number, with 1 at index 0. For number 6, a quarter turn clockwise,
    // the red mark goes from upper left to upper right and the blue one from upper right to lower
    // right, while 48 by 32 becomes 32 by 48.
    const Turn turns[] = { { "as stored", false, Corner::UpperLeft, Corner::UpperRight },
        { "mirrored", false, Corner::UpperRight, Corner::UpperLeft },
        { "half turn", false, Corner::LowerRight, Corner::LowerLeft },
        { "flipped", false, Corner::LowerLeft, Corner::LowerRight },
        { "transposed", true, Corner::UpperLeft, Corner::LowerLeft },
        { "quarter turn clockwise", true, Corner::UpperRight, Corner::LowerRight },
        { "transversed", true, Corner::LowerRight, Corner::UpperRight },
        { "quarter turn anticlockwise", true, Corner::LowerLeft, Corner::UpperLeft } };
    for (const auto& [codec, codecName] :
        { std::pair { HeifCodec::Hevc, "heic" }, std::pair { HeifCodec::Av1, "avif" } }) {
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const Turn& turn = turns[orientation - 1];
            // Yields 16 rows with names such as "heic 6 quarter turn clockwise".
            QTest::addRow("%s %d %s", codecName, orientation, turn.name)
                << codec << orientation << turn.isTurned << turn.red << turn.blue;
        }
    }
}

// The file's irot and imir boxes turn the picture; its EXIF block says the same, as phones write
// it, and must not turn it a second time.
void TestImageFiles::heifRotationIsApplied()
{
    QFETCH(HeifCodec, codec);
    QFETCH(int, orientation);
    QFETCH(bool, isTurned);
    QFETCH(Corner, redCorner);
    QFETCH(Corner, blueCorner);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.heic"));
    const QImage stored = markedCorners();
    saveHeifFixture(stored, path, codec, orientation, exifOrientationBlock(quint16(orientation)));
    const QImage image = readImage(path);
    QCOMPARE(image.size(), isTurned ? stored.size().transposed() : stored.size());
    // Hevc and Av1 coding shifts colours, hence the wide tolerance. On failure the colour found is
    // printed.
    QVERIFY2(isCloseColor(colorNear(image, redCorner), qRgb(255, 0, 0), 40),
        qPrintable(QColor(colorNear(image, redCorner)).name()));
    QVERIFY2(isCloseColor(colorNear(image, blueCorner), qRgb(0, 0, 255), 40),
        qPrintable(QColor(colorNear(image, blueCorner)).name()));
    // Both reads decode the same file, so they must agree exactly, without tolerance.
    DecodeBuffer buffer;
    QCOMPARE(readImage(path, buffer), image);
}

void TestImageFiles::heifKeepsAlphaAndProfile_data()
{
    QTest::addColumn<HeifCodec>("codec");
    // Written by the program's own AVIF encoder rather than by libheif's example of a phone.
    QTest::addColumn<bool>("isOwnResult");
    QTest::newRow("heic") << HeifCodec::Hevc << false;
    QTest::newRow("avif") << HeifCodec::Av1 << false;
    QTest::newRow("avif result") << HeifCodec::Av1 << true;
}

void TestImageFiles::heifKeepsAlphaAndProfile()
{
    QFETCH(HeifCodec, codec);
    QFETCH(bool, isOwnResult);
    QImage stored = filledImage(32, 24, QColor(0, 128, 255, 128), QImage::Format_ARGB32);
    QPainter(&stored).fillRect(0, 0, 16, 24, QColor(255, 0, 0));
    stored.setColorSpace(QColorSpace::DisplayP3);
    QTemporaryDir folder;
    const QString path
        = folder.filePath(isOwnResult ? QStringLiteral("clear.avif") : QStringLiteral("clear.heif"));
    if (isOwnResult)
        QVERIFY(writeImage(stored, path, 90));
    else
        saveHeifFixture(stored, path, codec);

    const QImage image = readImage(path);
    QVERIFY(image.hasAlphaChannel());
    QVERIFY2(isCloseColor(image.pixel(24, 12), qRgba(0, 128, 255, 128), 12),
        qPrintable(QColor::fromRgba(image.pixel(24, 12)).name(QColor::HexArgb)));
    QVERIFY(isCloseColor(image.pixel(4, 12), qRgba(255, 0, 0, 255), 12));
    QCOMPARE(image.colorSpace(), QColorSpace(QColorSpace::DisplayP3));
}

void TestImageFiles::heifReadKeepsAllocationLimit_data()
{
    QTest::addColumn<HeifCodec>("codec");
    QTest::newRow("heic") << HeifCodec::Hevc;
    QTest::newRow("avif") << HeifCodec::Av1;
}

// A HEIF file's header may declare any size; a decode past the limit would take memory the run
// does not have. The picture takes 4 MiB in 32 bits a pixel.
void TestImageFiles::heifReadKeepsAllocationLimit()
{
    QFETCH(HeifCodec, codec);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.heic"));
    saveHeifFixture(filledImage(1024, 1024, Qt::red), path, codec);

    QImageReader::setAllocationLimit(3);
    const QImage refused = readImage(path);
    DecodeBuffer buffer;
    const QImage refusedIntoBuffer = readImage(path, buffer);
    QImageReader::setAllocationLimit(5);
    const QImage allowed = readImage(path);
    raiseImageAllocationLimit();
    QVERIFY(refused.isNull());
    QVERIFY(refusedIntoBuffer.isNull());
    QCOMPARE(allowed.size(), QSize(1024, 1024));
    QVERIFY(isCloseColor(allowed.pixel(512, 512), qRgb(255, 0, 0), 8));
}

// A HEIF file is told by its content, whatever its name says, as Qt's readers tell theirs.
void TestImageFiles::heifContentWinsOverName()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    saveHeifFixture(markedCorners(), path, HeifCodec::Hevc);
    const QImage image = readImage(path);
    QCOMPARE(image.size(), QSize(48, 32));
    QVERIFY(isCloseColor(image.pixel(2, 2), qRgb(255, 0, 0), 40));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The overload taking an open device must recognise the content as well.
    QCOMPARE(readImage(&file).size(), QSize(48, 32));
}

void TestImageFiles::animatedWebpGivesFirstFrame()
{
    const QString img2webp = QStandardPaths::findExecutable(QStringLiteral("img2webp"));
    // Without the tool the test fails rather than being skipped.
    QVERIFY2(!img2webp.isEmpty(), "needs img2webp (Debian package webp)");
    QTemporaryDir folder;
    const QString red = folder.filePath(QStringLiteral("red.png"));
    const QString blue = folder.filePath(QStringLiteral("blue.png"));
    saveFixture(filledImage(40, 30, Qt::red), red);
    saveFixture(filledImage(40, 30, Qt::blue), blue);
    const QString path = folder.filePath(QStringLiteral("moving.webp"));
    // Waits for the tool to end. A crash or a failed start gives a negative result, so comparing
    // with 0 covers those too.
    QCOMPARE(QProcess::execute(img2webp,
                 { QStringLiteral("-loop"), QStringLiteral("0"), QStringLiteral("-lossless"), red,
                     QStringLiteral("-d"), QStringLiteral("200"), blue, QStringLiteral("-o"), path }),
        0);
    QImageReader reader(path);
    // Makes sure the tool wrote an animation, as the checks below would also pass on a still red
    // picture.
    QVERIFY(reader.supportsAnimation());
    const QImage image = readImage(path);
    QCOMPARE(image.size(), QSize(40, 30));
    // The second frame is blue all over, so a wrong frame shows at any pixel. Lossless coding
    // permits the narrow tolerance.
    QVERIFY(isCloseColor(image.pixel(20, 15), qRgb(255, 0, 0), 2));
}

void TestImageFiles::cutPhotoIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("denominator");
    for (const CutPhoto& photo : cutPhotos()) {
        QTest::newRow(qPrintable(photo.name)) << photo.name << photo.contents << 1;
        // A run that resizes decodes a JPEG photo reduced.
        if (photo.name.endsWith(QLatin1String(".jpg")))
            QTest::addRow("%s, reduced", qPrintable(photo.name)) << photo.name << photo.contents << 4;
    }
}

// A file cut short gives no picture, where its missing rows would have come out grey, and says why.
void TestImageFiles::cutPhotoIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(int, denominator);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    saveBytes(contents, path);
    QImageReader reader(path);
    limitToPhotoFormats(reader);
    const ImageHeader header = readImageHeader(reader);
    DecodeBuffer buffer;
    ReadFailure failure = ReadFailure::Unknown;
    QVERIFY(readImage(reader, header, buffer, denominator, &failure).isNull());
    QCOMPARE(failure, ReadFailure::EndsEarly);
    QVERIFY(readImage(path).isNull());
}

void TestImageFiles::damagedPhotoIsRefused_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("denominator");
    // Stuffed 0xFF bytes in the middle of the coded data: a run of set bits, which no Huffman code
    // is.
    const auto withSetBits = [](QByteArray jpeg) {
        for (qsizetype at = jpeg.size() / 2; at < jpeg.size() / 2 + 64; at += 2)
            jpeg.replace(at, 2, QByteArray("\xff\x00", 2));
        return jpeg;
    };
    const QImage photo = cutPhotoOriginal();
    for (const int denominator : { 1, 4 }) {
        QTest::addRow("baseline JPEG, 1/%d", denominator) << withSetBits(jpegOf(photo)) << denominator;
        QTest::addRow("progressive JPEG, 1/%d", denominator) << withSetBits(jpegOf(photo, true)) << denominator;
    }
    // A byte of the image data changed, which its chunk's checksum tells.
    QByteArray png = encoded(photo, "png");
    png[png.size() / 2] = char(png.at(png.size() / 2) ^ 0x10);
    QTest::newRow("PNG") << png << 1;
}

// A file whose image data is damaged gives no picture, where its rows would have come out of
// wrong data, and says why.
void TestImageFiles::damagedPhotoIsRefused()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, denominator);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged"));
    saveBytes(contents, path);
    QImageReader reader(path);
    limitToPhotoFormats(reader);
    const ImageHeader header = readImageHeader(reader);
    QVERIFY(header.storedSize.isValid());
    DecodeBuffer buffer;
    ReadFailure failure = ReadFailure::Unknown;
    QVERIFY(readImage(reader, header, buffer, denominator, &failure).isNull());
    QCOMPARE(failure, ReadFailure::DamagedData);
}

void TestImageFiles::photoWithoutEndMarkerIsRead_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<int>("denominator");
    for (const CutPhoto& photo : photosWithoutEndMarker()) {
        QTest::newRow(qPrintable(photo.name)) << photo.contents << 1;
        QTest::addRow("%s, reduced", qPrintable(photo.name)) << photo.contents << 4;
    }
}

// A JPEG that lacks only its end marker holds every row: it is read as the whole file is.
void TestImageFiles::photoWithoutEndMarkerIsRead()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, denominator);
    QTemporaryDir folder;
    const QString cut = folder.filePath(QStringLiteral("cut.jpg"));
    saveBytes(contents, cut);
    const QString whole = folder.filePath(QStringLiteral("whole.jpg"));
    saveBytes(contents + QByteArray("\xff\xd9", 2), whole);
    const auto read = [&](const QString& path) {
        QImageReader reader(path);
        DecodeBuffer buffer;
        return readImage(reader, readImageHeader(reader), buffer, denominator).copy();
    };
    const QImage image = read(cut);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), reducedSize(cutPhotoOriginal().size(), denominator));
    QCOMPARE(image, read(whole));
}

void TestImageFiles::jpegIsToldByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow(".jpg") << QStringLiteral("photo.jpg");
    QTest::newRow(".jpeg") << QStringLiteral("photo.jpeg");
    QTest::newRow(".JPG") << QStringLiteral("photo.JPG");
    QTest::newRow(".png") << QStringLiteral("photo.png");
}

// The JPEG decoder, which decodes reduced, takes every JPEG file whatever its name.
void TestImageFiles::jpegIsToldByContent()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    saveBytes(jpegOf(filledImage(120, 80, Qt::darkCyan)), path);
    QImageReader reader(path);
    limitToPhotoFormats(reader);
    const ImageHeader header = readImageHeader(reader);
    QVERIFY(header.decodesIntoBuffer());
    DecodeBuffer buffer;
    const QImage image = readImage(reader, header, buffer, 4);
    QCOMPARE(image.size(), QSize(30, 20));
    QVERIFY(isCloseColor(image.pixel(15, 10), QColor(Qt::darkCyan).rgb(), 8));
}

namespace {

// Leaves the C library's freed memory, of which the next blocks are handed out, full of set bits:
// what a reader leaves unset after a failed parse is then not zero, which would read as
// QImage::Format_Invalid by chance (as it did here, where AddressSanitizer's fresh blocks are not).
void scribbleFreedBlocks()
{
    constexpr int blocksPerSize = 8;
    std::vector<std::unique_ptr<char[]>> blocks;
    for (size_t size = 16; size <= 4096; size += 16) {
        for (int block = 0; block < blocksPerSize; ++block) {
            blocks.emplace_back(new char[size]);
            std::memset(blocks.back().get(), 0x5a, size);
        }
    }
    // Larger blocks are cut out of freed memory beyond those sizes.
    for (int block = 0; block < blocksPerSize; ++block) {
        blocks.emplace_back(new char[64 * 1024]);
        std::memset(blocks.back().get(), 0x5a, 64 * 1024);
    }
}

} // namespace

// A JPEG header that Qt's reader cannot parse gives no size, and then no pixel format either, so
// that nothing is planned or decoded for it.
void TestImageFiles::headerWithoutSizeGivesNoPhoto()
{
    // A bogus Huffman table right after the frame's header.
    const QByteArray damaged = QByteArray::fromBase64(
        "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAMCAgMCAgMDAxQVFRUMDxcYFhQYEhQVFP/AAAsIADAAQAEBEQD/xAAbAAEAAwEAAwAAAA"
        "AAAAAAAAAAAgUGAQMECf/EACsQAAICAgECBMQAGwABAAMBAAMAAAAAAAAAAAAAAAIFBgEDBAn/xAArEAACAgIBAgQEBwAAAAAAAA"
        "ABAgADBBEFMUESEyGRFFFhgTJCUmJx0eH/2gAIAQEAAD8A+ksREREREruW5deOTwqA97D0U9APmZmMjkMjKJNtzMD23oe0jRl34x"
        "BqtdPoD6e00nDc38afJu0t2vQjo3+y2iImHz8g5WZdaTsFjr+O09eJOqxqbFdDplIIM3dVgtqRx0YBh95KImFy6DjZVtRGvAxH27"
        "TwxOqpdgqjbE6AHebzHq8iiusfkUL7CTiJU83wxzR51OvOA0R+of3MxZU9LlHUow6hhoyKqXYKoLMegA9ZouD4NqXGRkLph+BD2+"
        "pl7EREjZUlo06K4+TDc5VRVQNV1pWP2qBJxE//2Q==");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("damaged.jpg"));
    saveBytes(damaged, path);
    scribbleFreedBlocks();
    QImageReader reader(path);
    limitToPhotoFormats(reader);
    const ImageHeader header = readImageHeader(reader);
    QVERIFY(!header.storedSize.isValid());
    QCOMPARE(header.format, QImage::Format_Invalid);
    DecodeBuffer buffer;
    QVERIFY(readImage(reader, header, buffer).isNull());
}

void TestImageFiles::endRemovesUnfinishedFiles()
{
    LinkFixture fixture(QStringLiteral("a.png"), QStringLiteral("../outside.png"));
    const QDir folder = fixture.destination();
    const QByteArray made = QFile::encodeName(folder.filePath(QStringLiteral(".imprinta-made")));
    const QByteArray renamed = QFile::encodeName(folder.filePath(QStringLiteral(".imprinta-renamed")));
    const QString finished = folder.filePath(QStringLiteral("finished.png"));
    const QString others = folder.filePath(QStringLiteral(".imprinta-others"));
    saveBytes("someone else's", others);
    UnfinishedFile beingWritten;
    QVERIFY(beingWritten.hold(made));
    saveBytes("half of it", QFile::decodeName(made));
    beingWritten.markMade();
    UnfinishedFile written;
    QVERIFY(written.hold(renamed));
    saveBytes("whole", QFile::decodeName(renamed));
    written.markMade();
    QVERIFY(QFile::rename(QFile::decodeName(renamed), finished));
    written.release();
    // A name held but whose file is not yet made is waited for, then removed should it be there.
    UnfinishedFile notYetMade;
    QVERIFY(notYetMade.hold(QFile::encodeName(folder.filePath(QStringLiteral(".imprinta-not-made")))));
    QVERIFY(writeImage(filledImage(8, 8, Qt::red), fixture.outputPath(QStringLiteral("b.png")), 85));

    removeUnfinishedFiles();

    QVERIFY(!QFileInfo::exists(QFile::decodeName(made)));
    QVERIFY(QFileInfo(finished).isFile());
    QVERIFY(QFileInfo(others).isFile());
    QVERIFY(QFileInfo(fixture.outputPath(QStringLiteral("b.png"))).isFile());
    UnfinishedFile tooLate;
    QVERIFY(!tooLate.hold(QFile::encodeName(folder.filePath(QStringLiteral(".imprinta-late")))));
    // Every write now fails before it makes its temporary file, a link at its name kept.
    const QStringList entriesBefore = fixture.destinationEntries();
    QString problem;
    QVERIFY(!writeImage(filledImage(8, 8, Qt::red), fixture.outputPath(QStringLiteral("a.png")), 85, &problem));
    QVERIFY(!problem.isEmpty());
    QVERIFY(QFileInfo(fixture.outputPath(QStringLiteral("a.png"))).isSymLink());
    QVERIFY(!writeImage(filledImage(8, 8, Qt::red), fixture.outputPath(QStringLiteral("c.png")), 85));
    QCOMPARE(fixture.destinationEntries(), entriesBefore);
}

// Supplies main with an application object. The moc output is included below because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(TestImageFiles)
#include "tst_imagefiles.moc"

#include "allocationlimit.h"
#include "decodebuffer.h"
#include "imagefiles.h"
#include "imageheader.h"
#include "metadatalibrary.h"
#include "photomessages.h"
#include "resize.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <utility>

namespace {

// Has the form that described() gives a message: kind, title, then text. The error texts below
// follow the same form, so whole lists can be compared as strings.
const QString completed = QStringLiteral("information Success: Processing Completed.");
const QSize logoSize(8, 6);

QString readError(const QString& name)
{
    // Joined piece by piece, so a %1 inside a file name stays as it is.
    return QStringLiteral("warning Error: The image '") + name + QStringLiteral("' could not be read.");
}

QString saveError(const QString& outputName)
{
    return QStringLiteral("warning Error: An error occurred while saving the image '") + outputName
        + QLatin1Char('\'');
}

QString logoError(const QString& path)
{
    return QStringLiteral("warning Error: The watermark image '") + path
        + QStringLiteral("' could not be read.");
}

QStringList described(const QList<ShownMessage>& messages)
{
    QStringList lines;
    for (const ShownMessage& message : messages)
        lines.append(message.kind + QLatin1Char(' ') + message.title + QStringLiteral(": ") + message.text);
    return lines;
}

QString outputNameFor(const QString& name, const QString& extension)
{
    // Only the last extension is replaced: a.b.png with .webp becomes a.b.webp. A name without a
    // dot is kept whole, since left(-1) returns the entire string, and the extension is added to
    // it.
    return name.left(name.lastIndexOf(QLatin1Char('.'))) + extension;
}

// The limit of 255 counts encoded bytes, not characters. A name of 255 bytes ending in .png fits
// as a source, but its .jpeg output has 256 bytes and does not.
bool fitsFileSystem(const QString& name) { return QFile::encodeName(name).size() <= 255; }

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Everything in a folder, hidden and temporary files included.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool isBlack(QRgb pixel)
{
    // Lossy formats do not keep black exactly, so each colour channel may be up to 8; the pixel
    // must still be fully opaque.
    return qRed(pixel) <= 8 && qGreen(pixel) <= 8 && qBlue(pixel) <= 8 && qAlpha(pixel) == 255;
}

// Pixels whose colour moved far from the original: a stamp, not compression noise.
int changedPixels(const QImage& original, const QImage& changed)
{
    // Both images must have the same size, as the original's coordinates are used for both. One
    // channel that differs by 41 is enough to count a pixel; a difference of 40 is not.
    int count = 0;
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            const QRgb a = original.pixel(x, y);
            const QRgb b = changed.pixel(x, y);
            if (qAbs(qRed(a) - qRed(b)) > 40 || qAbs(qGreen(a) - qGreen(b)) > 40
                || qAbs(qBlue(a) - qBlue(b)) > 40)
                ++count;
        }
    }
    return count;
}

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the window up as a user would: source picked with the dialog, the logo at the upper left
// at full opacity.
void prepareRun(Imprinta& window, const QString& source, const QString& destination, const QString& extension,
    const QString& logo)
{
    // The list must have come before Start is run, so the folder is picked first and the call
    // waits for it. A failed check in this function leaves only this function; the caller has to
    // look at currentTestFailed() before it goes on.
    pickSourceFolder(window, source);
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    QCOMPARE(ui.sourceLineEdit->text(), source);
    ui.destinationLineEdit->setText(destination);
    const int extensionIndex = ui.outputComboBox->findText(extension);
    // findText gives -1 for an extension that the window does not offer. Without this check the
    // combo box would be left with no selection.
    QVERIFY2(extensionIndex >= 0, qPrintable(extension));
    ui.outputComboBox->setCurrentIndex(extensionIndex);
    ui.outputSpinBox->setValue(90);
    ui.imageRadioButton->setChecked(true);
    ui.watermarkLineEdit->setText(logo);
    ui.ULRadioButton->setChecked(true);
    ui.transparencySpinBox->setValue(100);
}

// Runs Start, failing the test if anything in the source folder changed, whether it was read or not.
QList<ShownMessage> runLeavingSourceAlone(Imprinta& window)
{
    const QString source = ImprintaProbe::ui(window).sourceLineEdit->text();
    const QMap<QString, QByteArray> before = folderDigest(source);
    const QList<ShownMessage> messages = runStart(window);
    // An empty digest counts as a failure too: two empty digests are equal, so a wrong or
    // unreadable folder would otherwise pass as unchanged. The failure does not stop this
    // function, and the messages are still returned.
    if (before.isEmpty() || folderDigest(source) != before)
        QTest::qFail("the source folder is empty or changed during the run", __FILE__, __LINE__);
    return messages;
}

// A folder that no one may create files in while this lives. Permission bits do not stop root, so
// for root the folder is made immutable instead, which holds for every user.
class LockedFolder {
public:
    explicit LockedFolder(const QString& path)
        : path(path)
        , usesImmutable(geteuid() == 0)
    {
        // Whether the lock took hold is kept, because a file system or a missing privilege can
        // refuse it. Callers have to ask isLocked() before they rely on the folder being closed.
        locked = usesImmutable ? setImmutable(true) : QFile::setPermissions(path, readOnly);
    }
    ~LockedFolder()
    {
        // The folder must be writable again before its parent can be removed with all it holds. A
        // lock that never took hold is left alone, so nothing is changed that was not changed
        // here.
        if (locked)
            usesImmutable ? setImmutable(false) : QFile::setPermissions(path, readOnly | QFile::WriteOwner);
    }
    bool isLocked() const { return locked; }

private:
    static constexpr QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;

    bool setImmutable(bool immutable) const
    {
        // Flags are read and set through an open descriptor, for which reading is enough.
        // O_DIRECTORY makes the open fail for a path that is not a folder.
        const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
        if (descriptor < 0)
            return false;
        int flags = 0;
        // The present flags are fetched first, because the later call sets the whole word: only
        // the immutable bit is switched, and the others are written back as they were. If fetching
        // fails, nothing is set.
        bool done = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(descriptor);
        return done;
    }

    QString path;
    bool usesImmutable;
    bool locked = false;
};

// One line of the manifest. The size means something only for a readable file; otherwise it stays
// at QSize's invalid default.
struct CorpusFile {
    QString name;
    bool isReadable = false;
    QSize size;
};

} // namespace

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void corpusRun_data();
    void corpusRun();
    void unreadableLogo_data();
    void unreadableLogo();
    void unrenderableSvgLogo_data();
    void unrenderableSvgLogo();
    void unusualLogo_data();
    void unusualLogo();
    void corpusReadReduced();
    void cutPhotosAreNamedWithTheirReason_data();
    void cutPhotosAreNamedWithTheirReason();
    void largeImageWithinLimit();
    void existingOutputIsReplaced_data();
    void existingOutputIsReplaced();
    void sourceFileDeletedBeforeStart();
    void unwritableDestination_data();
    void unwritableDestination();
    void failedWriteKeepsOldOutput_data();
    void failedWriteKeepsOldOutput();

private:
    QString newFolder(const QString& name);
    QString writeCanvas(const QString& folder, const QString& name, const QColor& color);

    // Lives as long as the test object, so folders and files made in it are still there for later
    // tests and data rows. Tests that need an empty destination therefore make a temporary folder
    // of their own.
    QTemporaryDir scratch;
    QString corpusFolder;
    QString largeFolder;
    QString logoPath;
    // Filled once in initTestCase and only read after that, so each test works from the same
    // expectations.
    QList<CorpusFile> corpus;
};

void TestBadInput::initTestCase()
{
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
    QVERIFY(scratch.isValid());

#ifdef IMPRINTA_BADINPUT_CORPUS
    // Made beforehand by the build, where this test cannot start processes itself.
    const QString made = QStringLiteral(IMPRINTA_BADINPUT_CORPUS);
#else
    const QString made = scratch.filePath(QStringLiteral("made"));
    QProcess maker;
    // What the maker writes to its error channel appears in the test's own output, which shows the
    // cause when it fails.
    maker.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    maker.start(QStringLiteral(IMPRINTA_MAKE_CORPUS), { made });
    QVERIFY2(maker.waitForFinished(120000), "make-corpus did not finish");
    QCOMPARE(maker.exitStatus(), QProcess::NormalExit);
    QCOMPARE(maker.exitCode(), 0);
#endif
    corpusFolder = QDir(made).filePath(QStringLiteral("corpus"));
    largeFolder = QDir(made).filePath(QStringLiteral("large"));

    const QByteArray manifest = fileContents(QDir(made).filePath(QStringLiteral("manifest.tsv")));
    // A line holds two fields with a tab between them: the size or the word unreadable, then the
    // file name. A first field of 40x30 gives a readable file of QSize(40, 30).
    for (const QString& line : QString::fromUtf8(manifest).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 2);
        CorpusFile file;
        file.name = fields.at(1);
        file.isReadable = fields.at(0) != QLatin1String("unreadable");
        if (file.isReadable) {
            const QStringList size = fields.at(0).split(QLatin1Char('x'));
            QCOMPARE(size.size(), 2);
            file.size = QSize(size.at(0).toInt(), size.at(1).toInt());
        }
        corpus.append(file);
    }
    // A manifest that cannot be opened reads as empty, and tests that loop over the corpus would
    // then pass without checking anything. At least 31 entries are needed to go on.
    QVERIFY(corpus.size() > 30);

    logoPath = scratch.filePath(QStringLiteral("logo.png"));
    saveFixture(filledImage(logoSize.width(), logoSize.height(), Qt::black), logoPath);
}

QString TestBadInput::newFolder(const QString& name)
{
    const QString path = scratch.filePath(name);
    // mkpath also succeeds for a folder that exists, so the data rows of one test can share a
    // name. On failure the test is marked as failed, but the path is still returned.
    if (!QDir().mkpath(path))
        QTest::qFail(qPrintable(QStringLiteral("cannot make %1").arg(path)), __FILE__, __LINE__);
    return path;
}

QString TestBadInput::writeCanvas(const QString& folder, const QString& name, const QColor& color)
{
    const QString path = QDir(folder).filePath(name);
    // At 64 by 48 the canvas is larger than the 8 by 6 logo, so the stamp covers only a part of
    // it.
    saveFixture(filledImage(64, 48, color), path);
    return path;
}

void TestBadInput::corpusRun_data()
{
    QTest::addColumn<bool>("usesText");
    QTest::addColumn<QString>("extension");
    QTest::newRow("logo into PNG") << false << QStringLiteral(".png");
    QTest::newRow("text into JPEG") << true << QStringLiteral(".jpeg");
    QTest::newRow("text into WebP") << true << QStringLiteral(".webp");
    QTest::newRow("text into AVIF") << true << QStringLiteral(".avif");
}

void TestBadInput::corpusRun()
{
    QFETCH(bool, usesText);
    QFETCH(QString, extension);
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    Imprinta window;
    prepareRun(window, corpusFolder, destination.path(), extension, logoPath);
    if (QTest::currentTestFailed())
        return;
    if (usesText) {
        ImprintaProbe::ui(window).textRadioButton->setChecked(true);
        ImprintaProbe::ui(window).textLineEdit->setText(QStringLiteral("IMPRINTA"));
    }

    QHash<QString, CorpusFile> byName;
    for (const CorpusFile& file : std::as_const(corpus))
        byName.insert(file.name, file);
    const QStringList listed = ImprintaProbe::sourceFiles(window);
    QCOMPARE(sorted(listed), sorted(byName.keys()));

    QStringList expectedMessages;
    QStringList expectedOutputs;
    int lastStamped = 0;
    for (int position = 1; position <= listed.size(); ++position) {
        const CorpusFile& file = byName.value(listed.at(position - 1));
        if (!file.isReadable) {
            expectedMessages.append(readError(file.name));
            continue;
        }
        lastStamped = position;
        const QString outputName = outputNameFor(file.name, extension);
        if (fitsFileSystem(outputName))
            expectedOutputs.append(outputName);
        else
            expectedMessages.append(saveError(shortenedName(outputName)));
    }
    expectedMessages.append(completed);

    const QList<ShownMessage> messages = runLeavingSourceAlone(window);
    if (QTest::currentTestFailed())
        return;
    // Joined, so a mismatch prints both lists.
    QCOMPARE(described(messages).join(QLatin1Char('\n')), expectedMessages.join(QLatin1Char('\n')));
    QCOMPARE(entriesOf(destination.path()).join(QLatin1Char('\n')),
        sorted(expectedOutputs).join(QLatin1Char('\n')));
    QCOMPARE(ImprintaProbe::ui(window).totalProgressBar->maximum(), listed.size());
    QCOMPARE(ImprintaProbe::ui(window).totalProgressBar->value(), lastStamped);

    for (const QString& name : listed) {
        const CorpusFile& file = byName.value(name);
        const QString outputName = outputNameFor(name, extension);
        if (!file.isReadable || !fitsFileSystem(outputName))
            continue;
        const QByteArray context = name.toUtf8();
        const QImage source = readImage(QDir(corpusFolder).filePath(name));
        const QImage output = readImage(destination.filePath(outputName));
        QVERIFY2(!output.isNull(), context);
        QCOMPARE(output.size(), file.size);
        if (usesText) {
            if (output.width() >= 16 && output.height() >= 16)
                QVERIFY2(changedPixels(source, output) >= 5, context);
            continue;
        }
        QVERIFY2(isBlack(output.pixel(0, 0)), context);
        const QPoint corner(output.width() - 1, output.height() - 1);
        if (!QRect(QPoint(0, 0), logoSize).contains(corner))
            QVERIFY2(isCloseColor(output.pixel(corner), source.pixel(corner)), context);
    }
}

void TestBadInput::unreadableLogo_data()
{
    QTest::addColumn<QString>("logoName");
    QTest::newRow("empty file") << QStringLiteral("empty-png.png");
    QTest::newRow("cut short") << QStringLiteral("truncated-png.png");
    QTest::newRow("declares 30000x30000") << QStringLiteral("bomb.png");
    // The %1 in this name, and in the missing one below, has to reach the message unchanged.
    QTest::newRow("name with %1") << QStringLiteral("unreadable %1.png");
    QTest::newRow("missing") << QStringLiteral("missing %1 logo.png");
    QTest::newRow("HEIC cut short") << QStringLiteral("truncated-heic.heic");
    QTest::newRow("AVIF of a wrong size") << QStringLiteral("wrong-size-avif.avif");
}

void TestBadInput::unreadableLogo()
{
    QFETCH(QString, logoName);
    const QString source = newFolder(QStringLiteral("unreadable-logo-source"));
    writeCanvas(source, QStringLiteral("canvas.png"), Qt::white);
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    const QString logo = QDir(corpusFolder).filePath(logoName);
    Imprinta window;
    prepareRun(window, source, destination.path(), QStringLiteral(".png"), logo);
    if (QTest::currentTestFailed())
        return;

    const QList<ShownMessage> messages = runLeavingSourceAlone(window);
    if (QTest::currentTestFailed())
        return;
    // The logo's error is the only message: the run stops there, with no word of completion and no
    // output for the canvas, which could have been read.
    QCOMPARE(described(messages), QStringList { logoError(logo) });
    QCOMPARE(entriesOf(destination.path()), QStringList());
}

void TestBadInput::unrenderableSvgLogo_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("cut short") << QByteArray(
        "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><rect");
    QTest::newRow("no size") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='0' height='0'/>");
    QTest::newRow("declares 100000x100000")
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>");
    // Entities that would expand to gigabytes of text.
    QByteArray laughs = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaaaaaaaa'>";
    // Each entity from b to i holds 16 references to the one before it. The 16 letters of a become
    // 256 in b, and after eight such steps i stands for 16 to the 9th power, about 68.7 billion
    // letters, from a document of little more than a kilobyte.
    for (char name = 'b'; name <= 'i'; ++name) {
        laughs += "<!ENTITY " + QByteArray(1, name) + " '";
        for (int copy = 0; copy < 16; ++copy)
            laughs += '&' + QByteArray(1, char(name - 1)) + ';';
        laughs += "'>";
    }
    laughs += "]><svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'><text>&i;</text></svg>";
    QTest::newRow("billion laughs") << laughs;
}

// The window tells an SVG logo it cannot draw before anything is written, as any unreadable logo.
void TestBadInput::unrenderableSvgLogo()
{
    QFETCH(QByteArray, document);
    const QString source = newFolder(QStringLiteral("unrenderable-svg-source"));
    writeCanvas(source, QStringLiteral("canvas.png"), Qt::white);
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    const QString logo = scratch.filePath(QStringLiteral("unrenderable.svg"));
    QFile file(logo);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(document) == document.size());
    // Closing writes out what QFile still buffers; without it the window could read a shorter
    // document than the row describes.
    file.close();
    Imprinta window;
    prepareRun(window, source, destination.path(), QStringLiteral(".png"), logo);
    if (QTest::currentTestFailed())
        return;

    const QList<ShownMessage> messages = runLeavingSourceAlone(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(described(messages), QStringList { logoError(logo) });
    QCOMPARE(entriesOf(destination.path()), QStringList());
}

void TestBadInput::unusualLogo_data()
{
    QTest::addColumn<QString>("logoName");
    QTest::newRow("palette") << QStringLiteral("palette.png");
    QTest::newRow("1-bit") << QStringLiteral("mono.png");
    QTest::newRow("XBM") << QStringLiteral("plain-xbm.xbm");
    QTest::newRow("16-bit grey") << QStringLiteral("gray16.png");
    QTest::newRow("grey with alpha") << QStringLiteral("gray-alpha.png");
    QTest::newRow("CMYK") << QStringLiteral("cmyk.jpg");
    QTest::newRow("orientation tag") << QStringLiteral("exif-rotated.jpg");
    QTest::newRow("animated") << QStringLiteral("animated.gif");
    QTest::newRow("HEIC") << QStringLiteral("camera-record-heic.heic");
    QTest::newRow("turned AVIF") << QStringLiteral("turned-avif.avif");
    QTest::newRow("AVIF with alpha") << QStringLiteral("alpha-avif.avif");
    QTest::newRow("animated WebP") << QStringLiteral("animated-webp.webp");
}

void TestBadInput::unusualLogo()
{
    QFETCH(QString, logoName);
    const QString source = newFolder(QStringLiteral("unusual-logo-source"));
    const QColor red(255, 0, 0);
    // The canvas must be wider and taller than any logo in the rows, because the last check reads
    // the pixel just beyond the logo's lower right corner.
    saveFixture(filledImage(100, 100, red), QDir(source).filePath(QStringLiteral("red.png")));
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    const QString logoFile = QDir(corpusFolder).filePath(logoName);
    Imprinta window;
    prepareRun(window, source, destination.path(), QStringLiteral(".png"), logoFile);
    if (QTest::currentTestFailed())
        return;

    const QList<ShownMessage> messages = runLeavingSourceAlone(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(described(messages), QStringList { completed });

    const QImage logo = readImage(logoFile);
    const auto entry = std::find_if(
        corpus.cbegin(), corpus.cend(), [&](const CorpusFile& file) { return file.name == logoName; });
    QVERIFY(entry != corpus.cend());
    // The expected colours below come from this reading of the logo, so its size is first held
    // against the manifest, which does not depend on it.
    QCOMPARE(logo.size(), entry->size);
    const QImage output = readImage(destination.filePath(QStringLiteral("red.png")));
    QCOMPARE(output.size(), QSize(100, 100));
    const QPoint corners[] = { QPoint(0, 0), QPoint(logo.width() - 1, logo.height() - 1) };
    for (const QPoint& corner : corners) {
        const QColor over = logo.pixelColor(corner);
        // Lays the logo's colour over the red canvas by its opacity. A logo red of 100 with alpha
        // 51 of 255, which is 0.2, gives 20 + 204 = 224; a green of 100 gives 20, as the canvas
        // has no green. A fully transparent corner stays red.
        const auto blend = [&](int logoChannel, int redChannel) {
            return qRound(logoChannel * over.alphaF() + redChannel * (1 - over.alphaF()));
        };
        const QRgb expected = qRgb(blend(over.red(), 255), blend(over.green(), 0), blend(over.blue(), 0));
        QVERIFY2(isCloseColor(output.pixel(corner), expected),
            qPrintable(QStringLiteral("at %1,%2").arg(corner.x()).arg(corner.y())));
    }
    // Coordinates start at 0, so this is the first pixel diagonally outside the logo. It can be
    // compared exactly because PNG loses nothing.
    QCOMPARE(output.pixelColor(logo.width(), logo.height()), red);
}

// Read as a run reads them for a resize to a quarter: JPEG files, damaged or not, decoded at a
// quarter of their size (each side rounded up), the others as they are.
void TestBadInput::corpusReadReduced()
{
    DecodeBuffer buffer;
    for (const CorpusFile& file : std::as_const(corpus)) {
        const QByteArray context = file.name.toUtf8();
        QImageReader reader(QDir(corpusFolder).filePath(file.name));
        limitToPhotoFormats(reader);
        const ImageHeader header = readImageHeader(reader);
        const bool isReduced = header.decodesIntoBuffer();
        const QImage image = readImage(reader, header, buffer, 4);
        if (!file.isReadable) {
            QVERIFY2(image.isNull(), context);
            continue;
        }
        QVERIFY2(!image.isNull(), context);
        QCOMPARE(image.size(), isReduced ? reducedSize(file.size, 4) : file.size);
    }
}

void TestBadInput::cutPhotosAreNamedWithTheirReason_data()
{
    QTest::addColumn<bool>("resizes");
    QTest::newRow("own size") << false;
    // JPEG photos are then decoded reduced.
    QTest::newRow("resized") << true;
}

// Each file cut short gets a box that names it, with why as the box's second text, and no result; a JPEG that lacks only its end marker is stamped.
void TestBadInput::cutPhotosAreNamedWithTheirReason()
{
    QFETCH(bool, resizes);
    const QString source = newFolder(QStringLiteral("cut-%1").arg(resizes));
    const QList<CutPhoto> cut = cutPhotos();
    const QList<CutPhoto> whole = photosWithoutEndMarker();
    saveCutPhotos(cut, source);
    saveCutPhotos(whole, source);
    if (QTest::currentTestFailed())
        return;
    QSet<QString> cutNames;
    for (const CutPhoto& photo : cut)
        cutNames.insert(photo.name);
    QStringList expectedOutputs;
    for (const CutPhoto& photo : whole)
        expectedOutputs.append(outputNameFor(photo.name, QStringLiteral(".png")));
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    Imprinta window;
    prepareRun(window, source, destination.path(), QStringLiteral(".png"), logoPath);
    if (QTest::currentTestFailed())
        return;
    if (resizes) {
        Ui_MainWindow& ui = ImprintaProbe::ui(window);
        ui.resizeGroupBox->setChecked(true);
        ui.aspectRationCheckBox->setChecked(true);
        ui.widthLineEdit->setText(QStringLiteral("40"));
    }

    QStringList expected;
    for (const QString& name : ImprintaProbe::sourceFiles(window)) {
        if (cutNames.contains(name))
            expected.append(readError(name) + QStringLiteral(" / It ends before its last row."));
    }
    expected.append(completed);
    QStringList shown;
    for (const ShownMessage& message : runStart(window)) {
        const QString line = message.kind + QLatin1Char(' ') + message.title + QStringLiteral(": ") + message.text;
        shown.append(message.informativeText.isEmpty() ? line : line + QStringLiteral(" / ") + message.informativeText);
    }
    QCOMPARE(shown.join(QLatin1Char('\n')), expected.join(QLatin1Char('\n')));
    QCOMPARE(entriesOf(destination.path()).join(QLatin1Char('\n')), sorted(expectedOutputs).join(QLatin1Char('\n')));
}

void TestBadInput::largeImageWithinLimit()
{
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    Imprinta window;
    prepareRun(window, largeFolder, destination.path(), QStringLiteral(".jpg"), logoPath);
    if (QTest::currentTestFailed())
        return;

    const QList<ShownMessage> messages = runLeavingSourceAlone(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(described(messages), QStringList { completed });
    QCOMPARE(entriesOf(destination.path()), QStringList { QStringLiteral("large.jpg") });
    const QImage output = readImage(destination.filePath(QStringLiteral("large.jpg")));
    QCOMPARE(output.size(), QSize(8000, 6000));
    // JPEG changes colours slightly, hence the tolerance of 8. The first pixel lies under the
    // black logo; the last one, far from it, must still have the colour of the source.
    QVERIFY(isCloseColor(output.pixel(0, 0), qRgb(0, 0, 0), 8));
    QVERIFY(isCloseColor(output.pixel(7999, 5999), qRgb(0xa0, 0xb0, 0xc0), 8));
}

void TestBadInput::existingOutputIsReplaced_data()
{
    QTest::addColumn<int>("nameBytes");
    QTest::newRow("short name") << 9;
    QTest::newRow("248 bytes") << 248;
    QTest::newRow("249 bytes") << 249;
    QTest::newRow("255 bytes") << 255;
}

void TestBadInput::existingOutputIsReplaced()
{
    QFETCH(int, nameBytes);
    // The letters are plain ASCII, so one letter is one byte and the count includes the extension:
    // 248 gives 244 times n and then .png. The longest row is exactly at the limit of 255 bytes.
    const QString name = QString(nameBytes - 4, QLatin1Char('n')) + QStringLiteral(".png");
    const QString source = newFolder(QStringLiteral("replace-source-%1").arg(nameBytes));
    writeCanvas(source, name, Qt::white);
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    const QString output = destination.filePath(name);
    {
        // The inner block closes the file, so its text is on disk before the run. That text is no
        // image, so an output that was not replaced could not pass the size check at the end.
        QFile stale(output);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("left from an earlier run");
    }
    Imprinta window;
    prepareRun(window, source, destination.path(), QStringLiteral(".png"), logoPath);
    if (QTest::currentTestFailed())
        return;

    const QList<ShownMessage> messages = runLeavingSourceAlone(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(described(messages), QStringList { completed });
    QCOMPARE(entriesOf(destination.path()), QStringList { name });
    const QImage replaced = readImage(output);
    QCOMPARE(replaced.size(), QSize(64, 48));
    QVERIFY(isBlack(replaced.pixel(0, 0)));
}

void TestBadInput::sourceFileDeletedBeforeStart()
{
    const QString source = newFolder(QStringLiteral("vanishing-source"));
    for (const QString& name : { QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png") })
        writeCanvas(source, name, Qt::white);
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    Imprinta window;
    prepareRun(window, source, destination.path(), QStringLiteral(".bmp"), logoPath);
    if (QTest::currentTestFailed())
        return;
    // Removed after the window has taken its list and before Start, so the run still expects the
    // file. The digest of the source is taken later, so this removal does not count as a change
    // made by the run.
    QVERIFY(QFile::remove(QDir(source).filePath(QStringLiteral("b.png"))));

    const QList<ShownMessage> messages = runLeavingSourceAlone(window);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(described(messages), (QStringList { readError(QStringLiteral("b.png")), completed }));
    QCOMPARE(
        entriesOf(destination.path()), (QStringList { QStringLiteral("a.bmp"), QStringLiteral("c.bmp") }));
    // The bar reaches 3 because c.png, the last of the list, was read; the missing b.png in the
    // middle leaves no gap at the end.
    QCOMPARE(ImprintaProbe::ui(window).totalProgressBar->value(), 3);
    for (const QString& name : entriesOf(destination.path()))
        QVERIFY2(isBlack(readImage(destination.filePath(name)).pixel(0, 0)), qPrintable(name));
}

void TestBadInput::unwritableDestination_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a file, not a folder") << QStringLiteral("file");
    QTest::newRow("locked folder") << QStringLiteral("locked");
    QTest::newRow("sysfs, read-only to everyone") << QStringLiteral("sysfs");
}

void TestBadInput::unwritableDestination()
{
    QFETCH(QString, kind);
    const QString source = newFolder(QStringLiteral("unwritable-source"));
    writeCanvas(source, QStringLiteral("50%1 off.png"), Qt::white);
    writeCanvas(source, QStringLiteral("plain.png"), Qt::white);
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    QString destination = parent.filePath(QStringLiteral("destination"));
    const QByteArray fileContent = "a file where a folder should be";
    // Declared after the temporary folder and so destroyed before it: the lock is lifted first,
    // and the folder can then be removed.
    std::unique_ptr<LockedFolder> lock;
    if (kind == QLatin1String("file")) {
        QFile file(destination);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileContent);
    } else if (kind == QLatin1String("locked")) {
        QVERIFY(QDir().mkpath(destination));
        lock = std::make_unique<LockedFolder>(destination);
        if (!lock->isLocked()) {
            QTest::qSkip(
                "This file system cannot lock a folder against the current user", __FILE__, __LINE__);
            // Marking the test as skipped need not leave the function, so it returns here itself.
            return;
        }
    } else {
        destination = QStringLiteral("/sys");
    }
    // For a destination that is a file this list is empty before and after the run, which proves
    // nothing. That case is settled by comparing the file's content at the end.
    const QStringList entriesBefore = entriesOf(destination);
    Imprinta window;
    prepareRun(window, source, destination, QStringLiteral(".png"), logoPath);
    if (QTest::currentTestFailed())
        return;

    const QList<ShownMessage> messages = runLeavingSourceAlone(window);
    if (QTest::currentTestFailed())
        return;
    // One failed save does not stop the run: each photo gets its own error, in list order, and the
    // run still reports completion.
    QCOMPARE(described(messages),
        (QStringList {
            saveError(QStringLiteral("50%1 off.png")), saveError(QStringLiteral("plain.png")), completed }));
    // Both photos were read and worked on, so the bar is full although nothing could be saved.
    QCOMPARE(ImprintaProbe::ui(window).totalProgressBar->value(), 2);
    QCOMPARE(entriesOf(destination), entriesBefore);
    if (kind == QLatin1String("file"))
        QCOMPARE(fileContents(destination), fileContent);
}

void TestBadInput::failedWriteKeepsOldOutput_data()
{
    QTest::addColumn<QString>("extension");
    QTest::newRow("PNG") << QStringLiteral(".png");
    QTest::newRow("JPEG") << QStringLiteral(".jpg");
    QTest::newRow("BMP") << QStringLiteral(".bmp");
    QTest::newRow("TIFF") << QStringLiteral(".tiff");
    QTest::newRow("PPM") << QStringLiteral(".ppm");
}

void TestBadInput::failedWriteKeepsOldOutput()
{
#ifdef IMPRINTA_NO_CHILD_PROCESSES
    QTest::qSkip("this build cannot start the run's own process", __FILE__, __LINE__);
    return;
#endif
    QFETCH(QString, extension);
    // 16384 bytes. The noise has 65536 pixels, or 196608 bytes at three colour bytes each, while
    // the 4 by 4 image stays below the limit. Being constexpr, the value can be used in the lambda
    // below without a capture, in the child process.
    constexpr rlim_t fileSizeLimit = 16 * 1024;

    // Noise does not compress, so every format needs far more than the limit for it.
    const QString source = newFolder(QStringLiteral("midway-source"));
    QImage noise(256, 256, QImage::Format_RGB32);
    // A fixed seed gives the same noise in each run of the test, so the sizes of the encoded files
    // do not vary by chance.
    QRandomGenerator random(2024);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    }
    saveFixture(noise, QDir(source).filePath(QStringLiteral("noise.png")));
    saveFixture(filledImage(4, 4, Qt::white), QDir(source).filePath(QStringLiteral("small.png")));
    QTemporaryDir destination;
    QVERIFY(destination.isValid());
    // Has the very name that the noise image's output will get, so the run has to try to replace
    // it.
    const QString oldOutput = destination.filePath(QStringLiteral("noise") + extension);
    const QByteArray oldContent = "an output of an earlier run, which must survive";
    {
        QFile file(oldOutput);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(oldContent);
    }
    const QMap<QString, QByteArray> sourceBefore = folderDigest(source);

    // The limit is set between fork and exec, so the whole run, and nothing here, is bound by it.
    // With SIGXFSZ ignored, a write past the limit fails with EFBIG instead of killing the run.
    QProcess run;
    run.setChildProcessModifier([] {
        const struct rlimit limit = { fileSizeLimit, fileSizeLimit };
        setrlimit(RLIMIT_FSIZE, &limit);
        // An ignored signal stays ignored across exec, and so does the limit set before it, so
        // both hold in the program that is started.
        signal(SIGXFSZ, SIG_IGN);
    });
    run.start(QStringLiteral(IMPRINTA_BATCHRUN), { source, destination.path(), extension, logoPath });
    QVERIFY2(run.waitForFinished(120000), "the run did not finish");
    const QByteArray errors = run.readAllStandardError();
    // The failed save must not show as a crash or an error code. If it does, the error output
    // collected here is printed with the failure.
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, errors.constData());

    QStringList messages;
    // Only lines that begin with the word message and a tab count. From such a line with the
    // fields Success and Processing Completed. comes "Success: Processing Completed."; the text is
    // everything after the second tab, further tabs included.
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("message\t")))
            messages.append(line.section(QLatin1Char('\t'), 1, 1) + QStringLiteral(": ")
                + line.section(QLatin1Char('\t'), 2));
    }
    QCOMPARE(messages,
        (QStringList {
            QStringLiteral("Error: An error occurred while saving the image 'noise%1'").arg(extension),
            QStringLiteral("Success: Processing Completed.") }));
    QCOMPARE(folderDigest(source), sourceBefore);
    // Exactly two files may be there: a leftover of the interrupted write under some other name
    // would fail this.
    QCOMPARE(entriesOf(destination.path()),
        sorted({ QStringLiteral("noise") + extension, QStringLiteral("small") + extension }));
    // Compared byte for byte: an old output that was cut short or emptied before the write failed
    // would be found here.
    QCOMPARE(fileContents(oldOutput), oldContent);
    const QImage small = readImage(destination.filePath(QStringLiteral("small") + extension));
    QCOMPARE(small.size(), QSize(4, 4));
    // The photo is smaller than the logo, which covers it entirely. A black pixel shows that the
    // run went on properly after the failed save.
    QVERIFY(isBlack(small.pixel(0, 0)));
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"

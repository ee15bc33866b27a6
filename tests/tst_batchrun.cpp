#include "allocationlimit.h"
#include "batchrun.h"
#include "decodebuffer.h"
#include "fixtures.h"
#include "logoimage.h"
#include "memorybudget.h"
#include "metadatalibrary.h"
#include "photojob.h"
#include "runplan.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <exiv2/exiv2.hpp>

#include <atomic>
#include <thread>

Q_DECLARE_METATYPE(MarkSizeMode)

// exiv2 0.27 hands images over only in std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

// Names the photo in its EXIF and XMP, as an author's caption would, so each result shows whose
// record it carries.
void writeCaption(const QString& path, const QString& caption)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->exifData()["Exif.Image.ImageDescription"] = caption.toStdString();
    image->exifData()["Exif.GPSInfo.GPSLatitude"] = "48/1 51/1 30/1";
    image->xmpData()["Xmp.photoshop.Headline"] = caption.toStdString();
    image->writeMetadata();
}

QString captionOf(const QString& path)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    const QString exifCaption
        = QString::fromStdString(image->exifData()["Exif.Image.ImageDescription"].toString());
    const QString xmpCaption = QString::fromStdString(image->xmpData()["Xmp.photoshop.Headline"].toString());
    const bool hasPosition
        = image->exifData().findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSLatitude")) != image->exifData().end();
    return exifCaption + QLatin1Char('|') + xmpCaption + (hasPosition ? "|with position" : "");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Report {
    int index;
    PhotoResult result;
};

// A run's folders and settings: a logo at the lower right, half opaque, saved as PNG.
class EngineFixture {
public:
    EngineFixture()
    {
        QDir(root.path()).mkdir(QStringLiteral("in"));
        QDir(root.path()).mkdir(QStringLiteral("out"));
        settings.sourceFolder = root.filePath(QStringLiteral("in"));
        settings.destinationFolder = root.filePath(QStringLiteral("out"));
        settings.extension = QStringLiteral(".png");
        settings.quality = 80;
        settings.watermark.anchor = Anchor::LowerRight;
        settings.watermark.opacityPercent = 50;
        settings.watermark.logo = filledImage(12, 8, QColor(200, 0, 0));
    }

    void addSource(const QString& name, const QImage& image)
    {
        saveFixture(image, QDir(settings.sourceFolder).filePath(name));
        settings.fileNames.append(name);
    }

    // The slow photo is encoded once and copied, since encoding it costs more than a run over it.
    void addSlowPhoto(const QString& name)
    {
        const QString target = QDir(settings.sourceFolder).filePath(name);
        if (slowPhotoPath.isEmpty()) {
            slowPhotoPath = root.filePath(QStringLiteral("slow.png"));
            saveFixture(filledImage(1600, 1000, QColor(40, 90, 160)), slowPhotoPath);
        }
        QVERIFY(QFile::copy(slowPhotoPath, target));
        settings.fileNames.append(name);
    }

    void addBroken(const QString& name)
    {
        QFile broken(QDir(settings.sourceFolder).filePath(name));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("\x89PNG\r\n\x1a\n broken") > 0);
        settings.fileNames.append(name);
    }

    // Runs the engine to its end and returns what it reported, in the order it reported it.
    QList<Report> run(int threadCount, qint64 memoryBudget = qint64(1) << 30)
    {
        BatchRun batch(settings, threadCount, memoryBudget);
        QList<Report> reports;
        QObject::connect(&batch, &BatchRun::photoFinished, [&](int index, PhotoResult result) {
            reports.append({ index, result });
        });
        QSignalSpy finished(&batch, &BatchRun::finished);
        batch.start();
        if (finished.isEmpty())
            finished.wait(60000);
        return reports;
    }

    QStringList outputs() const
    {
        return QDir(settings.destinationFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    void clearOutputs()
    {
        for (const QString& name : outputs())
            QFile::remove(QDir(settings.destinationFolder).filePath(name));
    }

    QTemporaryDir root;
    RunSettings settings;
    QString slowPhotoPath;
};

QList<int> indicesOf(const QList<Report>& reports)
{
    QList<int> indices;
    for (const Report& report : reports)
        indices.append(report.index);
    return indices;
}

QList<int> countingUpTo(int count)
{
    QList<int> indices;
    for (int index = 0; index < count; ++index)
        indices.append(index);
    return indices;
}

} // namespace

class TestBatchRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void budgetRule_data();
    void budgetRule();
    void admission_data();
    void admission();
    void budgetLetsNoPhotoOvertakeAWaitingOne();
    void budgetCloseWakesWaiters();
    void budgetReleaseLetsTheNextIn();
    void reportsComeInFileOrder_data();
    void reportsComeInFileOrder();
    void laterSourceOfANameWins_data();
    void laterSourceOfANameWins();
    void threadCountDoesNotChangeOutputs_data();
    void threadCountDoesNotChangeOutputs();
    void missingSizesSaveNothing();
    void stopDropsWhatIsNotStarted();
    void reportsWaitForAnOpenDialog();
    void finishedFollowsTheLastSlowReport();
    void outputNamesDifferingInCaseAreWrittenInOrder();
    void linkAtAnOutputNameIsReplaced_data();
    void linkAtAnOutputNameIsReplaced();
    void unopenedNameGivesItsTurnBack_data();
    void unopenedNameGivesItsTurnBack();
    void budgetHoldsWhatTheBufferKeeps();
    void photoWaitingForRoomGivesItsBufferBack();
    void stopWakesPhotosWaitingForRoom();
    void photoInFlightAtTheStopIsNotWritten_data();
    void photoInFlightAtTheStopIsNotWritten();
    void givenBackMemoryLetsAWaitingPhotoIn();
};

void TestBatchRun::initTestCase()
{
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
}

void TestBatchRun::budgetRule_data()
{
    QTest::addColumn<qint64>("physical");
    QTest::addColumn<qint64>("budget");

    const qint64 mebibyte = qint64(1) << 20;
    QTest::newRow("unknown") << qint64(0) << 1024 * mebibyte;
    QTest::newRow("1 GiB") << 1024 * mebibyte << 256 * mebibyte;
    QTest::newRow("2 GiB") << 2048 * mebibyte << 512 * mebibyte;
    QTest::newRow("4 GiB") << 4096 * mebibyte << 1024 * mebibyte;
    QTest::newRow("24 GiB") << 24576 * mebibyte << 1024 * mebibyte;
    QTest::newRow("512 MiB") << 512 * mebibyte << 128 * mebibyte;
}

void TestBatchRun::budgetRule()
{
    QFETCH(qint64, physical);
    QFETCH(qint64, budget);
    QCOMPARE(memoryBudgetBytes(physical), budget);
}

void TestBatchRun::admission_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<int>("holders");
    QTest::addColumn<qint64>("photo");
    QTest::addColumn<bool>("admitted");

    QTest::newRow("alone, larger than the budget") << qint64(0) << 0 << qint64(500) << true;
    QTest::newRow("fits") << qint64(60) << 1 << qint64(40) << true;
    QTest::newRow("one byte over") << qint64(60) << 1 << qint64(41) << false;
    QTest::newRow("nothing to decode") << qint64(100) << 3 << qint64(0) << true;
    QTest::newRow("beside one larger than the budget") << qint64(500) << 1 << qint64(1) << false;
}

void TestBatchRun::admission()
{
    QFETCH(qint64, held);
    QFETCH(int, holders);
    QFETCH(qint64, photo);
    QFETCH(bool, admitted);
    QCOMPARE(admitsPhoto(held, holders, photo, 100), admitted);
}

void TestBatchRun::budgetLetsNoPhotoOvertakeAWaitingOne()
{
    MemoryBudget budget(100);
    QVERIFY(budget.acquire(0, 80));
    std::atomic_int admissions { 0 };
    std::thread large([&] { admissions += budget.acquire(1, 50); });
    const bool largeWaits = QTest::qWaitFor([&] { return budget.photosWaiting() == 1; }, 10000);
    // There is room for the small photo, but it asks after the large one, which waits for room.
    std::thread small([&] { admissions += budget.acquire(2, 10); });
    const bool smallWaits = QTest::qWaitFor([&] { return budget.photosWaiting() == 2; }, 10000);
    // Compared only once the threads are joined: a test that returns with them running aborts.
    const int admittedBeforeRoom = admissions.load();
    budget.release(80);
    large.join();
    small.join();
    QCOMPARE(admittedBeforeRoom, 0);
    QVERIFY(largeWaits);
    QVERIFY2(smallWaits, "a later photo overtook one waiting for room");
    QCOMPARE(admissions.load(), 2);
}

void TestBatchRun::budgetCloseWakesWaiters()
{
    MemoryBudget budget(100);
    QVERIFY(budget.acquire(0, 80));
    bool admitted = true;
    std::atomic_bool returned { false };
    std::thread waiter([&] {
        admitted = budget.acquire(1, 80);
        returned = true;
    });
    const bool waited = QTest::qWaitFor([&] { return budget.photosWaiting() == 1; }, 10000);
    budget.close();
    // The photo holding the room never gives it back: only the close can wake the waiter.
    const bool woken = QTest::qWaitFor([&] { return returned.load(); }, 10000);
    budget.release(80);
    waiter.join();
    QVERIFY(waited);
    QVERIFY2(woken, "closing left a photo waiting for room");
    QVERIFY(!admitted);
    QVERIFY(!budget.acquire(2, 0));
}

void TestBatchRun::budgetReleaseLetsTheNextIn()
{
    MemoryBudget budget(100);
    QVERIFY(budget.acquire(0, 80));
    bool admitted = false;
    std::thread waiter([&] { admitted = budget.acquire(1, 80); });
    budget.release(80);
    waiter.join();
    QVERIFY(admitted);
}

void TestBatchRun::reportsComeInFileOrder_data()
{
    QTest::addColumn<int>("threadCount");
    QTest::newRow("one thread") << 1;
    QTest::newRow("two threads") << 2;
    QTest::newRow("eight threads") << 8;
}

void TestBatchRun::reportsComeInFileOrder()
{
    QFETCH(int, threadCount);
    EngineFixture fixture;
    // The first photo takes longest, so the broken files after it fail while it is in flight.
    fixture.addSlowPhoto(QStringLiteral("a.png"));
    fixture.addBroken(QStringLiteral("b.png"));
    fixture.addSource(QStringLiteral("c.png"), filledImage(40, 30, Qt::white));
    fixture.addBroken(QStringLiteral("d.png"));
    fixture.addBroken(QStringLiteral("e.png"));
    fixture.addSource(QStringLiteral("f.png"), filledImage(40, 30, Qt::white));

    const QList<Report> reports = fixture.run(threadCount);
    QCOMPARE(indicesOf(reports), countingUpTo(6));
    const QList<PhotoResult::Kind> expected = { PhotoResult::Saved, PhotoResult::Unreadable, PhotoResult::Saved,
        PhotoResult::Unreadable, PhotoResult::Unreadable, PhotoResult::Saved };
    for (const Report& report : reports)
        QCOMPARE(int(report.result.kind), int(expected.at(report.index)));
    QCOMPARE(fixture.outputs(), QStringList({ "a.png", "c.png", "f.png" }));
}

void TestBatchRun::laterSourceOfANameWins_data()
{
    QTest::addColumn<int>("threadCount");
    QTest::newRow("one thread") << 1;
    QTest::newRow("eight threads") << 8;
}

void TestBatchRun::laterSourceOfANameWins()
{
    QFETCH(int, threadCount);
    EngineFixture fixture;
    // The earlier source of each name is the slower one, so that without care it would finish last.
    for (int pair = 0; pair < 4; ++pair) {
        const QString base = QStringLiteral("p%1").arg(pair);
        fixture.addSlowPhoto(base + QStringLiteral(".png"));
        fixture.addSource(base + QStringLiteral(".bmp"), filledImage(64 + pair, 48, Qt::white));
    }
    fixture.addSlowPhoto(QStringLiteral("Q.png"));
    fixture.addSource(QStringLiteral("q.bmp"), filledImage(30, 20, Qt::white));
    fixture.settings.extension = QStringLiteral(".jpg");

    const QList<Report> reports = fixture.run(threadCount);
    QCOMPARE(indicesOf(reports), countingUpTo(10));
    for (int pair = 0; pair < 4; ++pair) {
        const QImage output(
            QDir(fixture.settings.destinationFolder).filePath(QStringLiteral("p%1.jpg").arg(pair)));
        QCOMPARE(output.size(), QSize(64 + pair, 48));
    }
    // Names that differ only in case are one file where the file system ignores case: the later
    // one still starts only after the earlier one is written.
    QCOMPARE(QImage(QDir(fixture.settings.destinationFolder).filePath(QStringLiteral("q.jpg"))).size(),
        QSize(30, 20));
}

void TestBatchRun::threadCountDoesNotChangeOutputs_data()
{
    QTest::addColumn<bool>("usesText");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("hasCaptions");
    QTest::addColumn<MarkSizeMode>("markSize");
    QTest::addColumn<int>("marginPercent");
    QTest::addColumn<bool>("isSvgLogo");
    QTest::addColumn<QString>("sourceSuffix");
    const MarkSizeMode ownSize = MarkSizeMode::OwnSize;
    QTest::newRow("logo, jpg") << false << ".jpg" << false << ownSize << 0 << false << ".png";
    QTest::newRow("text, jpg") << true << ".jpg" << false << ownSize << 0 << false << ".png";
    QTest::newRow("text, png") << true << ".png" << false << ownSize << 0 << false << ".png";
    // Every worker parses and writes EXIF and XMP at once.
    QTest::newRow("captioned, logo, jpg") << false << ".jpg" << true << ownSize << 0 << false << ".png";
    QTest::newRow("captioned, text, png") << true << ".png" << true << ownSize << 0 << false << ".png";
    // The photos are all as high, so the workers all ask for the one scaled logo at once.
    QTest::newRow("logo, one relative size")
        << false << ".png" << false << MarkSizeMode::PercentOfHeight << 5 << false << ".png";
    QTest::newRow("logo, a relative size each")
        << false << ".png" << false << MarkSizeMode::PercentOfWidth << 2 << false << ".png";
    QTest::newRow("SVG logo, relative")
        << false << ".png" << false << MarkSizeMode::PercentOfShorterSide << 3 << true << ".png";
    QTest::newRow("text, relative") << true << ".png" << false << MarkSizeMode::PercentOfWidth << 4 << false
                                    << ".png";
    // Decoded at half their size, with the logo reduced for all of them at once.
    QTest::newRow("JPEG sources, logo") << false << ".jpg" << false << ownSize << 0 << false << ".jpg";
    QTest::newRow("JPEG sources, text") << true << ".jpg" << false << ownSize << 0 << false << ".jpg";
    QTest::newRow("JPEG sources, relative logo, margin")
        << false << ".jpg" << false << MarkSizeMode::PercentOfWidth << 3 << false << ".jpg";
    QTest::newRow("JPEG sources, relative text, margin")
        << true << ".jpg" << false << MarkSizeMode::PercentOfWidth << 3 << false << ".jpg";
}

void TestBatchRun::threadCountDoesNotChangeOutputs()
{
    QFETCH(bool, usesText);
    QFETCH(QString, extension);
    QFETCH(bool, hasCaptions);
    QFETCH(MarkSizeMode, markSize);
    QFETCH(int, marginPercent);
    QFETCH(bool, isSvgLogo);
    QFETCH(QString, sourceSuffix);
    EngineFixture fixture;
    for (int index = 0; index < 12; ++index) {
        const QColor color = QColor::fromHsv(index * 30, 120, 230);
        const QString name = QStringLiteral("photo-%1").arg(index) + sourceSuffix;
        fixture.addSource(name, filledImage(300 + index * 7, 200, color));
        if (hasCaptions)
            writeCaption(QDir(fixture.settings.sourceFolder).filePath(name), name);
    }
    fixture.settings.extension = extension;
    fixture.settings.watermark.usesText = usesText;
    fixture.settings.watermark.text = QStringLiteral("Imprinta");
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(20);
    font.setBold(true);
    fixture.settings.watermark.font = font;
    fixture.settings.watermark.color = Qt::white;
    fixture.settings.watermark.size = { markSize, 40 };
    fixture.settings.watermark.marginPercent = marginPercent;
    if (isSvgLogo) {
        const QString svgPath = fixture.root.filePath(QStringLiteral("logo.svg"));
        QFile svg(svgPath);
        QVERIFY(svg.open(QIODevice::WriteOnly)
            && svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='30' height='12'>"
                         "<circle cx='6' cy='6' r='5' fill='#c80000'/></svg>")
                > 0);
        svg.close();
        const LogoImage logo = readLogoImage(svgPath);
        QVERIFY(!logo.image.isNull());
        fixture.settings.watermark.logo = logo.image;
        fixture.settings.watermark.logoSvg = logo.svg;
    }
    fixture.settings.resize = { true, true, 150, -1 };

    QCOMPARE(fixture.run(1).size(), 12);
    const auto oneAtATime = folderDigest(fixture.settings.destinationFolder);
    QCOMPARE(oneAtATime.size(), 12);
    fixture.clearOutputs();
    QCOMPARE(fixture.run(6).size(), 12);
    QCOMPARE(folderDigest(fixture.settings.destinationFolder), oneAtATime);
    fixture.clearOutputs();
    // A budget smaller than any photo still lets one at a time through.
    QCOMPARE(fixture.run(6, 1).size(), 12);
    QCOMPARE(folderDigest(fixture.settings.destinationFolder), oneAtATime);
    if (!hasCaptions)
        return;
    for (int index = 0; index < 12; ++index) {
        const QString name = QStringLiteral("photo-%1").arg(index);
        QCOMPARE(captionOf(QDir(fixture.settings.destinationFolder).filePath(name + extension)),
            name + sourceSuffix + QLatin1Char('|') + name + sourceSuffix);
    }
}

void TestBatchRun::missingSizesSaveNothing()
{
    EngineFixture fixture;
    fixture.addBroken(QStringLiteral("a.png"));
    for (int index = 0; index < 12; ++index)
        fixture.addSlowPhoto(QStringLiteral("photo-%1.png").arg(index, 2, 10, QLatin1Char('0')));
    fixture.settings.resize = { true, false, 100, -1 };

    const QList<Report> reports = fixture.run(8);
    QCOMPARE(indicesOf(reports), countingUpTo(13));
    QCOMPARE(int(reports.at(0).result.kind), int(PhotoResult::Unreadable));
    for (int index = 1; index < reports.size(); ++index)
        QCOMPARE(int(reports.at(index).result.kind), int(PhotoResult::NeedsSizes));
    QCOMPARE(fixture.outputs(), QStringList());
}

void TestBatchRun::stopDropsWhatIsNotStarted()
{
    EngineFixture fixture;
    for (int index = 0; index < 40; ++index)
        fixture.addSlowPhoto(QStringLiteral("photo-%1.png").arg(index, 2, 10, QLatin1Char('0')));

    BatchRun batch(fixture.settings, 2);
    QList<int> reported;
    connect(&batch, &BatchRun::photoFinished, this, [&](int index, PhotoResult) {
        reported.append(index);
        batch.stop();
    });
    QSignalSpy finished(&batch, &BatchRun::finished);
    batch.start();
    QVERIFY(finished.wait(60000));
    QCOMPARE(reported, QList<int> { 0 });
    QVERIFY(batch.wasStopped());
    // What was in flight finished or was dropped; nothing else started, nothing is half written.
    const QStringList outputs = fixture.outputs();
    QVERIFY2(outputs.size() < 40, qPrintable(outputs.join(QLatin1Char(' '))));
    for (const QString& name : outputs) {
        QVERIFY2(name.startsWith(QLatin1String("photo-")) && name.endsWith(QLatin1String(".png")),
            qPrintable(name));
        QCOMPARE(QImage(QDir(fixture.settings.destinationFolder).filePath(name)).size(), QSize(1600, 1000));
    }
}

void TestBatchRun::reportsWaitForAnOpenDialog()
{
    EngineFixture fixture;
    fixture.addSource(QStringLiteral("a.png"), filledImage(20, 20, Qt::white));
    for (int index = 0; index < 6; ++index)
        fixture.addSlowPhoto(QStringLiteral("photo-%1.png").arg(index));

    BatchRun batch(fixture.settings, 4);
    QList<int> reported;
    QList<int> reportedWhileOpen;
    bool isOpen = false;
    connect(&batch, &BatchRun::photoFinished, this, [&](int index, PhotoResult) {
        if (isOpen)
            reportedWhileOpen.append(index);
        reported.append(index);
        if (index != 0)
            return;
        // What a message box does: an event loop of its own, here until every other photo is done.
        isOpen = true;
        QTRY_COMPARE_WITH_TIMEOUT(fixture.outputs().size(), 7, 60000);
        QTest::qWait(200);
        isOpen = false;
    });
    QSignalSpy finished(&batch, &BatchRun::finished);
    batch.start();
    QVERIFY(finished.wait(60000));
    QCOMPARE(reportedWhileOpen, QList<int>());
    QCOMPARE(reported, countingUpTo(7));
}

// Reporting a photo can take longer than a reporting slice (a slot that opens a box, say); the
// photos after it are still reported, and only then is the run finished.
void TestBatchRun::finishedFollowsTheLastSlowReport()
{
    EngineFixture fixture;
    for (int index = 0; index < 5; ++index)
        fixture.addSource(QStringLiteral("photo-%1.png").arg(index), filledImage(30, 20, Qt::white));

    BatchRun batch(fixture.settings, 4);
    QStringList events;
    connect(&batch, &BatchRun::photoFinished, this, [&](int index, PhotoResult) {
        events.append(QString::number(index));
        QThread::msleep(25);
    });
    connect(&batch, &BatchRun::finished, this, [&] { events.append(QStringLiteral("finished")); });
    // Every photo is done before the first report, so they all wait to be reported at once.
    batch.start();
    QTRY_VERIFY_WITH_TIMEOUT(events.contains(QStringLiteral("finished")), 60000);
    QTest::qWait(100);
    QCOMPARE(events, QStringList({ "0", "1", "2", "3", "4", "finished" }));
}

// Where the file system ignores case, A.jpg and a.jpg are one file: the later source's output must
// be written after the earlier's, however much faster it is, and on any file system.
void TestBatchRun::outputNamesDifferingInCaseAreWrittenInOrder()
{
    EngineFixture fixture;
    fixture.addSlowPhoto(QStringLiteral("A.png"));
    fixture.addSource(QStringLiteral("a.bmp"), filledImage(30, 20, Qt::white));
    fixture.settings.extension = QStringLiteral(".jpg");

    QCOMPARE(indicesOf(fixture.run(8)), countingUpTo(2));
    const QDir destination(fixture.settings.destinationFolder);
    const QFileInfo earlier(destination.filePath(QStringLiteral("A.jpg")));
    const QFileInfo later(destination.filePath(QStringLiteral("a.jpg")));
    QVERIFY(earlier.exists() && later.exists());
    QVERIFY2(later.lastModified() >= earlier.lastModified(),
        qPrintable(QStringLiteral("a.jpg was written %1 ms before A.jpg")
                       .arg(later.lastModified().msecsTo(earlier.lastModified()))));
}

void TestBatchRun::linkAtAnOutputNameIsReplaced_data()
{
    QTest::addColumn<QStringList>("sources");
    QTest::addColumn<QString>("linkName");
    QTest::addColumn<QString>("linkText"); // relative to the link's folder; %1 is the fixture's root

    QTest::newRow("in the destination, to a file outside") << QStringList { "a.bmp" } << "a.png"
                                                           << "%1/outside.png";
    QTest::newRow("in a sub-folder, to a file outside") << QStringList { "sub/a.bmp" } << "sub/a.png"
                                                        << "../../outside.png";
    QTest::newRow("to another result") << QStringList { "a.bmp", "b.bmp" } << "a.png"
                                       << "b.png";
}

void TestBatchRun::linkAtAnOutputNameIsReplaced()
{
    QFETCH(QStringList, sources);
    QFETCH(QString, linkName);
    QFETCH(QString, linkText);
    EngineFixture fixture;
    const QDir destination(fixture.settings.destinationFolder);
    QVERIFY(QDir(fixture.settings.sourceFolder).mkpath(QStringLiteral("sub")));
    QVERIFY(destination.mkpath(QStringLiteral("sub")));
    const QString outside = fixture.root.filePath(QStringLiteral("outside.png"));
    QVERIFY(writeFile(outside, "outside contents"));
    QVERIFY(QFile::link(
        linkText.replace(QLatin1String("%1"), fixture.root.path()), destination.filePath(linkName)));
    for (int index = 0; index < sources.size(); ++index)
        fixture.addSource(sources.at(index), filledImage(20 + index, 10, Qt::white));

    const QList<Report> reports = fixture.run(1);
    QCOMPARE(indicesOf(reports), countingUpTo(sources.size()));
    for (int index = 0; index < sources.size(); ++index) {
        QCOMPARE(int(reports.at(index).result.kind), int(PhotoResult::Saved));
        const QString output
            = destination.filePath(outputFileName(sources.at(index), QStringLiteral(".png")));
        QVERIFY2(!QFileInfo(output).isSymLink(), qPrintable(output));
        QCOMPARE(QImage(output).size(), QSize(20 + index, 10));
    }
    QCOMPARE(readFile(outside), QByteArray("outside contents"));
}

void TestBatchRun::unopenedNameGivesItsTurnBack_data()
{
    QTest::addColumn<int>("threadCount");
    QTest::newRow("one thread") << 1;
    QTest::newRow("three threads") << 3;
}

// A name that cannot be opened still takes its turn in the budget; once done, it must leave the
// budget to a later photo larger than the whole of it.
void TestBatchRun::unopenedNameGivesItsTurnBack()
{
    QFETCH(int, threadCount);
    EngineFixture fixture;
    fixture.addSource(QStringLiteral("a.png"), filledImage(20, 20, Qt::white));
    fixture.settings.unrepresentableFiles.insert(0);
    fixture.addSource(QStringLiteral("b.png"), filledImage(40, 30, Qt::white));
    fixture.addSource(QStringLiteral("c.png"), filledImage(20, 20, Qt::white));
    fixture.settings.unrepresentableFiles.insert(2);
    fixture.addSource(QStringLiteral("d.png"), filledImage(40, 30, Qt::white));

    const QList<Report> reports = fixture.run(threadCount, 1);
    QCOMPARE(indicesOf(reports), countingUpTo(4));
    QCOMPARE(int(reports.at(0).result.kind), int(PhotoResult::Unreadable));
    QCOMPARE(int(reports.at(1).result.kind), int(PhotoResult::Saved));
    QCOMPARE(int(reports.at(2).result.kind), int(PhotoResult::Unreadable));
    QCOMPARE(int(reports.at(3).result.kind), int(PhotoResult::Saved));
    QCOMPARE(fixture.outputs(), QStringList({ "b.png", "d.png" }));
}

// Between photos the budget holds what the worker's decode buffer keeps, which may be more than
// the photo at hand needs (up to twice), and nothing once the buffer is given back.
void TestBatchRun::budgetHoldsWhatTheBufferKeeps()
{
    EngineFixture fixture;
    const QList<int> sides = { 400, 100, 300, 400, 300 };
    for (int index = 0; index < sides.size(); ++index)
        fixture.addSource(
            QStringLiteral("photo-%1.jpg").arg(index), filledImage(sides[index], sides[index], Qt::white));
    // The decoded photos the buffer holds after each: the first, then the second, since the first
    // is more than twice its size, then the third and fourth, each larger than what was kept; the
    // fifth fits in the fourth's memory, which is kept.
    const QList<qint64> keptAfter
        = { 400 * 400 * 4, 100 * 100 * 4, 300 * 300 * 4, 400 * 400 * 4, 400 * 400 * 4 };
    MemoryBudget budget(qint64(1) << 30);
    DecodeBuffer buffer;
    const std::atomic_bool stopping { false };

    for (int index = 0; index < sides.size(); ++index) {
        QCOMPARE(
            int(processPhoto(fixture.settings, index, buffer, budget, stopping).kind), int(PhotoResult::Saved));
        QCOMPARE(buffer.keptBytes(), keptAfter[index]);
        QCOMPARE(budget.heldBytes(), keptAfter[index]);
        QCOMPARE(budget.photosHolding(), 0);
    }
    budget.giveBack(buffer.giveBack());
    QCOMPARE(budget.heldBytes(), qint64(0));
}

// A photo that must wait for room first gives back what its worker keeps, so that the memory
// serves the photos admitted meanwhile; once admitted it decodes into fresh memory.
void TestBatchRun::photoWaitingForRoomGivesItsBufferBack()
{
    EngineFixture fixture;
    fixture.addSource(QStringLiteral("large.jpg"), filledImage(400, 400, Qt::white));
    fixture.addSource(QStringLiteral("small.jpg"), filledImage(300, 300, Qt::white));
    const qint64 largeBytes = 400 * 400 * 4;
    const qint64 smallBytes = 300 * 300 * 4;
    MemoryBudget budget(1000000);
    DecodeBuffer buffer;
    const std::atomic_bool stopping { false };
    QCOMPARE(int(processPhoto(fixture.settings, 0, buffer, budget, stopping).kind), int(PhotoResult::Saved));
    QCOMPARE(budget.heldBytes(), largeBytes);

    // Another photo holds enough that the small one, beside the kept memory, does not fit.
    const qint64 otherBytes = 1000000 - largeBytes;
    QVERIFY(budget.acquire(-1, otherBytes));
    PhotoResult result = PhotoResult::Dropped;
    std::thread worker([&] { result = processPhoto(fixture.settings, 1, buffer, budget, stopping); });
    QDeadlineTimer deadline(10000);
    while (budget.heldBytes() != otherBytes && !deadline.hasExpired())
        QThread::msleep(1);
    const qint64 heldWhileWaiting = budget.heldBytes();
    const int holdersWhileWaiting = budget.photosHolding();
    budget.release(otherBytes);
    worker.join();

    QCOMPARE(heldWhileWaiting, otherBytes);
    QCOMPARE(holdersWhileWaiting, 1);
    QCOMPARE(int(result.kind), int(PhotoResult::Saved));
    QCOMPARE(budget.heldBytes(), smallBytes);
    QCOMPARE(buffer.keptBytes(), smallBytes);
    QCOMPARE(budget.photosHolding(), 0);
}

// Photos waiting for room when the run stops are woken and dropped: the run ends about one photo
// after the stop, not after every photo that was waiting.
void TestBatchRun::stopWakesPhotosWaitingForRoom()
{
    EngineFixture fixture;
    QStringList names;
    for (int index = 0; index < 16; ++index) {
        names.append(QStringLiteral("photo-%1.png").arg(index, 2, 10, QLatin1Char('0')));
        fixture.addSlowPhoto(names.last());
    }

    // A budget smaller than any photo lets one at a time through; the others wait for room.
    BatchRun batch(fixture.settings, 12, 1);
    QList<int> reported;
    connect(&batch, &BatchRun::photoFinished, this, [&](int index, PhotoResult) {
        reported.append(index);
        batch.stop();
    });
    QSignalSpy finished(&batch, &BatchRun::finished);
    batch.start();
    QVERIFY(finished.wait(120000));

    // Nothing is reported after the stop; photos let in before it may have been written, whole.
    QCOMPARE(reported, QList<int> { 0 });
    QVERIFY(fixture.outputs().contains(names.first()));
    verifyStoppedRunOutputs(fixture.settings.destinationFolder, int(names.size()), QSize(1600, 1000));
}

void TestBatchRun::photoInFlightAtTheStopIsNotWritten_data()
{
    QTest::addColumn<bool>("waitsForRoom");
    QTest::newRow("stopped before its worker reads it") << false;
    QTest::newRow("stopped while it waits for room") << true;
}

// The worker has the photo when the run stops: it may still be read, stamped and encoded, but its
// output is not written, and an older file of that name stays as it was.
void TestBatchRun::photoInFlightAtTheStopIsNotWritten()
{
    QFETCH(bool, waitsForRoom);
    EngineFixture fixture;
    fixture.addSource(QStringLiteral("photo.jpg"), filledImage(300, 200, Qt::white));
    fixture.settings.extension = QStringLiteral(".jpg");
    const QString outputPath = QDir(fixture.settings.destinationFolder).filePath(QStringLiteral("photo.jpg"));
    const QByteArray olderFile = "an older file of that name";
    QVERIFY(writeFile(outputPath, olderFile));
    const qint64 budgetBytes = qint64(1) << 30;
    MemoryBudget budget(budgetBytes);
    DecodeBuffer buffer;
    std::atomic_bool stopping { false };

    PhotoResult result = PhotoResult::Saved;
    if (waitsForRoom) {
        // Another photo holds the whole budget, so this one waits for room with its worker on it.
        QVERIFY(budget.acquire(-1, budgetBytes));
        std::thread worker([&] { result = processPhoto(fixture.settings, 0, buffer, budget, stopping); });
        const bool waited = QTest::qWaitFor([&] { return budget.photosWaiting() == 1; }, 10000);
        stopping = true;
        budget.release(budgetBytes);
        worker.join();
        QVERIFY(waited);
    } else {
        stopping = true;
        result = processPhoto(fixture.settings, 0, buffer, budget, stopping);
    }

    QCOMPARE(int(result.kind), int(PhotoResult::Dropped));
    QCOMPARE(readFile(outputPath), olderFile);
    QCOMPARE(fixture.outputs(), QStringList { "photo.jpg" });
    // It was decoded, and gave back all but what its worker keeps.
    QCOMPARE(buffer.keptBytes(), qint64(300 * 200 * 4));
    QCOMPARE(budget.heldBytes(), buffer.keptBytes());
    QCOMPARE(budget.photosHolding(), 0);
}

// Memory that workers keep between photos is given back while another photo is in flight: a photo
// waiting for that room is let in then, not only when the photo in flight is done.
void TestBatchRun::givenBackMemoryLetsAWaitingPhotoIn()
{
    EngineFixture fixture;
    fixture.addSource(QStringLiteral("photo.jpg"), filledImage(300, 200, Qt::white));
    const qint64 budgetBytes = qint64(64) << 20;
    MemoryBudget budget(budgetBytes);
    QVERIFY(budget.acquire(-1, 1));
    budget.charge(budgetBytes);
    DecodeBuffer buffer;
    const std::atomic_bool stopping { false };
    std::atomic_bool isDone { false };
    PhotoResult result = PhotoResult::Dropped;
    std::thread worker([&] {
        result = processPhoto(fixture.settings, 0, buffer, budget, stopping);
        isDone = true;
    });

    const bool waited = QTest::qWaitFor([&] { return budget.photosWaiting() == 1; }, 10000);
    budget.giveBack(budgetBytes);
    const bool wasLetIn = QTest::qWaitFor([&] { return isDone.load(); }, 10000);
    // Ends a photo still waiting, so that the worker can be joined whatever happened.
    budget.close();
    worker.join();

    QVERIFY(waited);
    QVERIFY2(wasLetIn, "the photo still waits for room that was given back");
    QCOMPARE(int(result.kind), int(PhotoResult::Saved));
    QCOMPARE(fixture.outputs(), QStringList { "photo.png" });
    QCOMPARE(budget.photosHolding(), 1);
}

QTEST_MAIN(TestBatchRun)
#include "tst_batchrun.moc"

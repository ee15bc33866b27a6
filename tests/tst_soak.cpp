/*
 * Runs a batch program in a child process over 100 and then 5000 small PNG files, and fails if its
 * memory use grows with the file count. One encoded image and one logo are prepared first, and
 * both runs share them. Each run gets its own source and destination folders, and its
 * tab-separated output is parsed into figures. The outputs are checked before the two sets of
 * figures are compared, so a run that skipped work cannot pass as a frugal one.
 */
#include "fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Numbers stay at -1 until the child reports them. The picked values are the baseline taken once
// the folder was picked, so subtracting them leaves the run's own share.
struct RunFigures {
    QStringList messages;
    int progressValue = -1;
    int progressMaximum = -1;
    qint64 pickedPeakResidentKib = -1;
    qint64 peakResidentKib = -1;
    qint64 pickedResidentKib = -1;
    qint64 residentKib = -1;
    qint64 milliseconds = -1;
};

// One run in a process of its own, so its memory peak is its own.
void runInFreshProcess(const QStringList& arguments, RunFigures& figures)
{
    QProcess run;
    QElapsedTimer clock;
    clock.start();
    run.start(QStringLiteral(IMPRINTA_BATCHRUN), arguments);
    // The limit is four minutes. A program that fails to start also returns false here.
    QVERIFY2(run.waitForFinished(240000), "the run did not finish");
    figures.milliseconds = clock.elapsed();
    const QByteArray errors = run.readAllStandardError();
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, errors.constData());
    // Splitting always yields at least one field, so first() is valid even on the empty piece
    // after the last newline. Repeated progress lines overwrite each other, leaving the final one.
    for (const QString& line : QString::fromUtf8(run.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.first() == QLatin1String("message") && fields.size() == 3)
            figures.messages.append(fields.at(1) + QStringLiteral(": ") + fields.at(2));
        else if (fields.first() == QLatin1String("progress") && fields.size() == 3) {
            figures.progressValue = fields.at(1).toInt();
            figures.progressMaximum = fields.at(2).toInt();
        } else if (fields.first() == QLatin1String("peak-rss-kib") && fields.size() == 3) {
            figures.pickedPeakResidentKib = fields.at(1).toLongLong();
            figures.peakResidentKib = fields.at(2).toLongLong();
        } else if (fields.first() == QLatin1String("rss-kib") && fields.size() == 3) {
            figures.pickedResidentKib = fields.at(1).toLongLong();
            figures.residentKib = fields.at(2).toLongLong();
        }
    }
}

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void memoryStaysFlatOverManyFiles();

private:
    // Not a slot, so Qt Test does not run it as a test. A failed check inside returns only from
    // this helper, so callers must test currentTestFailed() before using the figures.
    void soak(int fileCount, RunFigures& figures);

    QTemporaryDir scratch;
    QByteArray imageFile;
    QString logoPath;
};

void TestSoak::initTestCase()
{
    QVERIFY(scratch.isValid());
    // The buffer writes into imageFile, so the PNG is encoded once and its bytes are reused for
    // every source file.
    QBuffer buffer(&imageFile);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(filledImage(64, 48, Qt::white).save(&buffer, "PNG"));
    logoPath = scratch.filePath(QStringLiteral("logo.png"));
    saveFixture(filledImage(8, 6, Qt::black), logoPath);
}

void TestSoak::soak(int fileCount, RunFigures& figures)
{
    const QString source = scratch.filePath(QStringLiteral("source-%1").arg(fileCount));
    const QString destination = scratch.filePath(QStringLiteral("destination-%1").arg(fileCount));
    QVERIFY(QDir().mkpath(source));
    QVERIFY(QDir().mkpath(destination));
    QStringList expectedOutputs;
    for (int index = 0; index < fileCount; ++index) {
        // Zero padding makes name order equal numeric order: index 7 gives image-00007. The sorted
        // folder listing below relies on this.
        const QString base = QStringLiteral("image-%1").arg(index, 5, 10, QLatin1Char('0'));
        QFile file(QDir(source).filePath(base + QStringLiteral(".png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(imageFile), imageFile.size());
        expectedOutputs.append(base + QStringLiteral(".jpg"));
    }

    runInFreshProcess({ source, destination, QStringLiteral(".jpg"), logoPath }, figures);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(figures.messages, QStringList { QStringLiteral("Success: Processing Completed.") });
    QCOMPARE(figures.progressMaximum, fileCount);
    QCOMPARE(figures.progressValue, fileCount);
    // Hidden entries are included, so a leftover temporary file fails the comparison as surely as
    // a missing output.
    QCOMPARE(QDir(destination).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
        expectedOutputs);
    for (const QString& name : { expectedOutputs.first(), expectedOutputs.last() }) {
        QImage output(QDir(destination).filePath(name));
        QCOMPARE(output.size(), QSize(64, 48));
        // The black logo must cover the top left corner while the opposite corner stays white. The
        // tolerance of 8 allows for JPEG loss.
        QVERIFY2(isCloseColor(output.pixel(0, 0), qRgb(0, 0, 0), 8), qPrintable(name));
        QVERIFY2(isCloseColor(output.pixel(63, 47), qRgb(255, 255, 255), 8), qPrintable(name));
    }
    QVERIFY(figures.peakResidentKib > 0 && figures.pickedResidentKib > 0 && figures.residentKib > 0);
    qInfo(
        "%d files in %lld ms: peak RSS %lld KiB (%lld KiB once the folder was picked); the run kept %lld KiB",
        fileCount, figures.milliseconds, figures.peakResidentKib, figures.pickedPeakResidentKib,
        figures.residentKib - figures.pickedResidentKib);
}

void TestSoak::memoryStaysFlatOverManyFiles()
{
    RunFigures few;
    soak(100, few);
    if (QTest::currentTestFailed())
        return;
    RunFigures many;
    soak(5000, many);
    if (QTest::currentTestFailed())
        return;
    // Listing the bigger folder in the file dialog sets most of the peak, by an amount that depends
    // on how long the dialog stays open on a busy machine; what the run adds to the peak over the
    // listing must not grow with the file count.
    const auto runPeakKib = [](const RunFigures& figures) {
        // A run that never exceeds the listing's peak counts as adding zero.
        return qMax<qint64>(0, figures.peakResidentKib - figures.pickedPeakResidentKib);
    };
    // If the small run adds 3000 KiB and the large one 9000, growth is 6000, within the 8192
    // allowed. Keeping one 64 by 48 image at 4 bytes per pixel for each of the 4900 extra files
    // would add about 58800 KiB and fail.
    const qint64 peakGrowthKib = runPeakKib(many) - runPeakKib(few);
    QVERIFY2(peakGrowthKib <= 8 * 1024,
        qPrintable(
            QStringLiteral("the run's peak grew by %1 KiB from 100 to 5000 files").arg(peakGrowthKib)));
    // The peak could also hide memory that the run keeps per file; what the run itself kept must
    // not grow with the file count either.
    const qint64 keptGrowthKib
        = (many.residentKib - many.pickedResidentKib) - (few.residentKib - few.pickedResidentKib);
    QVERIFY2(keptGrowthKib <= 4 * 1024,
        qPrintable(
            QStringLiteral("the run kept %1 KiB more over 5000 files than over 100").arg(keptGrowthKib)));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"

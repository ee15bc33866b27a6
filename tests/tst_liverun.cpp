#include "imagefiles.h"
#include "metadatalibrary.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A window set up to stamp a logo onto the photos of a source folder, into JPEG files.
class LiveRunFixture {
public:
    LiveRunFixture()
    {
        QDir(root.path()).mkdir(QStringLiteral("in"));
        QDir(root.path()).mkdir(QStringLiteral("out"));
        source = root.filePath(QStringLiteral("in"));
        destination = root.filePath(QStringLiteral("out"));
        logoPath = root.filePath(QStringLiteral("logo.png"));
        saveFixture(filledImage(10, 10, QColor(255, 0, 0), QImage::Format_ARGB32), logoPath);
        ui().destinationLineEdit->setText(destination);
        ui().watermarkLineEdit->setText(logoPath);
        ui().outputComboBox->setCurrentIndex(ui().outputComboBox->findText(QStringLiteral(".jpg")));
    }

    Ui_MainWindow& ui() { return ImprintaProbe::ui(window); }

    // Photos large enough that each takes a while, encoded once and copied.
    void addPhotos(const QString& pattern, int count)
    {
        const QString original = root.filePath(QStringLiteral("photo.png"));
        if (!QFile::exists(original))
            saveFixture(filledImage(photoSize.width(), photoSize.height(), QColor(30, 120, 60)), original);
        for (int index = 0; index < count; ++index)
            QVERIFY(
                QFile::copy(original, QDir(source).filePath(pattern.arg(index, 2, 10, QLatin1Char('0')))));
    }

    void addBroken(const QString& name)
    {
        QFile broken(QDir(source).filePath(name));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("\x89PNG\r\n\x1a\n broken") > 0);
    }

    void pick() { pickSourceFolder(window, source); }

    QStringList outputs() const
    {
        return QDir(destination).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    const QSize photoSize { 1600, 1000 };
    QTemporaryDir root;
    QString source;
    QString destination;
    QString logoPath;
    Imprinta window;
};

// Whether every control of the window and its menus is enabled, by object name.
QMap<QString, bool> enabledStates(QMainWindow& window)
{
    QMap<QString, bool> states;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith(QLatin1String("qt_")))
            states.insert(widget->objectName(), widget->isEnabled());
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (!action->objectName().isEmpty())
            states.insert(action->objectName(), action->isEnabled());
    }
    return states;
}

// Every output is a whole JPEG of the photo's size, or the older file it replaced, untouched.
void checkOutputsAreWhole(const LiveRunFixture& fixture, const QByteArray& olderFile)
{
    for (const QString& name : fixture.outputs()) {
        QVERIFY2(
            name.endsWith(QLatin1String(".jpg")) && !name.startsWith(QLatin1Char('.')), qPrintable(name));
        const QString path = QDir(fixture.destination).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (file.readAll() == olderFile)
            continue;
        QImageReader reader(path);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), fixture.photoSize);
    }
}

} // namespace

class TestLiveRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formIsLockedWhileTheLoopTurns_data();
    void formIsLockedWhileTheLoopTurns();
    void failuresAreReportedInFileOrder();
    void missingSizesWithPhotosInFlightSaveNothing();
    void closingTheWindowStopsTheRun();
    void closingTheProgramMidRunExitsCleanly();
    void oneImageThroughTheWindowMatchesTheRun_data();
    void oneImageThroughTheWindowMatchesTheRun();
};

void TestLiveRun::initTestCase()
{
    raiseImageAllocationLimit();
    prepareMetadataLibrary();
}

void TestLiveRun::formIsLockedWhileTheLoopTurns_data()
{
    QTest::addColumn<bool>("usesText");
    QTest::newRow("image mode") << false;
    QTest::newRow("text mode") << true;
}

void TestLiveRun::formIsLockedWhileTheLoopTurns()
{
    QFETCH(bool, usesText);
    LiveRunFixture fixture;
    fixture.addPhotos(QStringLiteral("photo-%1.png"), 8);
    fixture.pick();
    fixture.ui().textRadioButton->setChecked(usesText);
    fixture.ui().textLineEdit->setText(QStringLiteral("Imprinta"));
    const QMap<QString, bool> before = enabledStates(fixture.window);

    int ticks = 0;
    QStringList unlockedDuringRun;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget())
            return;
        ++ticks;
        const QMap<QString, bool> now = enabledStates(fixture.window);
        for (auto state = now.cbegin(); state != now.cend(); ++state) {
            const bool staysUsable = state.key() == QLatin1String("actionQuit")
                || state.key() == QLatin1String("totalProgressBar") || state.key() == QLatin1String("menubar")
                || state.key().startsWith(QLatin1String("menu"))
                || state.key() == QLatin1String("centralwidget")
                || state.key() == QLatin1String("progressGroupBox");
            if (state.value() != (staysUsable && before.value(state.key())))
                unlockedDuringRun.append(state.key());
        }
    });
    ticker.start(0);
    const QList<ShownMessage> messages = runStart(fixture.window);
    ticker.stop();

    QCOMPARE(titlesAndTexts(messages), QStringList { "Success: Processing Completed." });
    QVERIFY2(ticks > 0, "the event loop did not turn during the run");
    unlockedDuringRun.removeDuplicates();
    QCOMPARE(unlockedDuringRun, QStringList());
    QCOMPARE(enabledStates(fixture.window), before);
    QCOMPARE(fixture.outputs().size(), 8);
}

void TestLiveRun::failuresAreReportedInFileOrder()
{
    LiveRunFixture fixture;
    // The first photo takes longest, so the failures after it happen while it is in flight.
    fixture.addPhotos(QStringLiteral("a%1.png"), 1);
    fixture.addBroken(QStringLiteral("b.png"));
    fixture.addPhotos(QStringLiteral("c%1.png"), 2);
    fixture.addBroken(QStringLiteral("d.png"));
    fixture.addBroken(QStringLiteral("e.png"));
    fixture.addPhotos(QStringLiteral("f%1.png"), 1);
    fixture.addBroken(QStringLiteral("g.png"));
    fixture.pick();
    QSignalSpy progress(fixture.ui().totalProgressBar, &QProgressBar::valueChanged);
    QVERIFY(progress.isValid());

    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        QStringList({ "Error: The image 'b.png' could not be read.",
            "Error: The image 'd.png' could not be read.", "Error: The image 'e.png' could not be read.",
            "Error: The image 'g.png' could not be read.", "Success: Processing Completed." }));
    QList<int> values;
    for (const QList<QVariant>& change : progress)
        values.append(change.first().toInt());
    QCOMPARE(values, QList<int>({ 1, 3, 4, 7 }));
    QCOMPARE(fixture.outputs(), QStringList({ "a00.jpg", "c00.jpg", "c01.jpg", "f00.jpg" }));
}

void TestLiveRun::missingSizesWithPhotosInFlightSaveNothing()
{
    LiveRunFixture fixture;
    fixture.addBroken(QStringLiteral("a.png"));
    fixture.addPhotos(QStringLiteral("photo-%1.png"), 12);
    fixture.pick();
    fixture.ui().resizeGroupBox->setChecked(true);
    fixture.ui().widthLineEdit->setText(QStringLiteral("100"));
    QSignalSpy progress(fixture.ui().totalProgressBar, &QProgressBar::valueChanged);
    QVERIFY(progress.isValid());

    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        QStringList({ "Error: The image 'a.png' could not be read.",
            "Empty Field: Set a width and a height for the output images." }));
    QCOMPARE(fixture.outputs(), QStringList());
    QCOMPARE(progress.size(), 0);
    QCOMPARE(fixture.ui().totalProgressBar->maximum(), 13);
}

void TestLiveRun::closingTheWindowStopsTheRun()
{
    LiveRunFixture fixture;
    fixture.addPhotos(QStringLiteral("photo-%1.png"), 60);
    fixture.pick();
    const QByteArray olderFile = "an older file of that name";
    for (int index = 0; index < 60; index += 2) {
        QFile older(QDir(fixture.destination)
                        .filePath(QStringLiteral("photo-%1.jpg").arg(index, 2, 10, QLatin1Char('0'))));
        QVERIFY(older.open(QIODevice::WriteOnly) && older.write(olderFile) == olderFile.size());
    }
    fixture.window.show();
    connect(fixture.ui().totalProgressBar, &QProgressBar::valueChanged, &fixture.window, [&](int value) {
        if (value >= 1)
            fixture.window.close();
    });

    const QList<ShownMessage> messages = runStart(fixture.window);

    QCOMPARE(titlesAndTexts(messages), QStringList());
    QVERIFY(!fixture.window.isVisible());
    int replaced = 0;
    for (const QString& name : fixture.outputs()) {
        QFile file(QDir(fixture.destination).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        replaced += file.readAll() != olderFile;
    }
    QVERIFY2(replaced >= 1 && replaced < 60, qPrintable(QString::number(replaced)));
    checkOutputsAreWhole(fixture, olderFile);
}

void TestLiveRun::closingTheProgramMidRunExitsCleanly()
{
#ifdef IMPRINTA_NO_CHILD_PROCESSES
    QTest::qSkip("this build cannot start the program's own process", __FILE__, __LINE__);
    return;
#endif
    LiveRunFixture fixture;
    fixture.addPhotos(QStringLiteral("photo-%1.png"), 80);

    QProcess run;
    run.start(QStringLiteral(IMPRINTA_BATCHRUN),
        { fixture.source, fixture.destination, QStringLiteral(".jpg"), fixture.logoPath,
            QStringLiteral("--close-mid-run") });
    QVERIFY2(run.waitForFinished(120000), "the program did not end");
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    const QString printed = QString::fromUtf8(run.readAllStandardOutput());
    QVERIFY2(!printed.contains(QLatin1String("message\t")), qPrintable(printed));
    QVERIFY2(printed.contains(QLatin1String("progress\t")), qPrintable(printed));
    const int written = fixture.outputs().size();
    QVERIFY2(written >= 1 && written < 80, qPrintable(QString::number(written)));
    checkOutputsAreWhole(fixture, QByteArray());
}

void TestLiveRun::oneImageThroughTheWindowMatchesTheRun_data()
{
    QTest::addColumn<bool>("usesText");
    QTest::newRow("logo") << false;
    QTest::newRow("text") << true;
}

// The window's own stamp and resize of one image, which read the form as the run's snapshot does.
void TestLiveRun::oneImageThroughTheWindowMatchesTheRun()
{
    QFETCH(bool, usesText);
    LiveRunFixture fixture;
    const QImage photo = filledImage(320, 200, QColor(30, 120, 60));
    saveFixture(photo, QDir(fixture.source).filePath(QStringLiteral("photo.png")));
    fixture.pick();
    fixture.ui().outputComboBox->setCurrentIndex(
        fixture.ui().outputComboBox->findText(QStringLiteral(".png")));
    fixture.ui().textRadioButton->setChecked(usesText);
    fixture.ui().textLineEdit->setText(QStringLiteral("Imprinta"));
    fixture.ui().italicToolButton->setChecked(true);
    fixture.ui().CRRadioButton->setChecked(true);
    fixture.ui().transparencySpinBox->setValue(70);
    fixture.ui().resizeGroupBox->setChecked(true);
    fixture.ui().aspectRationCheckBox->setChecked(true);
    fixture.ui().widthLineEdit->setText(QStringLiteral("160"));
    ImprintaProbe::textColor(fixture.window) = QColor(250, 250, 0);

    QCOMPARE(titlesAndTexts(runStart(fixture.window)), QStringList { "Success: Processing Completed." });
    QImage expected = photo;
    QVERIFY(ImprintaProbe::stampImage(
        fixture.window, expected, QImage(fixture.logoPath), QStringLiteral("Imprinta")));
    QVERIFY(ImprintaProbe::resizeImage(fixture.window, expected, 160, -1));
    const QImage output(QDir(fixture.destination).filePath(QStringLiteral("photo.png")));
    QCOMPARE(output.size(), QSize(160, 100));
    QCOMPARE(output.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestLiveRun)
#include "tst_liverun.moc"

#include "allocationlimit.h"
#include "jpegdecoder.h"
#include "metadatalibrary.h"
#include "testsupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A window set up to stamp a logo onto the photos of a source folder, into JPEG files.
class LiveRunFixture {
public:
    explicit LiveRunFixture(const QSize& photoSize = QSize(1600, 1000))
        : photoSize(photoSize)
    {
        // The photos and the outputs get folders of their own, so the logo and the encoded
        // originals in the root are not taken for photos of the run.
        QDir(root.path()).mkdir(QStringLiteral("in"));
        QDir(root.path()).mkdir(QStringLiteral("out"));
        source = root.filePath(QStringLiteral("in"));
        destination = root.filePath(QStringLiteral("out"));
        logoPath = root.filePath(QStringLiteral("logo.png"));
        saveFixture(filledImage(10, 10, QColor(255, 0, 0), QImage::Format_ARGB32), logoPath);
        ui().destinationLineEdit->setText(destination);
        ui().watermarkLineEdit->setText(logoPath);
        // findText returns -1 for an entry that does not exist, which would leave the box with no
        // format selected.
        ui().outputComboBox->setCurrentIndex(ui().outputComboBox->findText(QStringLiteral(".jpg")));
    }

    Ui_MainWindow& ui() { return ImprintaProbe::ui(window); }

    // Photos large enough that each takes a while, encoded once and copied; JPEG photos are of
    // noise, which takes the codecs longest.
    void addPhotos(const QString& pattern, int count)
    {
        const bool isJpeg = pattern.endsWith(QLatin1String(".jpg"));
        const QString original
            = root.filePath(isJpeg ? QStringLiteral("photo.jpg") : QStringLiteral("photo.png"));
        // Encoding happens on the first call for a file type; later calls copy the same original.
        if (!QFile::exists(original))
            saveFixture(isJpeg ? noiseImage(photoSize.width(), photoSize.height())
                               : filledImage(photoSize.width(), photoSize.height(), QColor(30, 120, 60)),
                original);
        // Numbers are padded to two digits, so index 3 gives "photo-03.png" and name order is
        // number order up to 99. QFile::copy does not overwrite, so adding the same names twice
        // fails.
        for (int index = 0; index < count; ++index)
            QVERIFY(
                QFile::copy(original, QDir(source).filePath(pattern.arg(index, 2, 10, QLatin1Char('0')))));
    }

    // Writes the PNG signature followed by text: the file passes for a PNG by its first bytes but
    // cannot be decoded.
    void addBroken(const QString& name)
    {
        QFile broken(QDir(source).filePath(name));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("\x89PNG\r\n\x1a\n broken") > 0);
    }

    // The tests call this after the photos are in the folder, since it is what makes the window
    // take the folder as its source.
    void pick() { pickSourceFolder(window, source); }

    // Hidden and system files are listed too, so that a temporary file left behind by a stopped
    // run is seen.
    QStringList outputs() const
    {
        return QDir(destination).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    const QSize photoSize;
    // The order of these members matters: the folder is created before the window and, as members
    // are destroyed in reverse, removed after it.
    QTemporaryDir root;
    QString source;
    QString destination;
    QString logoPath;
    Imprinta window;
};

// Far more photos than a run has in flight at once, so a stop leaves some of them undone.
constexpr int photosToStop = 60;

// Whether every control of the window and its menus is enabled, by object name.
QMap<QString, bool> enabledStates(QMainWindow& window)
{
    // Objects without a name and Qt's internal ones are left out, since the map needs stable keys.
    // A widget counts as disabled when one of its parents is, because isEnabled takes that into
    // account.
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

// Whether libjpeg decodes the whole file without a warning: Qt's reader shows a cut or damaged file
// too, grey where the data is missing.
bool isWholeJpeg(const QString& path, const QSize& size)
{
    QImageReader reader(path);
    if (reader.format() != "jpeg" || reader.size() != size)
        return false;
    QImage image(reader.size(), reader.imageFormat());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && decodeJpeg(file, image) == JpegOutcome::Decoded;
}

// Every output is a whole JPEG of the photo's size, or the older file it replaced, untouched.
void checkOutputsAreWhole(const LiveRunFixture& fixture, const QByteArray& olderFile)
{
    for (const QString& name : fixture.outputs()) {
        // A leading dot or another suffix marks a file that is not a finished output.
        QVERIFY2(
            name.endsWith(QLatin1String(".jpg")) && !name.startsWith(QLatin1Char('.')), qPrintable(name));
        const QString path = QDir(fixture.destination).filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        if (file.readAll() == olderFile)
            continue;
        QVERIFY2(isWholeJpeg(path, fixture.photoSize), qPrintable(name));
    }
}

// Clicks Start as a user would, so that a Stop pressed during the run reaches the button that is
// still delivering the click that started it; returns the messages the run showed.
QList<ShownMessage> clickStart(LiveRunFixture& fixture)
{
    // Answers the message boxes while the click is being handled; without it a box would hold up
    // the run and the click would not return.
    ModalAnswerer answerer;
    QTest::mouseClick(fixture.ui().startPushButton, Qt::LeftButton);
    return answerer.messages();
}

// The platform's double-click interval while it lives.
class DoubleClickInterval {
public:
    // The old interval is read in the initialiser, before the body changes it, so the destructor
    // can put it back even when a test returns early on a failed check.
    explicit DoubleClickInterval(int milliseconds)
        : previous(QGuiApplication::styleHints()->mouseDoubleClickInterval())
    {
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(milliseconds);
    }
    ~DoubleClickInterval() { QGuiApplication::styleHints()->setMouseDoubleClickInterval(previous); }
    // A copy would put the interval back a second time, at the end of its own life.
    DoubleClickInterval(const DoubleClickInterval&) = delete;
    DoubleClickInterval& operator=(const DoubleClickInterval&) = delete;

private:
    const int previous;
};

// Keeps every core busy while it lives, as other programs do on a loaded machine.
class MachineLoad {
public:
    MachineLoad()
    {
        // One spinning thread for each that the machine can run at once, so the run has to compete
        // for every core.
        for (int thread = 0; thread < QThread::idealThreadCount(); ++thread)
            spinners.emplace_back([this] {
                // Relaxed order is enough: the flag only ends the loop and hands over no other
                // data.
                while (!isDone.load(std::memory_order_relaxed)) { }
            });
    }
    // The flag has to be set before the joins, or they would wait for ever; leaving out the joins
    // would end the program when the threads are destroyed.
    ~MachineLoad()
    {
        isDone = true;
        for (std::thread& spinner : spinners)
            spinner.join();
    }
    // The threads hold a pointer to this object, so it must neither be copied nor change its
    // address.
    MachineLoad(const MachineLoad&) = delete;
    MachineLoad& operator=(const MachineLoad&) = delete;

private:
    std::atomic_bool isDone { false };
    std::vector<std::thread> spinners;
};

} // namespace

class TestLiveRun : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void formIsLockedWhileTheLoopTurns_data();
    void formIsLockedWhileTheLoopTurns();
    void failuresAreReportedInFileOrder();
    void missingSizesWithPhotosInFlightSaveNothing();
    void stoppingLeavesTheWindowReadyForAnotherRun_data();
    void stoppingLeavesTheWindowReadyForAnotherRun();
    void doubleClickOnStartRunsTheFolder_data();
    void doubleClickOnStartRunsTheFolder();
    void closingTheWindowStopsTheRun();
    void closingAtAnyMomentLeavesWholeFiles();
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
    // Taken after the mode is chosen, so controls that the mode itself disables are expected to be
    // disabled afterwards too.
    const QMap<QString, bool> before = enabledStates(fixture.window);

    int ticks = 0;
    QStringList unlockedDuringRun;
    QSet<QString> buttonTextsDuringRun;
    QTimer ticker;
    // The box that ends the run is modal and turns the event loop as well; ticks under it say
    // nothing about the run and are skipped.
    connect(&ticker, &QTimer::timeout, this, [&] {
        if (QApplication::activeModalWidget())
            return;
        ++ticks;
        buttonTextsDuringRun.insert(fixture.ui().startPushButton->text());
        const QMap<QString, bool> now = enabledStates(fixture.window);
        for (auto state = now.cbegin(); state != now.cend(); ++state) {
            // Besides quitting, the progress display and the button that now reads Stop, this
            // lists the containers: disabling one of them would disable the children that must
            // stay usable.
            const bool staysUsable = state.key() == QLatin1String("actionQuit")
                || state.key() == QLatin1String("totalProgressBar") || state.key() == QLatin1String("menubar")
                || state.key().startsWith(QLatin1String("menu"))
                || state.key() == QLatin1String("centralwidget")
                || state.key() == QLatin1String("progressGroupBox")
                || state.key() == QLatin1String("startPushButton");
            // A control may be enabled just when it is on the list and was enabled before. A line
            // edit that was enabled has to be disabled now, and a listed menu entry that was
            // disabled has to stay so.
            if (state.value() != (staysUsable && before.value(state.key())))
                unlockedDuringRun.append(state.key());
        }
    });
    // An interval of zero fires whenever the event loop has nothing else waiting, which gives
    // samples throughout the run.
    ticker.start(0);
    const QList<ShownMessage> messages = runStart(fixture.window);
    ticker.stop();

    QCOMPARE(titlesAndTexts(messages), QStringList { "Success: Processing Completed." });
    // Without a tick the two sets below would be empty and prove nothing about the locked form.
    QVERIFY2(ticks > 0, "the event loop did not turn during the run");
    unlockedDuringRun.removeDuplicates();
    QCOMPARE(unlockedDuringRun, QStringList());
    QCOMPARE(buttonTextsDuringRun, QSet<QString> { "Stop" });
    QCOMPARE(fixture.ui().startPushButton->text(), QStringLiteral("Start"));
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
    // Set up after the folder is picked, so that only changes made by the run are recorded.
    QSignalSpy progress(fixture.ui().totalProgressBar, &QProgressBar::valueChanged);
    QVERIFY(progress.isValid());

    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        QStringList({ "Error: The image 'b.png' could not be read.",
            "Error: The image 'd.png' could not be read.", "Error: The image 'e.png' could not be read.",
            "Error: The image 'g.png' could not be read.", "Success: Processing Completed." }));
    QList<int> values;
    for (const QList<QVariant>& change : progress)
        values.append(change.first().toInt());
    // The bar moves to the place of each saved photo among the eight files: a00 is 1, c00 and c01
    // are 3 and 4, f00 is 7. The broken files at 2, 5, 6 and 8 cause no change of their own.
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
    // The height stays empty, so the size is incomplete although resizing is on.
    fixture.ui().widthLineEdit->setText(QStringLiteral("100"));
    QSignalSpy progress(fixture.ui().totalProgressBar, &QProgressBar::valueChanged);
    QVERIFY(progress.isValid());

    // The broken file comes first in name order and is reported before the missing size ends the
    // run; the twelve good photos after it leave no output.
    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        QStringList({ "Error: The image 'a.png' could not be read.",
            "Empty Field: Set a width and a height for the output images." }));
    QCOMPARE(fixture.outputs(), QStringList());
    QCOMPARE(progress.size(), 0);
    // One broken file and twelve photos: the bar got its range although it did not move.
    QCOMPARE(fixture.ui().totalProgressBar->maximum(), 13);
}

void TestLiveRun::stoppingLeavesTheWindowReadyForAnotherRun_data()
{
    QTest::addColumn<bool>("byEscape");
    // The progress at which Stop is pressed; 0 is the run's first turn of the event loop, before
    // any photo is done.
    QTest::addColumn<int>("stopAt");
    QTest::newRow("button before the first photo") << false << 0;
    QTest::newRow("button after the first photo") << false << 1;
    QTest::newRow("button halfway") << false << photosToStop / 2;
    // At 59 of 60 the last photo may already be finished by a worker, and at 60 nothing is left to
    // do; a stop has to be honoured in both cases, without the success message.
    QTest::newRow("button with the last photo left") << false << photosToStop - 1;
    QTest::newRow("button after the last photo") << false << photosToStop;
    QTest::newRow("Escape before the first photo") << true << 0;
    QTest::newRow("Escape halfway") << true << photosToStop / 2;
    QTest::newRow("Escape after the last photo") << true << photosToStop;
}

void TestLiveRun::stoppingLeavesTheWindowReadyForAnotherRun()
{
    QFETCH(bool, byEscape);
    QFETCH(int, stopAt);
    // A press of the button within a double-click of Start is no stop, so the button's presses here
    // stand for ones after it; Escape stops the run at any moment, the platform's interval kept.
    const DoubleClickInterval interval(byEscape ? QApplication::doubleClickInterval() : 0);
    LiveRunFixture fixture;
    fixture.addPhotos(QStringLiteral("photo-%1.png"), photosToStop);
    fixture.pick();
    fixture.window.show();
    fixture.window.activateWindow();
    // Keys go to the focus widget, which exists only in an active window; being visible would not
    // be enough for the Escape rows.
    QVERIFY(QTest::qWaitForWindowActive(&fixture.window));
    const QMap<QString, bool> before = enabledStates(fixture.window);
    QProgressBar* progressBar = fixture.ui().totalProgressBar;
    QSignalSpy progress(progressBar, &QProgressBar::valueChanged);
    QVERIFY(progress.isValid());

    // Lets Stop be pressed once. It is cleared before the press, since the press may come back
    // here through the progress bar, and it stays cleared for the second run.
    bool isArmed = true;
    QString buttonTextAtStop;
    bool isButtonEnabledAtStop = false;
    int progressAtStop = -1;
    qsizetype progressChangesAtStop = -1;
    const auto pressStop = [&] {
        if (!isArmed)
            return;
        isArmed = false;
        buttonTextAtStop = fixture.ui().startPushButton->text();
        isButtonEnabledAtStop = fixture.ui().startPushButton->isEnabled();
        // Noted before the press, so that any later movement of the bar shows up in the
        // comparisons after the run.
        progressAtStop = progressBar->value();
        progressChangesAtStop = progress.size();
        // Escape goes where a key pressed now would: to the focus widget, or else the window.
        if (byEscape)
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        else
            QTest::mouseClick(fixture.ui().startPushButton, Qt::LeftButton);
    };
    if (stopAt == 0)
        QTimer::singleShot(0, &fixture.window, pressStop);
    // The signal arrives in the middle of the run's own update of the bar, so the press re-enters
    // the window's code at that very point.
    connect(progressBar, &QProgressBar::valueChanged, &fixture.window, [&](int value) {
        if (value == stopAt)
            pressStop();
    });

    // A stopped run ends silently: neither success nor an error is shown.
    QCOMPARE(titlesAndTexts(clickStart(fixture)), QStringList());
    QVERIFY2(!isArmed, "the run ended before Stop was pressed");
    QCOMPARE(buttonTextAtStop, QStringLiteral("Stop"));
    QVERIFY(isButtonEnabledAtStop);
    QVERIFY(fixture.window.isVisible());
    QCOMPARE(fixture.ui().startPushButton->text(), QStringLiteral("Start"));
    QCOMPARE(enabledStates(fixture.window), before);
    // The value alone could hide a move forth and back, so the number of changes is compared as
    // well.
    QCOMPARE(progress.size(), progressChangesAtStop);
    QCOMPARE(progressBar->value(), progressAtStop);
    const qsizetype written = fixture.outputs().size();
    // Photos that were in flight may still be saved after the stop, so there can be more files
    // than the bar showed, but not fewer.
    QVERIFY2(written >= qMax(stopAt, 0), qPrintable(QString::number(written)));
    // Stopped this early, most of the folder is left undone.
    if (stopAt <= 1)
        QVERIFY2(written < photosToStop, qPrintable(QString::number(written)));
    checkOutputsAreWhole(fixture, QByteArray());

    // With the folder emptied, the 60 files counted after the second run must all come from that
    // run.
    for (const QString& name : fixture.outputs())
        QVERIFY(QFile::remove(QDir(fixture.destination).filePath(name)));
    // The same window is started again, which shows that the stop left no state behind that would
    // end or spoil another run.
    QCOMPARE(titlesAndTexts(clickStart(fixture)), QStringList { "Success: Processing Completed." });
    QCOMPARE(progressBar->value(), photosToStop);
    QCOMPARE(fixture.outputs().size(), qsizetype(photosToStop));
    checkOutputsAreWhole(fixture, QByteArray());
    QCOMPARE(fixture.ui().startPushButton->text(), QStringLiteral("Start"));
    QCOMPARE(enabledStates(fixture.window), before);
}

void TestLiveRun::doubleClickOnStartRunsTheFolder_data()
{
    // The progress at which the second press comes; -1 while Start still prepares the run.
    QTest::addColumn<int>("secondPressAt");
    QTest::addColumn<int>("intervalMilliseconds");
    QTest::newRow("while Start prepares") << -1 << QApplication::doubleClickInterval();
    // However slow the machine is, the first photo is done within this interval.
    QTest::newRow("after the first photo") << 1 << 60000;
}

void TestLiveRun::doubleClickOnStartRunsTheFolder()
{
    QFETCH(int, secondPressAt);
    QFETCH(int, intervalMilliseconds);
    const DoubleClickInterval interval(intervalMilliseconds);
    LiveRunFixture fixture;
    fixture.addPhotos(QStringLiteral("photo-%1.png"), 8);
    fixture.pick();
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    QPushButton* button = fixture.ui().startPushButton;

    QString buttonTextAtSecondPress;
    // The recorded text doubles as the mark that the press has happened, so later signals do
    // nothing.
    const auto pressSecondTime = [&] {
        if (!buttonTextAtSecondPress.isEmpty())
            return;
        buttonTextAtSecondPress = button->text();
        // The rest of a double-click as a widget gets it: the second press comes as the double-click.
        QTest::mouseDClick(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    };
    // The timer is due at the first turn of the event loop, which Start reaches while it is
    // preparing.
    if (secondPressAt < 0)
        QTimer::singleShot(0, &fixture.window, pressSecondTime);
    connect(fixture.ui().totalProgressBar, &QProgressBar::valueChanged, &fixture.window, [&](int value) {
        if (value == secondPressAt)
            pressSecondTime();
    });

    QCOMPARE(titlesAndTexts(clickStart(fixture)), QStringList { "Success: Processing Completed." });
    // The button already read Stop when the second press came, so that press would have ended the
    // run if it had not counted as part of the double-click.
    QCOMPARE(buttonTextAtSecondPress, QStringLiteral("Stop"));
    QCOMPARE(fixture.ui().totalProgressBar->value(), 8);
    QCOMPARE(fixture.outputs().size(), 8);
    checkOutputsAreWhole(fixture, QByteArray());
    QCOMPARE(button->text(), QStringLiteral("Start"));
}

void TestLiveRun::closingTheWindowStopsTheRun()
{
    LiveRunFixture fixture;
    fixture.addPhotos(QStringLiteral("photo-%1.png"), 60);
    fixture.pick();
    const QByteArray olderFile = "an older file of that name";
    // Half of the 60 names, those with even numbers, exist already: index 4 is "photo-04.jpg". The
    // run thus meets both new names and files to replace.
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
        // Adds 1 for a file that no longer holds the older text, whether it was replaced or is
        // new.
        replaced += file.readAll() != olderFile;
    }
    // At least one output proves that the run had begun to save, and fewer than 60 that closing
    // ended it early.
    QVERIFY2(replaced >= 1 && replaced < 60, qPrintable(QString::number(replaced)));
    checkOutputsAreWhole(fixture, olderFile);
}

// Closing at varied moments, from Start's first steps to the run's last photos, on a loaded
// machine, into a folder that holds older files of some of the names: whatever is left is the
// older file or a whole output, never a cut or mixed one, nor a temporary file.
void TestLiveRun::closingAtAnyMomentLeavesWholeFiles()
{
    const MachineLoad load;
    const int rounds = 12;
    const int photoCount = 24;
    const QByteArray olderFile = "an older file of that name";
    int roundsCutShort = 0;
    // The first round runs to its end; the moments of the others spread over its length, so that
    // they fall within runs however fast the machine is.
    qint64 uncutMilliseconds = -1;
    for (int round = 0; round < rounds; ++round) {
        // Small photos keep the twelve rounds short, while their noise makes the codecs work for
        // their size.
        LiveRunFixture fixture(QSize(640, 400));
        fixture.addPhotos(QStringLiteral("photo-%1.jpg"), photoCount);
        fixture.pick();
        fixture.ui().outputComboBox->setCurrentIndex(
            fixture.ui().outputComboBox->findText(QStringLiteral(".jpeg")));
        // The older files move by one name from round to round: round 1 puts them at 1, 4, 7 up to
        // 22, eight of the 24 names.
        for (int index = round % 3; index < photoCount; index += 3) {
            QFile older(QDir(fixture.destination)
                            .filePath(QStringLiteral("photo-%1.jpeg").arg(index, 2, 10, QLatin1Char('0'))));
            QVERIFY(older.open(QIODevice::WriteOnly) && older.write(olderFile) == olderFile.size());
        }
        fixture.window.show();
        if (round > 0) {
            // Spreads rounds 1 to 11 evenly from 0 to the full length. If the first round took
            // 1100 ms, round 1 closes at 0, round 2 at 110 and round 11 at 1100 ms.
            const int moment = int(uncutMilliseconds * (round - 1) / (rounds - 2));
            // Bound to the window, so a timer still waiting when the run is over is dropped with
            // this round's fixture and does not reach into the next one.
            QTimer::singleShot(moment, &fixture.window, [&] { fixture.window.close(); });
        }

        QElapsedTimer clock;
        // Started after the photos are written and picked, so that the measured time is that of
        // Start alone.
        clock.start();
        const QList<ShownMessage> messages = runStart(fixture.window);
        if (round == 0)
            uncutMilliseconds = clock.elapsed();

        int whole = 0;
        for (const QString& name : fixture.outputs()) {
            QVERIFY2(name.endsWith(QLatin1String(".jpeg")) && !name.startsWith(QLatin1Char('.')),
                qPrintable(name));
            const QString path = QDir(fixture.destination).filePath(name);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The older file is accepted as it is; anything else must decode as a whole JPEG,
            // which a mixture of the two would not.
            if (file.readAll() == olderFile)
                continue;
            QVERIFY2(isWholeJpeg(path, fixture.photoSize),
                qPrintable(QStringLiteral("round %1: %2").arg(round).arg(name)));
            ++whole;
        }
        // A run that ended on its own says so; one cut short says nothing.
        const bool wasCutShort = messages.isEmpty();
        QCOMPARE(titlesAndTexts(messages),
            wasCutShort ? QStringList() : QStringList { "Success: Processing Completed." });
        // A run that reported success must have written all 24 photos, including those that had an
        // older file.
        QVERIFY2(wasCutShort || whole == photoCount, qPrintable(QString::number(whole)));
        // A round closed before any photo was saved is not counted, since nothing shows that it
        // was stopped in the middle of the work.
        roundsCutShort += wasCutShort && whole > 0;
    }
    qInfo("%d of %d rounds closed mid-run; the uncut Start took %lld ms", roundsCutShort, rounds - 1,
        uncutMilliseconds);
    // The moments must have fallen within runs, not only before or after them.
    QVERIFY2(roundsCutShort > 0, "no round was closed mid-run");
}

void TestLiveRun::closingTheProgramMidRunExitsCleanly()
{
#ifdef IMPRINTA_NO_CHILD_PROCESSES
    // qSkip only records the skip; the return after it is what leaves the test.
    QTest::qSkip("this build cannot start the program's own process", __FILE__, __LINE__);
    return;
#endif
    // Serves for its folders, its photos and its logo; the run itself happens in the other
    // program, and the window here is not started.
    LiveRunFixture fixture;
    fixture.addPhotos(QStringLiteral("photo-%1.png"), 80);

    QProcess run;
    run.start(QStringLiteral(IMPRINTA_BATCHRUN),
        { fixture.source, fixture.destination, QStringLiteral(".jpg"), fixture.logoPath,
            QStringLiteral("--close-mid-run") });
    QVERIFY2(run.waitForFinished(120000), "the program did not end");
    // A crash while the threads of a closed run wind down would show here as an abnormal exit.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);
    const QString printed = QString::fromUtf8(run.readAllStandardOutput());
    // No message line means that closing brought up no box, and a progress line that the run had
    // saved or counted something before it was closed.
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
    // PNG is lossless, both here and as the output format below, so the pixels can be compared
    // exactly.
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
    // Set through the probe, which hands out the window's colour by reference, instead of through
    // the colour dialog.
    ImprintaProbe::textColor(fixture.window) = QColor(250, 250, 0);

    QCOMPARE(titlesAndTexts(runStart(fixture.window)), QStringList { "Success: Processing Completed." });
    QImage expected = photo;
    // Stamping comes before resizing, as in the run; the other order would put an unscaled
    // watermark on the smaller picture and the pixels would differ.
    QVERIFY(ImprintaProbe::stampImage(
        fixture.window, expected, QImage(fixture.logoPath), QStringLiteral("Imprinta")));
    // A height of -1 leaves it to the proportions: 200 * 160 / 320 = 100.
    QVERIFY(ImprintaProbe::resizeImage(fixture.window, expected, 160, -1));
    const QImage output(QDir(fixture.destination).filePath(QStringLiteral("photo.png")));
    QCOMPARE(output.size(), QSize(160, 100));
    // Both are brought to RGB32 because a picture read from a file may have another format than
    // the one in memory, and QImage compares pixels reliably only in a common one.
    QCOMPARE(output.convertToFormat(QImage::Format_RGB32), expected.convertToFormat(QImage::Format_RGB32));
}

// The windows live in this process, so it needs a full QApplication.
QTEST_MAIN(TestLiveRun)
#include "tst_liverun.moc"

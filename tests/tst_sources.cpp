// The ways a source reaches the window besides its picker: a folder or photos dropped on it, and
// the paths the program is started with.

#include "testsupport.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

struct DropOutcome {
    bool isEntryAccepted = false;
    bool isDropAccepted = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// A drag that enters the widget, moves over it and is dropped there, as Qt hands them to the widget
// under the pointer that takes drops.
DropOutcome dropOn(QWidget* target, const QMimeData& data, Qt::DropActions actions)
{
    const QPoint centre = target->rect().center();
    QDragEnterEvent entry(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &entry);
    QDragMoveEvent move(centre, actions, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(entry.isAccepted());
    QApplication::sendEvent(target, &move);
    QDropEvent drop(QPointF(centre), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return { entry.isAccepted(), drop.isAccepted(),
        drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction };
}

QMimeData* filesData(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    // File managers offer the paths as text too, which a text field would take.
    data->setText(paths.join(QLatin1Char('\n')));
    return data;
}

// Two folders of photos and a third to pick first, a destination, and the window in text mode
// with a line that names each photo's place in the run and its folder.
class SourcesFixture {
public:
    SourcesFixture()
    {
        QDir folder(root.path());
        for (const char* name : { "shoot", "phone", "picked", "out", "cli" })
            folder.mkdir(QLatin1String(name));
        shoot = folder.filePath(QStringLiteral("shoot"));
        phone = folder.filePath(QStringLiteral("phone"));
        picked = folder.filePath(QStringLiteral("picked"));
        destination = folder.filePath(QStringLiteral("out"));
        cliDestination = folder.filePath(QStringLiteral("cli"));
        saveFixture(noiseImage(160, 120), QDir(shoot).filePath(QStringLiteral("c.jpg")));
        saveFixture(filledImage(140, 90, QColor(40, 160, 90)), QDir(phone).filePath(QStringLiteral("a.png")));
        saveFixture(filledImage(64, 100, Qt::white), QDir(shoot).filePath(QStringLiteral("b.bmp")));
        saveFixture(filledImage(50, 50, Qt::red), QDir(shoot).filePath(QStringLiteral("left-out.png")));
        saveFixture(filledImage(50, 50, Qt::blue), QDir(picked).filePath(QStringLiteral("z.png")));
        chosen = { QDir(shoot).filePath(QStringLiteral("c.jpg")),
            QDir(phone).filePath(QStringLiteral("a.png")), QDir(shoot).filePath(QStringLiteral("b.bmp")) };

        ui().destinationLineEdit->setText(destination);
        ui().textRadioButton->setChecked(true);
        ui().textLineEdit->setText(QStringLiteral("{n}/{count} {folder} {name}"));
        ui().sizeTextComboBox->setCurrentText(QStringLiteral("24"));
        ui().CCRadioButton->setChecked(true);
        ui().outputComboBox->setCurrentText(QStringLiteral(".png"));
        window.show();
    }

    Ui_MainWindow& ui() { return ImprintaProbe::ui(window); }

    // What the Source group shows: the folder's field, or how many photos are chosen.
    QString sourceShown()
    {
        if (ui().chosenPhotosLabel->isVisibleTo(&window) == ui().sourceLineEdit->isVisibleTo(&window))
            return QStringLiteral("both or neither shown");
        if (ui().chosenPhotosLabel->isVisibleTo(&window))
            return ui().chosenPhotosLabel->text();
        return QStringLiteral("folder: ") + ui().sourceLineEdit->text();
    }

    QStringList outputs() const { return QDir(destination).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir root;
    QString shoot;
    QString phone;
    QString picked;
    QString destination;
    QString cliDestination;
    QStringList chosen;
    Imprinta window;
};

QStringList successOnly() { return { QStringLiteral("Success: Processing Completed.") }; }

// Turns the event loop a while, so that anything posted to show later has shown.
QList<ShownMessage> messagesWithin(int milliseconds, const std::function<void()>& action)
{
    ModalAnswerer answerer;
    action();
    QTest::qWait(milliseconds);
    return answerer.messages();
}

} // namespace

class TestSources : public QObject {
    Q_OBJECT

private slots:
    void droppedFolderIsTheSourceFolder_data();
    void droppedFolderIsTheSourceFolder();
    void droppedPhotosAreTheRunInTheirOrder();
    void chosenPhotosNeverReplaceThemselves();
    void laterChosenPhotoWinsASharedName();
    void pickerGoesBackToAFolder();
    void dropDuringStartIsIgnored();
    void otherDropsAreIgnored_data();
    void otherDropsAreIgnored();
    void startPathsSetTheSource_data();
    void startPathsSetTheSource();
};

void TestSources::droppedFolderIsTheSourceFolder_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("photosChosenBefore");
    QTest::newRow("on the window") << QStringLiteral("window") << false;
    // The source field takes dropped text as any field does; a dropped folder is the window's.
    QTest::newRow("on the source field") << QStringLiteral("sourceLineEdit") << false;
    QTest::newRow("on the window, after photos were chosen") << QStringLiteral("window") << true;
}

// Listed as a pick lists it, with the form's other fields as they were.
void TestSources::droppedFolderIsTheSourceFolder()
{
    QFETCH(QString, target);
    QFETCH(bool, photosChosenBefore);
    SourcesFixture fixture;
    QVERIFY(pickSourceFolder(fixture.window, fixture.picked));
    if (photosChosenBefore)
        fixture.window.openPaths(fixture.chosen);
    QWidget* widget
        = target == QLatin1String("window") ? &fixture.window : fixture.window.findChild<QWidget*>(target);
    QVERIFY(widget);
    const std::unique_ptr<QMimeData> data(filesData({ fixture.shoot }));

    const DropOutcome outcome = dropOn(widget, *data, Qt::CopyAction | Qt::MoveAction);
    QVERIFY(outcome.isEntryAccepted);
    QVERIFY(outcome.isDropAccepted);
    QCOMPARE(outcome.action, Qt::CopyAction);
    QVERIFY(waitForSourceList(fixture.window));
    QCOMPARE(fixture.sourceShown(), QStringLiteral("folder: ") + fixture.shoot);
    QCOMPARE(ImprintaProbe::sourceFiles(fixture.window), QStringList({ "b.bmp", "c.jpg", "left-out.png" }));
    QCOMPARE(fixture.ui().destinationLineEdit->text(), fixture.destination);
    QCOMPARE(fixture.ui().textLineEdit->text(), QStringLiteral("{n}/{count} {folder} {name}"));
    QVERIFY(fixture.ui().includeSubfoldersCheckBox->isVisibleTo(&fixture.window));

    QCOMPARE(titlesAndTexts(runStart(fixture.window)), successOnly());
    QCOMPARE(fixture.outputs(), QStringList({ "b.png", "c.png", "left-out.png" }));
}

// Three photos of two folders, in an order neither by name nor by folder: the run stamps those alone,
// numbered in that order, each with its own folder, byte for byte as imprinta-cli stamps them. The
// preview steps through them, and the settings keep the folder picked before.
void TestSources::droppedPhotosAreTheRunInTheirOrder()
{
    SourcesFixture fixture;
    QSettings settings(fixture.root.filePath(QStringLiteral("Imprinta.conf")), QSettings::IniFormat);
    fixture.window.restoreSettings(settings);
    QVERIFY(pickSourceFolder(fixture.window, fixture.picked));
    const std::unique_ptr<QMimeData> data(filesData(fixture.chosen));
    const DropOutcome outcome
        = dropOn(&fixture.window, *data, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
    QVERIFY(outcome.isEntryAccepted);
    QCOMPARE(outcome.action, Qt::CopyAction);
    QCOMPARE(fixture.sourceShown(), QStringLiteral("3 photos chosen"));
    QVERIFY(!fixture.ui().includeSubfoldersCheckBox->isVisibleTo(&fixture.window));

    fixture.window.openPreview();
    PreviewWindow* preview = ImprintaProbe::preview(fixture.window);
    QVERIFY(preview);
    Ui_PreviewWindow& previewUi = PreviewProbe::ui(*preview);
    QTRY_VERIFY(PreviewProbe::isUpToDate(*preview));
    QCOMPARE(PreviewProbe::reason(*preview), QString());
    QCOMPARE(PreviewProbe::picture(*preview).isNull(), false);
    QCOMPARE(previewUi.fileNameLabel->text(), QStringLiteral("c.jpg"));
    QCOMPARE(previewUi.positionLabel->text(), QStringLiteral("1 of 3"));
    previewUi.nextPushButton->click();
    QCOMPARE(previewUi.fileNameLabel->text(), QStringLiteral("a.png"));
    preview->close();

    const auto digestsBefore = folderDigest(fixture.shoot);
    QCOMPARE(titlesAndTexts(runStart(fixture.window)), successOnly());
    QCOMPARE(fixture.outputs(), QStringList({ "a.png", "b.png", "c.png" }));
    QCOMPARE(folderDigest(fixture.shoot), digestsBefore);
    QCOMPARE(settings.value(QStringLiteral("Form/sourceFolder")).toString(), fixture.picked);

    QProcess cli;
    cli.start(QStringLiteral(IMPRINTA_CLI),
        QStringList { "-d", fixture.cliDestination, "--text", "{n}/{count} {folder} {name}", "--size", "24",
            "--bold", "--position", "center", "--format", "png" }
            + fixture.chosen);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), QString());
    QCOMPARE(cli.exitCode(), 0);
    QCOMPARE(folderDigest(fixture.destination), folderDigest(fixture.cliDestination));
    // Numbered in the order given: the same photos in another order give other pictures.
    QDir(fixture.cliDestination).removeRecursively();
    cli.start(QStringLiteral(IMPRINTA_CLI),
        QStringList { "-d", fixture.cliDestination, "--text", "{n}/{count} {folder} {name}", "--size", "24",
            "--bold", "--position", "center", "--format", "png" }
            + QStringList { fixture.chosen.at(1), fixture.chosen.at(0), fixture.chosen.at(2) });
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(folderDigest(fixture.destination) != folderDigest(fixture.cliDestination));
}

// With the destination a chosen photo's folder, a result of that photo's name and format would
// replace it: the run does not start.
void TestSources::chosenPhotosNeverReplaceThemselves()
{
    SourcesFixture fixture;
    fixture.window.openPaths(fixture.chosen);
    fixture.ui().destinationLineEdit->setText(fixture.phone);
    const auto phoneBefore = folderDigest(fixture.phone);
    const auto shootBefore = folderDigest(fixture.shoot);
    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        QStringList { QStringLiteral("Destination: The output files would replace the source images. "
                                     "Choose another destination folder or output format.") });
    QCOMPARE(folderDigest(fixture.phone), phoneBefore);
    QCOMPARE(folderDigest(fixture.shoot), shootBefore);
}

// As in a folder, where a.jpg and a.png both give a.jpeg: the later photo's result remains.
void TestSources::laterChosenPhotoWinsASharedName()
{
    SourcesFixture fixture;
    const QString earlier = QDir(fixture.phone).filePath(QStringLiteral("a.png"));
    const QString later = QDir(fixture.picked).filePath(QStringLiteral("a.bmp"));
    saveFixture(filledImage(70, 30, Qt::yellow), later);
    fixture.ui().imageRadioButton->setChecked(true);
    fixture.ui().watermarkLineEdit->setText(QDir(fixture.shoot).filePath(QStringLiteral("left-out.png")));
    fixture.ui().transparencySpinBox->setValue(0);
    const std::unique_ptr<QMimeData> data(filesData({ earlier, later }));
    QVERIFY(dropOn(&fixture.window, *data, Qt::CopyAction).isDropAccepted);
    QCOMPARE(fixture.sourceShown(), QStringLiteral("2 photos chosen"));
    const QList<ShownMessage> messages = runStart(fixture.window);
    QVERIFY(!messages.isEmpty());
    QCOMPARE(titlesAndTexts({ messages.last() }), successOnly());
    QCOMPARE(fixture.outputs(), QStringList({ "a.png" }));
    const QImage result(QDir(fixture.destination).filePath(QStringLiteral("a.png")));
    QCOMPARE(result.size(), QSize(70, 30));
}

// Select with a folder, or a folder dropped, makes the folder the source again; a cancelled pick
// keeps the photos chosen.
void TestSources::pickerGoesBackToAFolder()
{
    SourcesFixture fixture;
    QVERIFY(pickSourceFolder(fixture.window, fixture.shoot));
    const std::unique_ptr<QMimeData> data(filesData(fixture.chosen.mid(0, 2)));
    QVERIFY(dropOn(&fixture.window, *data, Qt::CopyAction).isDropAccepted);
    QCOMPARE(fixture.sourceShown(), QStringLiteral("2 photos chosen"));

    QVERIFY(pickSourceFolder(fixture.window, QString()));
    QCOMPARE(fixture.sourceShown(), QStringLiteral("2 photos chosen"));
    QVERIFY(pickSourceFolder(fixture.window, fixture.picked));
    QCOMPARE(fixture.sourceShown(), QStringLiteral("folder: ") + fixture.picked);
    QCOMPARE(titlesAndTexts(runStart(fixture.window)), successOnly());
    QCOMPARE(fixture.outputs(), QStringList({ "z.png" }));
}

// While Start prepares the run and while it runs, the form is locked: the run stamps the source it
// was started with, and the source stays as it was. The drop comes at the first turn of the event
// loop after Start, well before a run of a dozen photos has ended.
void TestSources::dropDuringStartIsIgnored()
{
    SourcesFixture fixture;
    savePhotoCopies(noiseImage(200, 150), fixture.picked, 12);
    QVERIFY(pickSourceFolder(fixture.window, fixture.picked));
    const std::unique_ptr<QMimeData> data(filesData(fixture.chosen));
    DropOutcome outcome;
    QString startButtonText;
    QTimer::singleShot(0, &fixture.window, [&] {
        startButtonText = fixture.ui().startPushButton->text();
        outcome = dropOn(&fixture.window, *data, Qt::CopyAction);
    });
    QCOMPARE(titlesAndTexts(runStart(fixture.window)), successOnly());
    QCOMPARE(startButtonText, QStringLiteral("Stop"));
    QVERIFY(!outcome.isEntryAccepted);
    QVERIFY(!outcome.isDropAccepted);
    QCOMPARE(fixture.outputs().size(), 13);
    QCOMPARE(fixture.sourceShown(), QStringLiteral("folder: ") + fixture.picked);
}

void TestSources::otherDropsAreIgnored_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("actions");
    const int copyOrMove = int(Qt::CopyAction | Qt::MoveAction);
    QTest::newRow("a text") << QStringLiteral("text") << copyOrMove;
    QTest::newRow("a web address") << QStringLiteral("web") << copyOrMove;
    QTest::newRow("a photo and a web address") << QStringLiteral("photo and web") << copyOrMove;
    QTest::newRow("two folders") << QStringLiteral("two folders") << copyOrMove;
    QTest::newRow("a folder and a photo") << QStringLiteral("folder and photo") << copyOrMove;
    QTest::newRow("a file that is gone") << QStringLiteral("gone") << copyOrMove;
    // Taken as a move, the program the photos come from would delete them.
    QTest::newRow("photos that can only be moved") << QStringLiteral("photos") << int(Qt::MoveAction);
}

// Not taken, so the pointer says so; nothing of the source changes and no box shows.
void TestSources::otherDropsAreIgnored()
{
    QFETCH(QString, kind);
    QFETCH(int, actions);
    SourcesFixture fixture;
    QVERIFY(pickSourceFolder(fixture.window, fixture.picked));
    std::unique_ptr<QMimeData> data(new QMimeData);
    const QUrl web(QStringLiteral("https://example.org/photo.jpg"));
    if (kind == QLatin1String("text"))
        data->setText(fixture.chosen.first());
    else if (kind == QLatin1String("web"))
        data->setUrls({ web });
    else if (kind == QLatin1String("photo and web"))
        data->setUrls({ QUrl::fromLocalFile(fixture.chosen.first()), web });
    else if (kind == QLatin1String("two folders"))
        data.reset(filesData({ fixture.shoot, fixture.phone }));
    else if (kind == QLatin1String("folder and photo"))
        data.reset(filesData({ fixture.shoot, fixture.chosen.at(1) }));
    else if (kind == QLatin1String("gone"))
        data.reset(filesData({ fixture.root.filePath(QStringLiteral("gone.jpg")) }));
    else
        data.reset(filesData(fixture.chosen));

    DropOutcome outcome;
    const QList<ShownMessage> messages = messagesWithin(
        100, [&] { outcome = dropOn(&fixture.window, *data, Qt::DropActions::fromInt(actions)); });
    QVERIFY(!outcome.isEntryAccepted);
    QVERIFY(!outcome.isDropAccepted);
    QCOMPARE(titlesAndTexts(messages), QStringList());
    QVERIFY(!ImprintaProbe::isListingSource(fixture.window));
    QCOMPARE(fixture.sourceShown(), QStringLiteral("folder: ") + fixture.picked);
    QCOMPARE(ImprintaProbe::sourceFiles(fixture.window), QStringList({ "z.png" }));
}

void TestSources::startPathsSetTheSource_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("a folder") << QStringList { "{shoot}" } << QStringLiteral("folder: {shoot}")
                              << QStringList { "b.png", "c.png", "left-out.png" } << QStringList();
    QTest::newRow("a folder spelt relative, with a slash")
        << QStringList { "shoot/" } << QStringLiteral("folder: {shoot}")
        << QStringList { "b.png", "c.png", "left-out.png" } << QStringList();
    QTest::newRow("two photos") << QStringList { "{shoot}/b.bmp", "phone/a.png" }
                                << QStringLiteral("2 photos chosen") << QStringList { "a.png", "b.png" }
                                << QStringList();
    QTest::newRow("one photo, given twice")
        << QStringList { "{shoot}/b.bmp", "shoot//b.bmp" } << QStringLiteral("1 photo chosen")
        << QStringList { "b.png" } << QStringList();
    QTest::newRow("photos and a path that names nothing")
        << QStringList { "{shoot}/b.bmp", "{root}/gone.jpg", "phone/a.png" }
        << QStringLiteral("2 photos chosen") << QStringList { "a.png", "b.png" }
        << QStringList { "Error: '{root}/gone.jpg' does not exist." };
    QTest::newRow("only a folder that is gone")
        << QStringList { "{root}/gone" } << QStringLiteral("folder: {picked}") << QStringList { "z.png" }
        << QStringList { "Error: '{root}/gone' does not exist." };
    QTest::newRow("a folder and a photo")
        << QStringList { "{shoot}", "phone/a.png" } << QStringLiteral("folder: {picked}")
        << QStringList { "z.png" }
        << QStringList { "Error: Imprinta opens one folder, or photos, but not several folders or folders "
                         "and photos together." };
}

// As main passes them on, with the window shown and the form as the settings left it (the folder
// picked): anything not taken is told in one box, once, over the window.
void TestSources::startPathsSetTheSource()
{
    QFETCH(QStringList, paths);
    QFETCH(QString, shown);
    QFETCH(QStringList, results);
    QFETCH(QStringList, boxes);
    SourcesFixture fixture;
    QVERIFY(pickSourceFolder(fixture.window, fixture.picked));
    const auto expand = [&](QString text) {
        return text.replace(QLatin1String("{shoot}"), fixture.shoot)
            .replace(QLatin1String("{picked}"), fixture.picked)
            .replace(QLatin1String("{root}"), fixture.root.path());
    };
    QStringList given;
    for (const QString& path : paths)
        given.append(expand(path));
    QStringList expectedBoxes;
    for (const QString& box : boxes)
        expectedBoxes.append(expand(box));

    const WorkingDirectory inRoot(fixture.root.path());
    QVERIFY(inRoot.entered());
    const QList<ShownMessage> messages = messagesWithin(300, [&] { fixture.window.openPaths(given); });
    QCOMPARE(titlesAndTexts(messages), expectedBoxes);
    for (const ShownMessage& message : messages)
        QCOMPARE(message.kind, QStringLiteral("warning"));
    QVERIFY(waitForSourceList(fixture.window));
    QCOMPARE(fixture.sourceShown(), expand(shown));
    QCOMPARE(titlesAndTexts(runStart(fixture.window)), successOnly());
    QCOMPARE(fixture.outputs(), results);
}

QTEST_MAIN(TestSources)
#include "tst_sources.moc"

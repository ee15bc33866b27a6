// For the same settings, imprinta-cli writes the same bytes as the window's Start, and starts from
// the same settings as the window's form.

#include "commandlineoptions.h"
#include "runplan.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A source folder of a few photos, a logo, and one destination for each front end.
class ComparisonFixture {
public:
    // Lays out one temporary folder for both front ends. The cli folder is only named, so the
    // command line program has to make it, while the window finds its own destination ready. The
    // logos lie beside the source folder, so neither is listed as a photo.
    ComparisonFixture()
    {
        QDir root(folder.path());
        root.mkdir(QStringLiteral("in"));
        source = root.filePath(QStringLiteral("in"));
        windowOutput = root.filePath(QStringLiteral("window"));
        cliOutput = root.filePath(QStringLiteral("cli"));
        root.mkdir(QStringLiteral("window"));
        logo = root.filePath(QStringLiteral("logo.png"));
        // A format with alpha and one fully clear corner pixel give this logo real transparency,
        // so both front ends must treat alpha alike.
        QImage mark = filledImage(30, 20, QColor(200, 30, 30), QImage::Format_ARGB32);
        mark.setPixel(0, 0, qRgba(0, 0, 0, 0));
        saveFixture(mark, logo);
        svgLogo = root.filePath(QStringLiteral("logo.svg"));
        QFile svg(svgLogo);
        if (!svg.open(QIODevice::WriteOnly)
            || svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='16'>"
                         "<ellipse cx='20' cy='8' rx='19' ry='7' fill='#1e50c8'/></svg>")
                <= 0)
            QTest::qFail("cannot write the SVG logo", __FILE__, __LINE__);
        // Three formats and both orientations: 160 x 120, 140 x 90 and 64 x 200.
        // sameSettingsWriteTheSameBytes counts on exactly three photos here.
        saveFixture(noiseImage(160, 120), QDir(source).filePath(QStringLiteral("noise.jpg")));
        saveFixture(
            filledImage(140, 90, QColor(40, 160, 90)), QDir(source).filePath(QStringLiteral("green.png")));
        saveFixture(filledImage(64, 200, Qt::white), QDir(source).filePath(QStringLiteral("tall.bmp")));
    }

    Ui_MainWindow& ui() { return ImprintaProbe::ui(window); }

    // Fills the form for a named job. Each name answers to rows of
    // sameSettingsWriteTheSameBytes_data, and the two must change together. A branch relies on a
    // new window's values for whatever it does not set, so call this once on a new window. An
    // unknown name matches no branch and leaves the default form with the logo.
    void setUpWindow(const QString& job)
    {
        pickSourceFolder(window, source);
        ui().destinationLineEdit->setText(windowOutput);
        ui().watermarkLineEdit->setText(logo);
        if (job == QLatin1String("logo")) {
            ui().LRRadioButton->setChecked(true);
            ui().transparencySpinBox->setValue(50);
        } else if (job == QLatin1String("text") || job == QLatin1String("bold text")) {
            // Bold starts pressed.
            ui().boldToolButton->setChecked(job == QLatin1String("bold text"));
            ui().textRadioButton->setChecked(true);
            ui().textLineEdit->setText(QStringLiteral("© Imprinta 2024"));
            ui().sizeTextComboBox->setCurrentText(QStringLiteral("24"));
            ui().italicToolButton->setChecked(true);
            ui().underlineToolButton->setChecked(true);
            ImprintaProbe::textColor(window) = QColor(QStringLiteral("#c81e1e"));
            ui().CCRadioButton->setChecked(true);
            ui().transparencySpinBox->setValue(70);
            ui().outputComboBox->setCurrentText(QStringLiteral(".png"));
        } else if (job == QLatin1String("resize")) {
            ui().resizeGroupBox->setChecked(true);
            ui().aspectRationCheckBox->setChecked(true);
            // The height stays empty: with the aspect kept, one side is enough, as in the row's
            // --width 100 --keep-aspect.
            ui().widthLineEdit->setText(QStringLiteral("100"));
            ui().outputComboBox->setCurrentText(QStringLiteral(".jpg"));
            ui().outputSpinBox->setValue(60);
        } else if (job == QLatin1String("relative logo")) {
            // The index picks the side the percent is measured on: 3 is the shorter side here, 4
            // the longer in the SVG job, and 1 the width in the text job, which is why that row
            // needs no --relative-to.
            ui().markSizeComboBox->setCurrentIndex(3);
            ui().markSizeSpinBox->setValue(30);
            ui().marginSpinBox->setValue(5);
            ui().LRRadioButton->setChecked(true);
            ui().resizeGroupBox->setChecked(true);
            ui().aspectRationCheckBox->setChecked(true);
            ui().widthLineEdit->setText(QStringLiteral("90"));
            ui().outputComboBox->setCurrentText(QStringLiteral(".png"));
        } else if (job == QLatin1String("relative text")) {
            ui().textRadioButton->setChecked(true);
            ui().textLineEdit->setText(QStringLiteral("© Imprinta 2024"));
            ui().boldToolButton->setChecked(true);
            ui().italicToolButton->setChecked(true);
            ImprintaProbe::textColor(window) = QColor(QStringLiteral("#c81e1e"));
            ui().markSizeComboBox->setCurrentIndex(1);
            ui().markSizeSpinBox->setValue(60);
            ui().marginSpinBox->setValue(3);
            ui().UCRadioButton->setChecked(true);
            ui().transparencySpinBox->setValue(80);
            ui().outputComboBox->setCurrentText(QStringLiteral(".png"));
        } else if (job == QLatin1String("SVG logo")) {
            ui().watermarkLineEdit->setText(svgLogo);
            ui().markSizeComboBox->setCurrentIndex(4);
            ui().markSizeSpinBox->setValue(40);
            ui().marginSpinBox->setValue(2);
            ui().CRRadioButton->setChecked(true);
            ui().outputComboBox->setCurrentText(QStringLiteral(".png"));
        } else if (job.startsWith(QLatin1String("settings"))) {
            // Both settings jobs share this branch; the exact name alone presses Bold, so
            // "settings, regular" saves it released.
            ui().boldToolButton->setChecked(job == QLatin1String("settings"));
            ui().textRadioButton->setChecked(true);
            ui().textLineEdit->setText(QStringLiteral("remembered"));
            ui().sizeTextComboBox->setCurrentText(QStringLiteral("10.5"));
            // The form is #AARRGGBB: alpha 0x80 is 128 of 255, so the settings file has to carry
            // the colour's alpha as well as its green.
            ImprintaProbe::textColor(window) = QColor(QStringLiteral("#8000ff00"));
            ui().LLRadioButton->setChecked(true);
            ui().resizeGroupBox->setChecked(true);
            ui().widthLineEdit->setText(QStringLiteral("80"));
            ui().heightLineEdit->setText(QStringLiteral("50"));
            ui().outputComboBox->setCurrentText(QStringLiteral(".bmp"));
            ui().markSizeComboBox->setCurrentIndex(2);
            ui().markSizeSpinBox->setValue(25);
            ui().marginSpinBox->setValue(4);
        }
    }

    // Puts real paths in place of a row's placeholders, since the table is filled before any
    // fixture exists. The text is taken by value because replace changes it in place. An argument
    // with no placeholder, such as --opacity, comes back unchanged.
    QString expand(QString text) const
    {
        return text.replace(QLatin1String("{svg}"), svgLogo)
            .replace(QLatin1String("{logo}"), logo)
            .replace(QLatin1String("{in}"), source)
            .replace(QLatin1String("{out}"), cliOutput)
            .replace(QLatin1String("{settings}"), settingsPath());
    }

    QString settingsPath() const { return folder.filePath(QStringLiteral("Imprinta.conf")); }

    // Declared first, so it is destroyed last: the window is gone before the folder and its files
    // are removed.
    QTemporaryDir folder;
    QString source;
    QString windowOutput;
    QString cliOutput;
    QString logo;
    QString svgLogo;
    Imprinta window;
};

} // namespace

class TestCliVsWindow : public QObject {
    Q_OBJECT

private slots:
    void everyPhotoIsAccountedAlike();
    void startsFromTheFormsDefaultsAndLists();
    void sameSettingsWriteTheSameBytes_data();
    void sameSettingsWriteTheSameBytes();
    void linksAndCopiesGiveOneResultEachName();
    void subfoldersKeepTheirPlaces_data();
    void subfoldersKeepTheirPlaces();
};

void TestCliVsWindow::startsFromTheFormsDefaultsAndLists()
{
    Imprinta window;
    Ui_MainWindow& ui = ImprintaProbe::ui(window);
    const auto itemsOf = [](const QComboBox* box) {
        QStringList items;
        for (int index = 0; index < box->count(); ++index)
            items.append(box->itemText(index));
        return items;
    };
    QCOMPARE(formFontSizes, itemsOf(ui.sizeTextComboBox));
    QCOMPARE(formOutputExtensions, itemsOf(ui.outputComboBox));

    // The lines below set these starting values against the widgets of a live window, so a default
    // changed on one side alone is caught here.
    const FormSettings defaults = windowDefaults();
    QCOMPARE(defaults.fontFamily, ui.fontComboBox->currentFont().family());
    QCOMPARE(defaults.fontSize, ui.sizeTextComboBox->currentText());
    QCOMPARE(defaults.opacityPercent, ui.transparencySpinBox->value());
    QVERIFY(ui.ULRadioButton->isChecked());
    QCOMPARE(defaults.anchor, Anchor::UpperLeft);
    QCOMPARE(defaults.outputExtension, ui.outputComboBox->currentText());
    QCOMPARE(defaults.outputQuality, ui.outputSpinBox->value());
    QCOMPARE(defaults.resizes, ui.resizeGroupBox->isChecked());
    QCOMPARE(defaults.keepsAspect, ui.aspectRationCheckBox->isChecked());
    // The window's Bold starts pressed; the command line's text is regular unless --bold is given.
    QVERIFY(ui.boldToolButton->isChecked());
    QVERIFY(!defaults.bold);
    // The cast holds only while the box lists its entries in the order of the enumerators; the box
    // indexes in setUpWindow rest on the same order.
    QCOMPARE(defaults.markSize, MarkSizeMode(ui.markSizeComboBox->currentIndex()));
    QCOMPARE(defaults.markSizePercent, ui.markSizeSpinBox->value());
    QCOMPARE(defaults.marginPercent, ui.marginSpinBox->value());
    QVERIFY(!ImprintaProbe::textColor(window).isValid());
    QVERIFY(!defaults.textColor.isValid());
}

// The first column picks the branch of setUpWindow, the second holds the arguments that must mean
// the same. Values left out of a row test that the defaults of both sides agree, for example the
// output quality in the logo row.
void TestCliVsWindow::sameSettingsWriteTheSameBytes_data()
{
    QTest::addColumn<QString>("job");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("logo") << QStringLiteral("logo")
                          << QStringList { "-s", "{in}", "-d", "{out}", "--logo", "{logo}", "--position",
                                 "lower-right", "--opacity", "50" };
    QTest::newRow("text") << QStringLiteral("text")
                          << QStringList { "-s", "{in}", "-d", "{out}", "--text", "© Imprinta 2024", "--size",
                                 "24", "--italic", "--underline", "--color", "#c81e1e", "--position",
                                 "center", "--opacity", "70", "--format", "png" };
    QTest::newRow("bold text") << QStringLiteral("bold text")
                               << QStringList { "-s", "{in}", "-d", "{out}", "--text", "© Imprinta 2024",
                                      "--size", "24", "--bold", "--italic", "--underline", "--color",
                                      "#c81e1e", "--position", "center", "--opacity", "70", "--format",
                                      "png" };
    QTest::newRow("resize") << QStringLiteral("resize")
                            << QStringList { "-s", "{in}", "-d", "{out}", "--logo", "{logo}", "--width",
                                   "100", "--keep-aspect", "--format", ".jpg", "--quality", "60" };
    QTest::newRow("relative logo, margin")
        << QStringLiteral("relative logo")
        << QStringList { "-s", "{in}", "-d", "{out}", "--logo", "{logo}", "--mark-size", "30",
               "--relative-to", "shorter", "--margin", "5", "--position", "lower-right", "--width", "90",
               "--keep-aspect", "--format", "png" };
    QTest::newRow("relative text, margin")
        << QStringLiteral("relative text")
        << QStringList { "-s", "{in}", "-d", "{out}", "--text", "© Imprinta 2024", "--bold", "--italic",
               "--color", "#c81e1e", "--mark-size", "60", "--margin", "3", "--position", "upper-center",
               "--opacity", "80", "--format", "png" };
    QTest::newRow("SVG logo") << QStringLiteral("SVG logo")
                              << QStringList { "-s", "{in}", "-d", "{out}", "--logo", "{svg}", "--mark-size",
                                     "40", "--relative-to", "longer", "--margin", "2", "--position",
                                     "center-right", "--format", "png" };
    // Here the form reaches the program through the saved file. Only -d is given beside it, which
    // keeps the results out of whatever destination the file holds.
    QTest::newRow("settings file") << QStringLiteral("settings")
                                   << QStringList { "--settings", "{settings}", "-d", "{out}" };
    // The arguments equal those of the row above; just the saved Bold differs, so the program has
    // to take it from the file and not from its own default.
    QTest::newRow("settings file, bold off")
        << QStringLiteral("settings, regular") << QStringList { "--settings", "{settings}", "-d", "{out}" };
}

void TestCliVsWindow::sameSettingsWriteTheSameBytes()
{
    QFETCH(QString, job);
    QFETCH(QStringList, arguments);
    ComparisonFixture fixture;
    // A grey photo takes each row's mark, which has colour, in colour in both front ends.
    saveFixture(filledImage(120, 80, QColor(128, 128, 128)).convertToFormat(QImage::Format_Grayscale8),
        QDir(fixture.source).filePath(QStringLiteral("grey.jpg")));
    fixture.setUpWindow(job);
    {
        QSettings settings(fixture.settingsPath(), QSettings::IniFormat);
        fixture.window.saveSettings(settings);
    }
    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        QStringList { QStringLiteral("Success: Processing Completed.") });

    QStringList expanded;
    for (const QString& argument : arguments)
        expanded.append(fixture.expand(argument));
    QProcess cli;
    cli.start(QStringLiteral(IMPRINTA_CLI), expanded);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), QString());
    QCOMPARE(cli.exitCode(), 0);

    const auto windowFiles = folderDigest(fixture.windowOutput);
    QCOMPARE(windowFiles.size(), 4);
    QCOMPARE(folderDigest(fixture.cliOutput), windowFiles);
    const QStringList greyResults
        = QDir(fixture.windowOutput).entryList({ QStringLiteral("grey.*") }, QDir::Files);
    QCOMPARE(greyResults.size(), 1);
    const QImage grey(QDir(fixture.windowOutput).filePath(greyResults.first()));
    QVERIFY(!grey.isNull() && !grey.allGray());
}

// Every name the listing gives is a photo of its own: links (to a photo of the folder, to one
// outside it, and a second name of the same file) and copies each give a result of their own name.
void TestCliVsWindow::linksAndCopiesGiveOneResultEachName()
{
    ComparisonFixture fixture;
    const QDir source(fixture.source);
    QVERIFY(QFile::copy(
        source.filePath(QStringLiteral("noise.jpg")), source.filePath(QStringLiteral("copy.jpg"))));
    // The target is relative, so the system resolves it from the folder the link lies in, which is
    // the source folder.
    QVERIFY(QFile::link(QStringLiteral("green.png"), source.filePath(QStringLiteral("link-to-green.png"))));
    QVERIFY(QFile::link(fixture.logo, source.filePath(QStringLiteral("link-to-logo.png"))));
    // A hard link made with the POSIX call, as QFile::link makes symbolic links. Both names then
    // stand for one file, with nothing to tell which came first. encodeName gives the paths as the
    // bytes the file system takes.
    QCOMPARE(::link(QFile::encodeName(source.filePath(QStringLiteral("tall.bmp"))).constData(),
                 QFile::encodeName(source.filePath(QStringLiteral("second-name.bmp"))).constData()),
        0);
    // Three photos of the fixture and four added names, in the order in which keys() returns them.
    // The ending is .jpeg because the logo job leaves the output format at its default.
    const QStringList names = { QStringLiteral("copy.jpeg"), QStringLiteral("green.jpeg"),
        QStringLiteral("link-to-green.jpeg"), QStringLiteral("link-to-logo.jpeg"),
        QStringLiteral("noise.jpeg"), QStringLiteral("second-name.jpeg"), QStringLiteral("tall.jpeg") };
    // Comes after the copy and the links are made, since choosing the source folder fills the
    // window's file list, which is checked next, before Start.
    fixture.setUpWindow(QStringLiteral("logo"));
    QCOMPARE(ImprintaProbe::sourceFiles(fixture.window).size(), names.size());
    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        QStringList { QStringLiteral("Success: Processing Completed.") });

    QProcess cli;
    cli.start(QStringLiteral(IMPRINTA_CLI),
        { QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), fixture.cliOutput,
            QStringLiteral("--logo"), fixture.logo, QStringLiteral("--position"),
            QStringLiteral("lower-right"), QStringLiteral("--opacity"), QStringLiteral("50") });
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), QString());
    QCOMPARE(cli.exitCode(), 0);

    const auto windowFiles = folderDigest(fixture.windowOutput);
    QCOMPARE(windowFiles.keys(), names);
    QCOMPARE(folderDigest(fixture.cliOutput), windowFiles);
}

void TestCliVsWindow::subfoldersKeepTheirPlaces_data()
{
    QTest::addColumn<bool>("includesSubfolders");
    QTest::addColumn<bool>("locksAFolder");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("unreadableFolders");

    QTest::newRow("off") << false << true << QStringList { "a.jpeg", "old.jpg" } << QStringList();
    // The hidden ones, the unreadable folder and the destination within the source are left out.
    QTest::newRow("on") << true << true
                        << QStringList { "2026/12-20 wedding/b.jpeg", "2026/a.jpeg", "a.jpeg", "old.jpg",
                               QStringLiteral("Ärger ö/é x.jpeg") }
                        << QStringList { "locked" };
    QTest::newRow("on, every folder of the run readable")
        << true << false
        << QStringList { "2026/12-20 wedding/b.jpeg", "2026/a.jpeg", "a.jpeg", "locked/d.jpeg", "old.jpg",
               QStringLiteral("Ärger ö/é x.jpeg") }
        << QStringList();
}

// A tree of folders gives the same tree of results under the destination, from both front ends;
// results already in a destination within the source are not stamped again.
void TestCliVsWindow::subfoldersKeepTheirPlaces()
{
    QFETCH(bool, includesSubfolders);
    QFETCH(bool, locksAFolder);
    QFETCH(QStringList, results);
    QFETCH(QStringList, unreadableFolders);
    ComparisonFixture fixture;
    QDir source(fixture.source);
    for (const char* name : { "noise.jpg", "green.png", "tall.bmp" })
        QVERIFY(source.remove(QLatin1String(name)));
    const QImage photo = noiseImage(120, 80);
    for (const QString& name : QStringList { "a.jpg", ".hidden.jpg", "2026/a.jpg", "2026/12-20 wedding/b.png",
             "2026/12-20 wedding/.secret/c.png", "Ärger ö/é x.bmp", "locked/d.png" }) {
        QVERIFY(source.mkpath(QFileInfo(source.filePath(name)).path()));
        saveFixture(photo, source.filePath(name));
    }
    // An earlier run's result, and a folder of the destination the listing cannot enter: neither
    // is any of this run's.
    const QString destination = source.filePath(QStringLiteral("web"));
    const auto makeEarlierResults = [&] {
        return source.mkdir(QStringLiteral("web"))
            && ::mkdir((QFile::encodeName(destination) + "/bad\xff").constData(), 0700) == 0
            && photo.save(source.filePath(QStringLiteral("web/old.jpg")));
    };
    QVERIFY(makeEarlierResults());
    QVERIFY(QFile::link(fixture.source, source.filePath(QStringLiteral("2026/back"))));
    if (locksAFolder)
        QVERIFY(QFile::setPermissions(source.filePath(QStringLiteral("locked")), QFileDevice::Permissions()));
    fixture.setUpWindow(QStringLiteral("logo"));
    fixture.ui().includeSubfoldersCheckBox->setChecked(includesSubfolders);
    {
        const FolderPermissionsKept keptAsAnyUser;
        QVERIFY(pickSourceFolder(fixture.window, fixture.source));
    }
    fixture.ui().destinationLineEdit->setText(destination);
    QStringList expectedBoxes;
    if (!unreadableFolders.isEmpty())
        expectedBoxes.append(QStringLiteral("Error: These sub-folders could not be read, so their images are left out:\n")
            + unreadableFolders.join(QLatin1Char('\n')));
    const QString leftOut = QStringLiteral(
        "The destination folder '%1' lies within the source folder: its images (1) are results, so they are left out.");
    if (includesSubfolders)
        expectedBoxes.append(QStringLiteral("Destination: ") + leftOut.arg(QStringLiteral("web")));
    QCOMPARE(titlesAndTexts(runStart(fixture.window)),
        expectedBoxes + QStringList { QStringLiteral("Success: Processing Completed.") });
    const auto windowFiles = treeDigest(destination);
    QCOMPARE(windowFiles.keys(), results);
    QVERIFY(QDir().rename(destination, fixture.windowOutput + QStringLiteral("-tree")));
    QVERIFY(makeEarlierResults());

    QProcess cli;
    cli.setChildProcessModifier(keepToFolderPermissionsForGood);
    QStringList arguments { QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), destination,
        QStringLiteral("--logo"), fixture.logo, QStringLiteral("--position"), QStringLiteral("lower-right"),
        QStringLiteral("--opacity"), QStringLiteral("50") };
    if (includesSubfolders)
        arguments.append(QStringLiteral("--recursive"));
    cli.start(QStringLiteral(IMPRINTA_CLI), arguments);
    QVERIFY(cli.waitForFinished(60000));
    QString expectedErrors;
    for (const QString& folder : unreadableFolders)
        expectedErrors += QStringLiteral("imprinta-cli: The folder '%1' could not be read.\n")
                              .arg(pathInFolder(fixture.source, folder));
    if (includesSubfolders)
        expectedErrors += QStringLiteral("imprinta-cli: ") + leftOut.arg(destination) + QLatin1Char('\n');
    QCOMPARE(QString::fromUtf8(cli.readAllStandardError()), expectedErrors);
    QCOMPARE(cli.exitCode(), unreadableFolders.isEmpty() ? 0 : 1);
    QVERIFY(QFile::setPermissions(source.filePath(QStringLiteral("locked")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    QCOMPARE(treeDigest(destination), windowFiles);
}

namespace {

// The command line's lines of the images it names, spelt as the window spells them: paths within
// the source and the destination relative to them.
QStringList cliAccount(const QString& errors, const QString& source, const QString& destination)
{
    QStringList lines;
    for (QString line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line.remove(0, QStringLiteral("imprinta-cli: ").size());
        lines.append(line.replace(source + QLatin1Char('/'), QString()).replace(destination + QLatin1Char('/'), QString()));
    }
    return lines;
}

// The window's boxes as the command line's one-line messages: the sentence, then its reason.
QStringList windowAccount(const QList<ShownMessage>& messages)
{
    QStringList lines;
    for (const ShownMessage& message : messages) {
        const QString reason = message.informativeText.endsWith(QLatin1Char('.'))
            ? message.informativeText.chopped(1)
            : message.informativeText;
        lines.append(reason.isEmpty() ? message.text : message.text.chopped(message.text.endsWith('.') ? 1 : 0)
                + QStringLiteral(": ") + reason + (message.text.endsWith('.') ? QStringLiteral(".") : QString()));
    }
    return lines;
}

} // namespace

// Over a tree with every kind of photo that gets no result, each front end writes the same files and
// names every other listed photo, with the same reason, so that none goes unsaid.
void TestCliVsWindow::everyPhotoIsAccountedAlike()
{
    ComparisonFixture fixture;
    QDir source(fixture.source);
    QVERIFY(source.mkpath(QStringLiteral("2026")) && source.mkpath(QStringLiteral("2027")));
    saveFixture(filledImage(50, 40, Qt::white), source.filePath(QStringLiteral("2026/b.png")));
    saveFixture(filledImage(50, 40, Qt::white), source.filePath(QStringLiteral("2027/d.png")));
    saveFixture(filledImage(30, 30, Qt::white), source.filePath(QStringLiteral("c.jpg")));
    saveFixture(filledImage(50, 50, Qt::white), source.filePath(QStringLiteral("c.png")));
    saveFixture(filledImage(50, 50, Qt::white), source.filePath(QStringLiteral("s.png")));
    QFile broken(source.filePath(QStringLiteral("broken.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no JPEG at all") > 0);
    broken.close();
    // What stands in the way of two results: a folder at one's name, a file at the other's folder.
    const auto makeBlockers = [](const QString& destination) {
        return QDir().mkpath(QDir(destination).filePath(QStringLiteral("s.jpeg")))
            && QFile(QDir(destination).filePath(QStringLiteral("2027"))).open(QIODevice::WriteOnly);
    };
    QVERIFY(makeBlockers(fixture.windowOutput));
    fixture.setUpWindow(QStringLiteral("logo"));
    fixture.ui().includeSubfoldersCheckBox->setChecked(true);
    QVERIFY(waitForSourceList(fixture.window));
    fixture.ui().outputComboBox->setCurrentText(QStringLiteral(".jpeg"));
    const qsizetype listed = ImprintaProbe::sourceFiles(fixture.window).size();

    QList<ShownMessage> boxes = runStart(fixture.window);
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes.takeLast().text, QStringLiteral("Processing Completed."));
    const QStringList windowLines = windowAccount(boxes);
    const auto windowFiles = treeDigest(fixture.windowOutput);

    QVERIFY(makeBlockers(fixture.cliOutput));
    QProcess cli;
    cli.start(QStringLiteral(IMPRINTA_CLI),
        { QStringLiteral("-r"), QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), fixture.cliOutput,
            QStringLiteral("--logo"), fixture.logo, QStringLiteral("--position"), QStringLiteral("lower-right"),
            QStringLiteral("--opacity"), QStringLiteral("50"), QStringLiteral("--format"), QStringLiteral("jpeg") });
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 1);
    QStringList cliLines
        = cliAccount(QString::fromUtf8(cli.readAllStandardError()), fixture.source, fixture.cliOutput);
    QVERIFY(!cliLines.isEmpty());
    const QString summary = cliLines.takeLast();

    QCOMPARE(windowLines.size(), cliLines.size());
    for (qsizetype line = 0; line < cliLines.size(); ++line)
        QVERIFY2(windowLines.at(line).compare(cliLines.at(line), Qt::CaseInsensitive) == 0,
            qPrintable(windowLines.at(line) + QStringLiteral(" / ") + cliLines.at(line)));
    QCOMPARE(treeDigest(fixture.cliOutput), windowFiles);
    // Every listed photo is written or named; of the files left, all but the blocker 2027 are results.
    QVERIFY(windowFiles.contains(QStringLiteral("2027")));
    const qsizetype written = windowFiles.size() - 1;
    QCOMPARE(written + windowLines.size(), listed);
    QCOMPARE(summary, QStringLiteral("%1 of %2 images could not be written.").arg(windowLines.size()).arg(listed));
}

QTEST_MAIN(TestCliVsWindow)
#include "tst_clivswindow.moc"

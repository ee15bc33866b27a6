// The installed program as scripts meet it: a process of its own, its exit status and its
// standard error, signals from outside, no display, and runs split by GNU parallel.

#include "fixtures.h"
#include "formsettings.h"
#include "imagefiles.h"
#include "textvariables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <QElapsedTimer>
#include <QScopeGuard>

#include <climits>
#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What runProgram hands back. The status stays -1 unless the program ended by itself, and no exit
// code is negative, so a test that checks the status fails after a crash or a hang too.
struct Outcome {
    int status = -1;
    QString output;
    QString errors;
};

// Runs the program to its end; a crash or a hang fails the test.
Outcome runProgram(const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(), int timeoutMilliseconds = 60000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(IMPRINTA_CLI), arguments);
    Outcome outcome;
    if (!process.waitForFinished(timeoutMilliseconds) || process.exitStatus() != QProcess::NormalExit) {
        QTest::qFail("imprinta-cli did not exit by itself", __FILE__, __LINE__);
        return outcome;
    }
    outcome.status = process.exitCode();
    outcome.output = QString::fromUtf8(process.readAllStandardOutput());
    outcome.errors = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are included so that a leftover dot file shows up in a comparison.
    // Subfolders are left out, a missing folder gives an empty list, and sorting by name lets
    // callers compare with a fixed list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The long options a text names: "--name" in --help, "\-\-name" in a manual page's source.
QSet<QString> longOptionsIn(const QString& text)
{
    // The capture leaves out the leading dashes, so both spellings give the same name. Inside a
    // name only a plain hyphen counts: "\-\-keep-aspect" gives "keep-aspect", but
    // "\-\-keep\-aspect" would give "keep". The set drops repeats and order.
    static const QRegularExpression longOption(QStringLiteral(R"((?:--|\\-\\-)([a-z][a-z-]+))"));
    QSet<QString> names;
    for (auto match = longOption.globalMatch(text); match.hasNext();)
        names.insert(match.next().captured(1));
    return names;
}

QString fileText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, which then fails the caller's comparison
    // instead of being reported here.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The OPTIONS section of a manual page's source; its examples use long options of other programs.
QString optionsSection(const QString& manualPage)
{
    const qsizetype start = manualPage.indexOf(QLatin1String("\n.SH OPTIONS\n"));
    // The search starts one character after the heading's own line break. From start itself it
    // would find the OPTIONS heading again, and the section would come out empty.
    const qsizetype end = manualPage.indexOf(QLatin1String("\n.SH "), start + 1);
    return start < 0 ? QString() : manualPage.mid(start, end - start);
}

// A source folder of photos, a logo and a destination that no run has made yet.
class ProgramFixture {
public:
    // Only the source folder and the logo are made here. The destination is a mere path, so a test
    // can tell from its existence whether the program created it.
    ProgramFixture()
    {
        QDir(root.path()).mkdir(QStringLiteral("in"));
        source = root.filePath(QStringLiteral("in"));
        destination = root.filePath(QStringLiteral("out"));
        // The logo lies beside the source folder, not in it, so that -s does not count it among
        // the photos.
        logo = root.filePath(QStringLiteral("logo.png"));
        saveFixture(filledImage(12, 8, Qt::red, QImage::Format_ARGB32), logo);
    }

    // Returns the full path, for tests that name photos on the command line or expect the path in
    // a message.
    QString addPhoto(const QString& name, const QImage& image = filledImage(90, 60, Qt::white))
    {
        const QString path = QDir(source).filePath(name);
        saveFixture(image, path);
        return path;
    }

    // Data rows are built before any fixture exists, so they hold placeholders, and each test
    // fills in the paths of its own fixture. The text is taken by value because replace changes
    // the string it is called on.
    QString expand(QString text) const
    {
        return text.replace(QLatin1String("{logo}"), logo)
            .replace(QLatin1String("{in}"), source)
            .replace(QLatin1String("{out}"), destination)
            .replace(QLatin1String("{root}"), root.path());
    }

    // Removes the folder and all that is in it when the fixture goes out of scope, so every test
    // and every data row starts from fresh paths.
    QTemporaryDir root;
    QString source;
    QString destination;
    QString logo;
};

} // namespace

class TestCliProgram : public QObject {
    Q_OBJECT

private slots:
    void badCommandLinesWriteNothing_data();
    void badCommandLinesWriteNothing();
    void failedImageExitsOne();
    void everyImageNotWrittenIsNamed();
    void cutPhotosAreNamedWithTheirReason_data();
    void cutPhotosAreNamedWithTheirReason();
    void phoneFolderIsStamped();
    void svgUnderAPhotoNameIsNotRead_data();
    void svgUnderAPhotoNameIsNotRead();
    void signalFromOutsideStopsTheRun_data();
    void signalFromOutsideStopsTheRun();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void resultsTakeTheUmask();
    void irregularFileIsNamedAtOnce_data();
    void irregularFileIsNamedAtOnce();
    void signalEndsABlockedRead_data();
    void signalEndsABlockedRead();
    void runsWithNoDisplayAtAll();
    void photoWithoutDensityIsWrittenAtTheSameWithAnyMark();
    void progressShowsOnATerminalOnly();
    void metadataIsCarriedUnlessRefused();
    void parallelQuartersMakeOneWholeRun();
    void ownSizeWithoutMarginWritesTheBytesOfBefore_data();
    void ownSizeWithoutMarginWritesTheBytesOfBefore();
    void helpAgreesWithTheManualPageAndCompletion();
};

void TestCliProgram::badCommandLinesWriteNothing_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    const QStringList run = { "-s", "{in}", "-d", "{out}", "--logo", "{logo}" };
    const auto with = [&](const QStringList& more) { return run + more; };
    QTest::newRow("unknown option") << with({ "--colour", "red" }) << "Unknown option 'colour'.";
    QTest::newRow("missing value") << with({ "--opacity" }) << "Missing value after '--opacity'.";
    QTest::newRow("opacity above 100")
        << with({ "--opacity", "101" }) << "--opacity takes a whole number from 0 to 100, not '101'.";
    QTest::newRow("opacity not a number")
        << with({ "--opacity", "half" }) << "--opacity takes a whole number from 0 to 100, not 'half'.";
    QTest::newRow("quality below 0") << with({ "--quality", "-1" })
                                     << "--quality takes a whole number from 0 to 100, not '-1'.";
    QTest::newRow("width 0") << with({ "--width", "0", "--keep-aspect" })
                             << "--width takes a whole number of pixels from 1 to 9999, not '0'.";
    QTest::newRow("height too large")
        << with({ "--width", "10", "--height", "10000" })
        << "--height takes a whole number of pixels from 1 to 9999, not '10000'.";
    QTest::newRow("size 0") << with({ "--size", "0" })
                            << "--size takes a number of points above 0 and up to 1000, not '0'.";
    QTest::newRow("short colour") << with({ "--color", "#12345" })
                                  << "--color takes #rrggbb or an SVG colour name, not '#12345'.";
    QTest::newRow("unknown colour") << with({ "--color", "reddish" })
                                    << "--color takes #rrggbb or an SVG colour name, not 'reddish'.";
    QTest::newRow("unknown position") << with({ "--position", "top" })
                                      << "--position takes one of upper-left, upper-center, upper-right, "
                                         "center-left, center, center-right, "
                                         "lower-left, lower-center, lower-right, not 'top'.";
    QTest::newRow("unknown format")
        << with({ "--format", "gif" })
        << "--format takes one of .bmp, .jpg, .jpeg, .png, .ppm, .tiff, .xbm, .xpm, .webp, .avif, not 'gif'.";
    QTest::newRow("no jobs") << with({ "-j", "0" }) << "--jobs takes a whole number from 1 to 1024, not '0'.";
    QTest::newRow("mark size 0") << with({ "--mark-size", "0" })
                                 << "--mark-size takes a whole number from 1 to 100, not '0'.";
    QTest::newRow("mark size above 100")
        << with({ "--mark-size", "101" }) << "--mark-size takes a whole number from 1 to 100, not '101'.";
    QTest::newRow("mark size with a sign")
        << with({ "--mark-size", "20%" }) << "--mark-size takes a whole number from 1 to 100, not '20%'.";
    QTest::newRow("unknown side") << with({ "--mark-size", "20", "--relative-to",
        "diagonal" }) << "--relative-to takes one of width, height, shorter, longer, not 'diagonal'.";
    QTest::newRow("own size is no side")
        << with({ "--mark-size", "20", "--relative-to", "own" })
        << "--relative-to takes one of width, height, shorter, longer, not 'own'.";
    QTest::newRow("side without a size")
        << with({ "--relative-to", "height" }) << "--relative-to needs --mark-size.";
    QTest::newRow("margin above 25") << with({ "--margin", "26" })
                                     << "--margin takes a whole number from 0 to 25, not '26'.";
    QTest::newRow("negative margin") << with({ "--margin", "-1" })
                                     << "--margin takes a whole number from 0 to 25, not '-1'.";
    QTest::newRow("font not installed") << with({ "--font", "Nowhere Sans" })
                                        << "--font takes a font family installed here, not 'Nowhere Sans'.";
    QTest::newRow("text place without text")
        << with({ "--text-place", "beside" }) << "--text-place needs --logo and --text.";
    QTest::newRow("unknown text place") << with({ "--text", "mine", "--text-place", "above" })
                                        << "--text-place takes below or beside, not 'above'.";
    QTest::newRow("angle above 180") << with({ "--angle", "181" })
                                     << "--angle takes a whole number from -180 to 180, not '181'.";
    QTest::newRow("tile spacing below 10")
        << with({ "--tile=9" }) << "--tile takes a whole number from 10 to 400, not '9'.";
    QTest::newRow("tile spacing above 400")
        << with({ "--tile=401" }) << "--tile takes a whole number from 10 to 400, not '401'.";
    const QStringList textRun = { "-s", "{in}", "-d", "{out}", "--text" };
    QTest::newRow("unknown text variable")
        << textRun + QStringList { "© {autor} 2024" } << "“{autor}” in the text is not a variable.";
    QTest::newRow("bad date format") << textRun
            + QStringList {
                  "{date:-}"
              } << "“{date:-}” in the text: “-” is not a date or time format, such as yyyy-MM-dd.";
    const char* const dateLetters = "; its letters are d M y h H m s z AP.";
    QTest::newRow("printf's date format")
        << textRun + QStringList { "{date:%Y}" }
        << QStringLiteral("“{date:%Y}” in the text: a date format takes no “Y”") + dateLetters;
    QTest::newRow("year in capitals")
        << textRun + QStringList { "{date:YYYY}" }
        << QStringLiteral("“{date:YYYY}” in the text: a date format takes no “Y”") + dateLetters;
    QTest::newRow("day in capitals") << textRun + QStringList { "{date:DD}" }
                                     << QStringLiteral("“{date:DD}” in the text: a date format takes no “D”")
            + dateLetters;
    QTest::newRow("minutes for the month")
        << textRun + QStringList { "{date:dd.mm.yyyy}" }
        << "“{date:dd.mm.yyyy}” in the text: “m” is the minute, and there is no hour; the month is “MM”.";
    QTest::newRow("nothing after the bar")
        << textRun + QStringList { "{camera|}" }
        << "“{camera|}” in the text: write a text after the bar, or leave the bar out.";
    QTest::newRow("bad padding") << textRun + QStringList { "{n:0}" }
                                 << "“{n:0}” in the text: the digits of {n:…} are a number from 1 to 9.";
    QTest::newRow("unclosed brace") << textRun + QStringList { "{name" }
                                    << "The text has a “{” without its “}”; write {{ for a brace.";
    QTest::newRow("settings file missing") << with({ "--settings", "{root}/none.conf" })
                                           << "The settings file '{root}/none.conf' cannot be read.";
    // The sub-folders of images named one by one would be anyone's guess.
    QTest::newRow("recursive with images named, no source")
        << QStringList { "-r", "-d", "{out}", "--logo", "{logo}", "{in}/a.png", "{in}/b.png" }
        << "--recursive needs --source.";
    QTest::newRow("long recursive with an image named, no source")
        << QStringList { "--recursive", "-d", "{out}", "--logo", "{logo}", "{in}/a.png" }
        << "--recursive needs --source.";
    QTest::newRow("no destination") << QStringList { "-s", "{in}", "--logo", "{logo}" }
                                    << "No destination folder: give --destination FOLDER.";
    QTest::newRow("source unreadable") << QStringList { "-s", "{root}/gone", "-d", "{out}", "--logo",
        "{logo}" } << "The source folder '{root}/gone' cannot be read.";
    QTest::newRow("logo unreadable") << QStringList { "-s", "{in}", "-d", "{out}", "--logo",
        "{root}/gone.png" } << "The watermark image '{root}/gone.png' could not be read.";
    QTest::newRow("SVG logo unrenderable") << QStringList { "-s", "{in}", "-d", "{out}", "--logo",
        "{root}/broken.svg" } << "The watermark image '{root}/broken.svg' could not be read.";
    QTest::newRow("outputs replace sources")
        << QStringList { "-s", "{in}", "-d", "{in}", "--logo", "{logo}", "--format", ".png" }
        << "The output files would replace the source images. Choose another destination folder or output "
           "format.";
    QTest::newRow("resize without sizes")
        << with({ "--height", "20" }) << "A resize needs both --width and --height, or --keep-aspect.";
    QTest::newRow("two folders, one output")
        << with({ "{root}/b.png" }) << "'{in}/b.png' and '{root}/b.png' would both be written as 'b.jpeg'.";
}

void TestCliProgram::badCommandLinesWriteNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    ProgramFixture fixture;
    fixture.addPhoto(QStringLiteral("a.png"));
    fixture.addPhoto(QStringLiteral("b.png"));
    // A second b.png outside the source folder, which the row about two folders names on its
    // command line. It is there for the other rows as well and does them no harm.
    saveFixture(filledImage(20, 20, Qt::blue), fixture.root.filePath(QStringLiteral("b.png")));
    QFile brokenSvg(fixture.root.filePath(QStringLiteral("broken.svg")));
    QVERIFY(brokenSvg.open(QIODevice::WriteOnly) && brokenSvg.write("<svg width='10' height='10'><rect") > 0);
    brokenSvg.close();
    // Both records are taken after the last fixture file is written and before the program runs.
    // Taken earlier, they would show the test's own files as changes.
    const auto sourceBefore = folderDigest(fixture.source);
    const auto rootBefore = filesIn(fixture.root.path());
    QStringList expanded;
    for (const QString& argument : arguments)
        expanded.append(fixture.expand(argument));

    const Outcome outcome = runProgram(expanded);
    // The whole of standard error is compared, so a second message or a stray warning fails the
    // test too. The expected message goes through expand as well, since some messages name paths.
    QCOMPARE(outcome.errors, QStringLiteral("imprinta-cli: ") + fixture.expand(message) + QLatin1Char('\n'));
    // Status 2 means that the command line was refused before any work, unlike status 1 for a run
    // in which some images failed.
    QCOMPARE(outcome.status, 2);
    QCOMPARE(outcome.output, QString());
    // Even an empty destination folder would count as something written.
    QVERIFY(!QFileInfo::exists(fixture.destination));
    QCOMPARE(folderDigest(fixture.source), sourceBefore);
    QCOMPARE(filesIn(fixture.root.path()), rootBefore);
}

void TestCliProgram::failedImageExitsOne()
{
    ProgramFixture fixture;
    fixture.addPhoto(QStringLiteral("a.png"));
    // The name sorts between the two good photos, so a.jpeg and z.jpeg together show that the run
    // went on past the broken one.
    QFile broken(QDir(fixture.source).filePath(QStringLiteral("x.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no JPEG at all") > 0);
    broken.close();
    fixture.addPhoto(QStringLiteral("z.png"));
    // The paths are filled in before the split, so this way of writing a command line needs a
    // temporary folder whose path has no spaces.
    const Outcome outcome = runProgram(
        fixture.expand(QStringLiteral("-s {in} -d {out} --logo {logo}")).split(QLatin1Char(' ')));
    QCOMPARE(outcome.errors,
        QStringLiteral("imprinta-cli: The image '%1' could not be read.\n"
                       "imprinta-cli: 1 of 3 images could not be written.\n")
            .arg(broken.fileName()));
    QCOMPARE(outcome.status, 1);
    // With no --format given, the results are named .jpeg.
    QCOMPARE(
        filesIn(fixture.destination), (QStringList { QStringLiteral("a.jpeg"), QStringLiteral("z.jpeg") }));
}

// An unreadable image, the earlier of two images of one output name, and a result that cannot be
// saved: each is named, and the run ends with status 1. A path given twice is done once.
void TestCliProgram::everyImageNotWrittenIsNamed()
{
    ProgramFixture fixture;
    const QString good = fixture.addPhoto(QStringLiteral("a.png"));
    const QString earlier = fixture.addPhoto(QStringLiteral("d.bmp"), filledImage(90, 60, Qt::white));
    const QString later = fixture.addPhoto(QStringLiteral("d.png"), filledImage(90, 60, Qt::blue));
    fixture.addPhoto(QStringLiteral("s.png"));
    QFile broken(QDir(fixture.source).filePath(QStringLiteral("x.jpg")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no JPEG at all") > 0);
    broken.close();
    // A folder where the result of s.png would go: no file can be saved there.
    const QString unsavable = QDir(fixture.destination).filePath(QStringLiteral("s.jpeg"));
    QVERIFY(QDir().mkpath(unsavable));

    const Outcome outcome = runProgram(
        fixture.expand(QStringLiteral("-s {in} -d {out} --logo {logo} --position lower-right")).split(' ')
        << good << good);
    const QString output = QDir(fixture.destination).filePath(QStringLiteral("d.jpeg"));
    QCOMPARE(outcome.errors,
        QStringLiteral(
            "imprinta-cli: The image '%1' has no result of its own: '%2' is also written as '%3'.\n"
            "imprinta-cli: An error occurred while saving the image '%4': Is a directory\n"
            "imprinta-cli: The image '%5' could not be read.\n"
            "imprinta-cli: 3 of 5 images could not be written.\n")
            .arg(earlier, later, output, unsavable, broken.fileName()));
    QCOMPARE(outcome.status, 1);
    QCOMPARE(
        filesIn(fixture.destination), (QStringList { QStringLiteral("a.jpeg"), QStringLiteral("d.jpeg") }));
    QVERIFY(isCloseColor(QImage(output).pixel(5, 5), qRgb(0, 0, 255), 8));
}

void TestCliProgram::cutPhotosAreNamedWithTheirReason_data()
{
    QTest::addColumn<QString>("resize");
    QTest::newRow("own size") << QString();
    // JPEG photos are then decoded reduced.
    QTest::newRow("resized") << QStringLiteral("--width 40 --keep-aspect");
}

// Every file cut short is named on a line of its own with why, and gets no result; a JPEG that lacks only its end marker is stamped. No library's own line comes between.
void TestCliProgram::cutPhotosAreNamedWithTheirReason()
{
    QFETCH(QString, resize);
    ProgramFixture fixture;
    const QList<CutPhoto> cut = cutPhotos();
    const QList<CutPhoto> whole = photosWithoutEndMarker();
    saveCutPhotos(cut, fixture.source);
    saveCutPhotos(whole, fixture.source);
    if (QTest::currentTestFailed())
        return;
    QStringList expectedLines;
    for (const CutPhoto& photo : cut) {
        expectedLines.append(QStringLiteral("imprinta-cli: The image '%1' could not be read: it ends before its last row.")
                                 .arg(QDir(fixture.source).filePath(photo.name)));
    }
    QStringList expectedResults;
    for (const CutPhoto& photo : whole)
        expectedResults.append(QFileInfo(photo.name).completeBaseName() + QStringLiteral(".jpeg"));
    expectedLines.append(QStringLiteral("imprinta-cli: %1 of %2 images could not be written.")
                             .arg(cut.size())
                             .arg(cut.size() + expectedResults.size()));

    QStringList arguments = { QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), fixture.destination,
        QStringLiteral("--logo"), fixture.logo };
    if (!resize.isEmpty())
        arguments += resize.split(QLatin1Char(' '));
    const Outcome outcome = runProgram(arguments);
    QStringList lines = outcome.errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), expectedLines.size());
    // The summary comes last; the photos' lines in the folder's order.
    QCOMPARE(lines.takeLast(), expectedLines.takeLast());
    lines.sort();
    expectedLines.sort();
    QCOMPARE(lines.join(QLatin1Char('\n')), expectedLines.join(QLatin1Char('\n')));
    QCOMPARE(outcome.status, 1);
    expectedResults.sort();
    QCOMPARE(filesIn(fixture.destination), expectedResults);
}

// A folder a phone filled: its HEIC and AVIF photos are taken by -s, stamped upright, and the
// damaged one is reported like any other.
void TestCliProgram::phoneFolderIsStamped()
{
    ProgramFixture fixture;
    // Stored 60 x 40, shown 40 x 60 by the file's boxes.
    saveHeifFixture(filledImage(60, 40, Qt::white), QDir(fixture.source).filePath(QStringLiteral("a.heic")),
        HeifCodec::Hevc, 6);
    // The upper-case endings here and on c.HEIF check that -s picks photos whatever the case of
    // their extension.
    saveHeifFixture(filledImage(60, 40, Qt::white), QDir(fixture.source).filePath(QStringLiteral("b.AVIF")),
        HeifCodec::Av1);
    const QString broken = QDir(fixture.source).filePath(QStringLiteral("c.HEIF"));
    QFile brokenFile(broken);
    // A file type box and nothing after it: four bytes of length (16), "ftyp", "heic" and four
    // zero bytes. The length is passed because the data begins with a zero byte, where a plain
    // string would end. The literal is split because the f of "ftyp" would otherwise be read as a
    // further digit of \x10.
    QVERIFY(brokenFile.open(QIODevice::WriteOnly)
        && brokenFile.write("\0\0\0\x10"
                            "ftypheic\0\0\0\0",
               16)
            > 0);
    brokenFile.close();
    const Outcome outcome = runProgram(
        fixture.expand(QStringLiteral("-s {in} -d {out} --logo {logo} --position lower-right --format jpg"))
            .split(QLatin1Char(' ')));
    QCOMPARE(outcome.errors,
        QStringLiteral("imprinta-cli: The image '%1' could not be read.\n"
                       "imprinta-cli: 1 of 3 images could not be written.\n")
            .arg(broken));
    QCOMPARE(outcome.status, 1);
    QCOMPARE(
        filesIn(fixture.destination), (QStringList { QStringLiteral("a.jpg"), QStringLiteral("b.jpg") }));
    const QImage portrait = readImage(QDir(fixture.destination).filePath(QStringLiteral("a.jpg")));
    // The stored 60 x 40 has become 40 x 60, so the turn was applied to the pixels before saving.
    QCOMPARE(portrait.size(), QSize(40, 60));
    // The 12 x 8 logo in the lower-right corner of the upright picture.
    QVERIFY(isCloseColor(portrait.pixel(34, 56), qRgb(255, 0, 0), 40));
    // The logo covers x 28 to 39 and y 52 to 59. The point (34, 56) lies inside, (25, 56) to its
    // left and (34, 48) above it, so a logo that was moved, turned or enlarged would fail one of
    // the three.
    QVERIFY(isCloseColor(portrait.pixel(25, 56), qRgb(255, 255, 255), 40));
    QVERIFY(isCloseColor(portrait.pixel(34, 48), qRgb(255, 255, 255), 40));
    QCOMPARE(readImage(QDir(fixture.destination).filePath(QStringLiteral("b.jpg"))).size(), QSize(60, 40));
}

void TestCliProgram::svgUnderAPhotoNameIsNotRead_data() { addSvgUnderPhotoNameRows(); }

// A document that would draw other files of the disk is no photo, whatever its name says: it is
// named as any unreadable file, nothing is written for it, and the photos beside it are stamped.
void TestCliProgram::svgUnderAPhotoNameIsNotRead()
{
    QFETCH(QString, name);
    QFETCH(SvgLink, link);
    ProgramFixture fixture;
    const QString disguised = QDir(fixture.source).filePath(name);
    saveSvgDrawingLime(disguised, link, fixture.root.path());
    QStringList expectedOutputs;
    for (const QString& photo : saveRasterPhotos(fixture.source))
        expectedOutputs.append(QFileInfo(photo).completeBaseName() + QStringLiteral(".png"));

    const Outcome outcome = runProgram(
        fixture.expand(QStringLiteral("-s {in} -d {out} --logo {logo} --position lower-right --format png"))
            .split(QLatin1Char(' ')));
    QCOMPARE(outcome.errors,
        QStringLiteral("imprinta-cli: The image '%1' could not be read.\n"
                       "imprinta-cli: 1 of 5 images could not be written.\n")
            .arg(disguised));
    QCOMPARE(outcome.status, 1);
    QCOMPARE(filesIn(fixture.destination), expectedOutputs);
    for (const QString& output : expectedOutputs) {
        const QImage image = readImage(QDir(fixture.destination).filePath(output));
        QCOMPARE(image.size(), QSize(60, 40));
        QCOMPARE(image.pixel(54, 36), qRgb(255, 0, 0));
        QCOMPARE(limePixels(image), 0);
    }
}

void TestCliProgram::signalFromOutsideStopsTheRun_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("status");
    // The statuses follow the shell's rule of 128 plus the signal number: SIGINT is 2, which gives
    // 130, and SIGTERM is 15, which gives 143.
    QTest::newRow("SIGINT") << SIGINT << 130;
    QTest::newRow("SIGTERM") << SIGTERM << 143;
}

void TestCliProgram::signalFromOutsideStopsTheRun()
{
    QFETCH(int, signalNumber);
    QFETCH(int, status);
    ProgramFixture fixture;
    const QImage photo = noiseImage(1000, 700);
    // Forty photos shared by two jobs leave work to be done when the first result appears, so the
    // signal arrives during the run and not after it.
    constexpr int photoCount = 40;
    savePhotoCopies(photo, fixture.source, photoCount);

    // runProgram waits for the end, and the signal needs the process id while the program runs, so
    // this test handles the process itself.
    QProcess process;
    process.start(QStringLiteral(IMPRINTA_CLI),
        fixture.expand(QStringLiteral("-s {in} -d {out} --logo {logo} -j 2 --format png"))
            .split(QLatin1Char(' ')));
    QVERIFY(process.waitForStarted());
    // Mid-run: once the first photo is written and while others are being worked on.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFileInfo::exists(QDir(fixture.destination).filePath(QStringLiteral("photo-00.png"))), 30000);
    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY(process.waitForFinished(30000));
    // A program killed by the signal would count as a CrashExit. NormalExit shows that it caught
    // the signal and left by itself.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);

    verifyStoppedRunOutputs(fixture.destination, photoCount, photo.size());
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
        QStringLiteral("imprinta-cli: Stopped; the images written so far are whole.\n"));
}

void TestCliProgram::failedSaveSaysWhy_data() { addFailedSaveRows(); }

// The reason follows the sentence on its line, in the system's words; a long name is shortened in
// its middle, so that its extension shows.
void TestCliProgram::failedSaveSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, blocker);
    QFETCH(QString, reason);
    ProgramFixture fixture;
    QVERIFY(QDir(fixture.source).mkpath(QFileInfo(name).path()));
    fixture.addPhoto(name);
    QVERIFY(QDir().mkpath(fixture.destination));
    std::optional<FullFileSystem> fullDisk;
    QString skipReason;
    fixture.destination = blockSaving(blocker, fixture.destination, fullDisk, skipReason);
    if (fixture.destination.isEmpty())
        QSKIP(qPrintable(skipReason));

    QProcess process;
    // Root writes into any folder whatever its permissions; the program keeps to them here.
    process.setChildProcessModifier(keepToFolderPermissionsForGood);
    process.start(QStringLiteral(IMPRINTA_CLI),
        { QStringLiteral("-r"), QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), fixture.destination,
            QStringLiteral("--logo"), fixture.logo });
    QVERIFY(process.waitForFinished(60000));
    QFile::setPermissions(fixture.destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString output = QDir(fixture.destination).filePath(name.left(name.lastIndexOf('.')) + ".jpeg");
    const QString shown = shortenedForMessage(output);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
        QStringLiteral("imprinta-cli: An error occurred while saving the image '%1': %2\n"
                       "imprinta-cli: 1 of 1 images could not be written.\n")
            .arg(shown, reason));
    QCOMPARE(process.exitCode(), 1);
}

// However a result is written (under a name too long for a save file's suffix, or over a link at
// its name, by a rename), it gets the mode of a new file under the user's umask; a file it replaces
// keeps its own.
void TestCliProgram::resultsTakeTheUmask()
{
    ProgramFixture fixture;
    const QString longBase = QString(NAME_MAX - 5, QLatin1Char('n'));
    for (const QString& name : { QStringLiteral("a.png"), longBase + ".png", QStringLiteral("l.png"),
             QStringLiteral("e.png") })
        fixture.addPhoto(name);
    QVERIFY(QDir().mkpath(fixture.destination));
    const QDir destination(fixture.destination);
    QVERIFY(QFile::link(fixture.root.filePath(QStringLiteral("elsewhere.jpeg")), destination.filePath("l.jpeg")));
    QVERIFY(QFile(destination.filePath("e.jpeg")).open(QIODevice::WriteOnly));
    QCOMPARE(::chmod(QFile::encodeName(destination.filePath("e.jpeg")).constData(), 0640), 0);

    QProcess process;
    process.setChildProcessModifier([] { ::umask(077); });
    process.start(QStringLiteral(IMPRINTA_CLI),
        { QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), fixture.destination, QStringLiteral("--logo"),
            fixture.logo });
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const auto modeOf = [&](const QString& name) {
        struct stat status;
        return ::lstat(QFile::encodeName(destination.filePath(name)).constData(), &status) == 0
            ? int(status.st_mode & 07777)
            : -1;
    };
    QCOMPARE(modeOf(QStringLiteral("a.jpeg")), 0600);
    QCOMPARE(modeOf(longBase + ".jpeg"), 0600);
    QCOMPARE(modeOf(QStringLiteral("l.jpeg")), 0600);
    QCOMPARE(modeOf(QStringLiteral("e.jpeg")), 0640);
}

void TestCliProgram::irregularFileIsNamedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to a device") << "device";
    QTest::newRow("socket") << "socket";
    QTest::newRow("folder") << "folder";
}

// Only a regular file, or a link to one, is opened as a photo: opening a FIFO would wait for a
// writer that never comes. The others are named before the run, which goes on.
void TestCliProgram::irregularFileIsNamedAtOnce()
{
    QFETCH(QString, kind);
    ProgramFixture fixture;
    const QString photo = fixture.addPhoto(QStringLiteral("a.png"));
    const QString odd = QDir(fixture.source).filePath(QStringLiteral("x.jpg"));
    const QByteArray oddBytes = QFile::encodeName(odd);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(oddBytes.constData(), 0600), 0);
    if (kind == QLatin1String("device"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), odd));
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(odd));
    const int listening = kind == QLatin1String("socket") ? ::socket(AF_UNIX, SOCK_STREAM, 0) : -1;
    const auto closeSocket = qScopeGuard([&] {
        if (listening >= 0)
            ::close(listening);
    });
    if (kind == QLatin1String("socket")) {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(oddBytes.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, oddBytes.constData(), size_t(oddBytes.size()));
        QCOMPARE(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }

    const Outcome outcome = runProgram({ QStringLiteral("-d"), fixture.destination, QStringLiteral("--logo"),
                                           fixture.logo, photo, odd },
        QProcessEnvironment::systemEnvironment(), 10000);
    QCOMPARE(outcome.errors,
        QStringLiteral("imprinta-cli: The image '%1' is not a regular file.\n"
                       "imprinta-cli: 1 of 2 images could not be written.\n")
            .arg(odd));
    QCOMPARE(outcome.status, 1);
    QCOMPARE(filesIn(fixture.destination), QStringList { QStringLiteral("a.jpeg") });
}

void TestCliProgram::signalEndsABlockedRead_data() { signalFromOutsideStopsTheRun_data(); }

// A read that does not come back (here the logo's, from a FIFO that is open but never written)
// does not hold the program: a signal ends it within about a second, with the status of a stop.
void TestCliProgram::signalEndsABlockedRead()
{
    QFETCH(int, signalNumber);
    QFETCH(int, status);
    ProgramFixture fixture;
    const QString photo = fixture.addPhoto(QStringLiteral("a.png"));
    const QByteArray logo = QFile::encodeName(fixture.root.filePath(QStringLiteral("logo-fifo.png")));
    QCOMPARE(::mkfifo(logo.constData(), 0600), 0);

    QProcess process;
    process.start(QStringLiteral(IMPRINTA_CLI),
        { QStringLiteral("-d"), fixture.destination, QStringLiteral("--logo"), QFile::decodeName(logo), photo });
    QVERIFY(process.waitForStarted());
    // The writing end opens once the program reads: from then on its read waits for bytes.
    int writer = -1;
    QTRY_VERIFY_WITH_TIMEOUT((writer = ::open(logo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) >= 0, 30000);
    const auto closeWriter = qScopeGuard([&] { ::close(writer); });
    QTest::qWait(200);
    QElapsedTimer sinceSignal;
    sinceSignal.start();
    QCOMPARE(::kill(pid_t(process.processId()), signalNumber), 0);
    QVERIFY(process.waitForFinished(5000));
    QVERIFY2(sinceSignal.elapsed() < 3000, qPrintable(QString::number(sinceSignal.elapsed())));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), status);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
        QStringLiteral("imprinta-cli: Stopped; the images written so far are whole.\n"));
    QVERIFY(!QFileInfo::exists(fixture.destination));
}

void TestCliProgram::runsWithNoDisplayAtAll()
{
    ProgramFixture fixture;
    fixture.addPhoto(QStringLiteral("a.png"), filledImage(200, 100, Qt::white));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A QT_QPA_PLATFORM set for the tests themselves, such as offscreen, would otherwise be
    // inherited and hide a need for a display. Only the copy of the environment is changed.
    for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        environment.remove(QLatin1String(name));
    const Outcome outcome
        = runProgram({ QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), fixture.destination,
                         QStringLiteral("--text"), QStringLiteral("Imprinta"), QStringLiteral("--size"),
                         QStringLiteral("24"), QStringLiteral("--format"), QStringLiteral("png") },
            environment);
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, 0);
    const QImage stamped(QDir(fixture.destination).filePath(QStringLiteral("a.png")));
    QCOMPARE(stamped.size(), QSize(200, 100));
    // Black text in the upper left corner, and white paper beyond it.
    int inked = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 120; ++x)
            inked += qGray(stamped.pixel(x, y)) < 128 ? 1 : 0;
    }
    // Fonts differ between systems, so the test asks only for more than 100 dark pixels in the 120
    // x 30 corner and prints the count if there are fewer.
    QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
    // PNG keeps pixels exactly, so white can be compared without a tolerance.
    QCOMPARE(stamped.pixel(199, 99), qRgb(255, 255, 255));
}

// A photo whose file gives no density is written at Qt's default one, 96 dpi on the offscreen
// platform, whether its mark is a text (laid out with Qt's platform and fonts set up) or a logo
// (with neither).
void TestCliProgram::photoWithoutDensityIsWrittenAtTheSameWithAnyMark()
{
    ProgramFixture fixture;
    QByteArray jpeg = jpegWrittenByQt(filledImage(90, 60, Qt::white), 90);
    // JFIF's density: units 0 (an aspect ratio only), 1 by 1.
    QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF", 5));
    jpeg.replace(13, 5, QByteArray("\x00\x00\x01\x00\x01", 5));
    QFile photo(QDir(fixture.source).filePath(QStringLiteral("plain.jpg")));
    QVERIFY(photo.open(QIODevice::WriteOnly) && photo.write(jpeg) == jpeg.size());
    photo.close();
    const QStringList marks[] = { { QStringLiteral("--logo"), fixture.logo },
        { QStringLiteral("--text"), QStringLiteral("Imprinta") } };
    for (const QStringList& mark : marks) {
        const QString destination = fixture.root.filePath(mark.first().mid(2));
        const Outcome outcome = runProgram(
            QStringList { QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), destination } + mark);
        QCOMPARE(outcome.status, 0);
        QFile written(QDir(destination).filePath(QStringLiteral("plain.jpeg")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Units 1 (dots per inch), 96 by 96.
        QCOMPARE(written.read(18).mid(13), QByteArray("\x01\x00\x60\x00\x60", 5));
    }
}

void TestCliProgram::progressShowsOnATerminalOnly()
{
    ProgramFixture fixture;
    fixture.addPhoto(QStringLiteral("a.png"));
    fixture.addPhoto(QStringLiteral("b.png"));
    // script hands this text to a shell, hence the quotes around each path.
    const QString command
        = QStringLiteral("'%1' -s '%2' -d '%3' --logo '%4'")
              .arg(QStringLiteral(IMPRINTA_CLI), fixture.source, fixture.destination, fixture.logo);
    // script gives the program a terminal of its own and copies what it shows to standard output.
    QProcess terminal;
    // With --return script ends with the program's own status, --quiet leaves out its start and
    // end lines, and /dev/null takes the recording that it would otherwise write to a file.
    terminal.start(QStringLiteral("script"),
        { QStringLiteral("--quiet"), QStringLiteral("--return"), QStringLiteral("--command"), command,
            QStringLiteral("/dev/null") });
    QVERIFY(terminal.waitForFinished(60000));
    QCOMPARE(terminal.exitCode(), 0);
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    // A carriage return goes back to the start of the line, and the escape sequence clears from
    // there to its end. Each count is written over the last one, and the final clear leaves the
    // line empty.
    const QString clear = QStringLiteral("\r\033[K");
    QCOMPARE(shown,
        clear + QStringLiteral("0 of 2 images") + clear + QStringLiteral("1 of 2 images") + clear
            + QStringLiteral("2 of 2 images") + clear);

    // The second run starts without a destination, as the first did. Its standard error is a pipe
    // and not a terminal, so nothing may appear there.
    QDir(fixture.destination).removeRecursively();
    const Outcome quiet = runProgram({ QStringLiteral("-s"), fixture.source, QStringLiteral("-d"),
        fixture.destination, QStringLiteral("--logo"), fixture.logo });
    QCOMPARE(quiet.status, 0);
    QCOMPARE(quiet.errors, QString());
}

void TestCliProgram::metadataIsCarriedUnlessRefused()
{
    ProgramFixture fixture;
    const QString photo = fixture.addPhoto(QStringLiteral("a.jpg"));
    // Neither a failed start nor the exit status is looked at here: both show only as missing
    // output, which the check of the photo's own tag below brings to light.
    const auto exiv2 = [](const QStringList& arguments) {
        QProcess process;
        process.start(QStringLiteral("exiv2"), arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    };
    exiv2({ QStringLiteral("-M"), QStringLiteral("set Exif.Image.Artist Ada"), photo });
    const auto artistOf = [&](const QString& path) {
        // -K picks the one tag, -Pv prints its bare value and -q silences warnings. Trimming
        // removes the line break after the value.
        return exiv2({ QStringLiteral("-q"), QStringLiteral("-Pv"), QStringLiteral("-K"),
                         QStringLiteral("Exif.Image.Artist"), path })
            .trimmed();
    };
    // Proves that the tag was set and can be read. Without this the last check, which expects no
    // artist, would also pass if exiv2 did not work.
    QCOMPARE(artistOf(photo), QStringLiteral("Ada"));
    const QString kept = fixture.root.filePath(QStringLiteral("kept"));
    const QString bare = fixture.root.filePath(QStringLiteral("bare"));
    QCOMPARE(
        runProgram({ QStringLiteral("-d"), kept, QStringLiteral("--logo"), fixture.logo, photo }).status, 0);
    QCOMPARE(runProgram({ QStringLiteral("-d"), bare, QStringLiteral("--logo"), fixture.logo,
                            QStringLiteral("--no-metadata"), photo })
                 .status,
        0);
    QCOMPARE(artistOf(QDir(kept).filePath(QStringLiteral("a.jpeg"))), QStringLiteral("Ada"));
    QCOMPARE(artistOf(QDir(bare).filePath(QStringLiteral("a.jpeg"))), QString());
}

void TestCliProgram::parallelQuartersMakeOneWholeRun()
{
    ProgramFixture fixture;
    QStringList photos;
    // Each photo has its own width, 60 to 71, and its own red value, 0 to 220, so results swapped
    // between names would change the digests. The padded numbers run from p00 to p11.
    for (int index = 0; index < 12; ++index)
        photos.append(fixture.addPhoto(QStringLiteral("p%1.png").arg(index, 2, 10, QLatin1Char('0')),
            filledImage(60 + index, 40, QColor(20 * index, 100, 200))));
    const QStringList options
        = fixture.expand(QStringLiteral("--logo {logo} --position lower-right --opacity 50"))
              .split(QLatin1Char(' '));
    const QString whole = fixture.root.filePath(QStringLiteral("whole"));
    QCOMPARE(runProgram(
                 QStringList { QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), whole } + options)
                 .status,
        0);

    QProcess parallel;
    // -N 3 hands each process three photos, so twelve photos make four processes, and --jobs 4
    // lets them run at once. They share a destination that none of them finds ready made.
    // --will-cite keeps the citation notice off standard error, which must be empty below.
    parallel.start(QStringLiteral("parallel"),
        QStringList { QStringLiteral("--will-cite"), QStringLiteral("--jobs"), QStringLiteral("4"),
            QStringLiteral("-N"), QStringLiteral("3"), QStringLiteral(IMPRINTA_CLI), QStringLiteral("-d"),
            fixture.destination }
            + options + QStringList { QStringLiteral(":::") } + photos);
    QVERIFY2(parallel.waitForFinished(60000), "GNU parallel did not finish");
    QCOMPARE(QString::fromUtf8(parallel.readAllStandardError()), QString());
    QCOMPARE(parallel.exitCode(), 0);
    QCOMPARE(filesIn(fixture.destination).size(), 12);
    // Names and bytes must match those of the single run, so the result may not depend on how the
    // photos were divided.
    QCOMPARE(folderDigest(fixture.destination), folderDigest(whole));
}

void TestCliProgram::helpAgreesWithTheManualPageAndCompletion()
{
    const Outcome help = runProgram({ QStringLiteral("--help") });
    QCOMPARE(help.status, 0);
    QCOMPARE(help.errors, QString());
    const QSet<QString> helpOptions = longOptionsIn(help.output);
    QVERIFY(helpOptions.contains(QStringLiteral("keep-aspect")));
    const QString manualPage = fileText(QStringLiteral(IMPRINTA_CLI_MANUAL));
    QCOMPARE(longOptionsIn(optionsSection(manualPage)), helpOptions);
    for (const char* status : { "0", "1", "2", "130", "143" })
        QVERIFY2(manualPage.contains(QStringLiteral("\n.B %1\n").arg(QLatin1String(status))), status);
    // Every variable a text can hold is listed in both, with its meaning in the help.
    const QString variablesManual
        = manualPage.mid(manualPage.indexOf(QLatin1String("\n.SH TEXT VARIABLES\n")));
    QVERIFY(variablesManual.size() < manualPage.size());
    for (const TextVariableDescription& variable : TextVariables::descriptions()) {
        QVERIFY2(
            help.output.contains(QRegularExpression(QStringLiteral("\n  %1 +%2\n")
                                                        .arg(QRegularExpression::escape(variable.name),
                                                            QRegularExpression::escape(variable.meaning)))),
            qPrintable(variable.name));
        QVERIFY2(variablesManual.contains(QStringLiteral("\n.B %1\n").arg(variable.name)),
            qPrintable(variable.name));
    }
    const QString completion = fileText(QStringLiteral(IMPRINTA_CLI_COMPLETION));
    QCOMPARE(longOptionsIn(completion), helpOptions);
    // Every format the program writes is named in the help, the manual page and the completion.
    const QString formatHelp = help.output.mid(help.output.indexOf(QLatin1String("--format")));
    const QString formatManual = manualPage.mid(manualPage.indexOf(QLatin1String("\\-\\-format")));
    const QString formatCompletion = completion.mid(completion.indexOf(QLatin1String("--format)")));
    for (const QString& extension : formOutputExtensions) {
        const QRegularExpression named(QRegularExpression::escape(extension) + QStringLiteral("\\b"));
        QVERIFY2(formatHelp.left(formatHelp.indexOf(QLatin1String("\n  -"))).contains(named),
            qPrintable(extension));
        QVERIFY2(formatManual.left(formatManual.indexOf(QLatin1String(".TP"))).contains(named),
            qPrintable(extension));
        QVERIFY2(formatCompletion.left(formatCompletion.indexOf(QLatin1String(";;"))).contains(named),
            qPrintable(extension));
    }

    const Outcome version = runProgram({ QStringLiteral("-v") });
    QCOMPARE(version.status, 0);
    QCOMPARE(version.output, QStringLiteral("imprinta-cli " IMPRINTA_VERSION "\n"));
}

void TestCliProgram::ownSizeWithoutMarginWritesTheBytesOfBefore_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("digests");

    QTest::newRow("logo, lower right, half opaque")
        << QStringList { "--logo", "{logo}", "--position", "lower-right", "--opacity", "50" }
        << QStringList { "flat.jpeg f1da442edf9e61ecf726b7e445528ad41d7c5e3f85d30a7333d296edf2337549",
               "noise.jpeg 803616af1a07afff4f97a106e078dec19bdf81488bf5d54924b8713c6755728c",
               "tall.jpeg 7d10e35df5932baf208b2f97c476dadfbd808c1785aed008cefefed741684660" };
    QTest::newRow("logo, centred, PNG")
        << QStringList { "--logo", "{logo}", "--position", "center", "--format", "png" }
        << QStringList { "flat.png f9befd7c9167f17aa7986c408cd8c8ff0bfd56b4b87d665f11378d33f4b7805e",
               "noise.png 8aa9c99f733b577ccb19ec9a72ec84f60130df2023546955c8012458b95752b0",
               "tall.png 47db2e603b320472c7bca3d2d9c1178e70de6e2b8cfa54295790a5cec470b42a" };
    QTest::newRow("text, upper right")
        << QStringList { "--text", "© Imprinta 2024", "--size", "24", "--bold", "--italic", "--underline",
               "--color", "#c81e1e", "--position", "upper-right", "--opacity", "70", "--format", "png" }
        << QStringList { "flat.png 677935f47157222f5d9a46822bdaff719f4e97307c317f89225b9563e64277fa",
               "noise.png 152d8ad17ec3ad9217a0f02ecd3fa465bad2ceb604329572387a23b149da3150",
               "tall.png f328bb74d9b42c4da509787979a28a55c28ca134e45504790d6519cd0eeea858" };
    QTest::newRow("text, lower center, resized")
        << QStringList { "--text", "Studio Nord", "--bold", "--size", "10.5", "--position", "lower-center",
               "--width", "100", "--keep-aspect", "--format", "jpg", "--quality", "60" }
        << QStringList { "flat.jpg 8b0352b3c6ea1d582eca23743636e99fa33e7231e9b5eb9874db5fe144539e8c",
               "noise.jpg 4b507874548b03e1a2a098525e6dafa62b38bf0d0f01d15b68d03df00131f646",
               "tall.jpg 594a6c832b392d88cdec7c79b4293d45a98a61130cdd439cf37f03fcbc0e691d" };
}

// The digests of what the program wrote before marks could take the photo's size or a margin:
// the mark at its own size with no margin writes those bytes still. The resized row's are those of
// libswscale's Lanczos resize (the tall photo enlarged), which replaced Qt's smooth scaling.
void TestCliProgram::ownSizeWithoutMarginWritesTheBytesOfBefore()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, digests);
    ProgramFixture fixture;
    QImage logo = filledImage(30, 20, QColor(200, 30, 30), QImage::Format_ARGB32);
    // One fully transparent and one partly transparent pixel, so that the digests also depend on
    // how the logo's own alpha is blended.
    logo.setPixel(0, 0, qRgba(0, 0, 0, 0));
    logo.setPixel(5, 5, qRgba(0, 90, 200, 120));
    // Replaces the small logo that the fixture made, at the same path, so {logo} in the rows now
    // means this one.
    saveFixture(logo, fixture.logo);
    fixture.addPhoto(QStringLiteral("noise.png"), noiseImage(300, 200));
    fixture.addPhoto(QStringLiteral("flat.bmp"), filledImage(120, 90, QColor(40, 160, 90)));
    fixture.addPhoto(QStringLiteral("tall.png"), filledImage(64, 200, Qt::white));
    QStringList arguments
        = { QStringLiteral("-s"), fixture.source, QStringLiteral("-d"), fixture.destination };
    // Each option is expanded by itself instead of splitting one long text, so "Studio Nord" stays
    // a single argument.
    for (const QString& option : options)
        arguments.append(fixture.expand(option));

    const Outcome outcome = runProgram(arguments);
    QCOMPARE(outcome.errors, QString());
    QCOMPARE(outcome.status, 0);
    QStringList written;
    const auto files = folderDigest(fixture.destination);
    for (auto file = files.cbegin(); file != files.cend(); ++file)
        written.append(file.key() + QLatin1Char(' ') + QString::fromLatin1(file.value().toHex()));
    // Whole lists are compared, so a missing or an extra file fails as surely as a changed byte.
    QCOMPARE(written, digests);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the code that moc
// generates for it has to be included after it.
QTEST_MAIN(TestCliProgram)
#include "tst_cliprogram.moc"

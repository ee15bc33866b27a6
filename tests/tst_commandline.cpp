#include "allocationlimit.h"
#include "clirunpreparation.h"
#include "commandlineoptions.h"
#include "commandlinerun.h"
#include "fixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

// Lets the test tables hold the enum: addColumn and QFETCH pass their values through QMetaType.
// The macro has to stand at global scope, ahead of the first such use.
Q_DECLARE_METATYPE(MarkSizeMode)

namespace {

const QStringList fontFamilies = { QStringLiteral("Liberation Sans"), QStringLiteral("Liberation Serif") };

// The program name goes in front, as in argv, so that the options start at the second entry. The 4
// is the job count a request gets when -j is absent. A settings file named in the options is read
// here, but image paths need not exist at this stage.
CommandLineRequest parse(const QStringList& options)
{
    return parseCommandLine(
        QStringList { QStringLiteral("imprinta-cli") } + options, [] { return fontFamilies; }, 4);
}

// A folder of images, a logo and a destination, for the preparation and the whole program.
class CliFixture {
public:
    // The logo lies beside the source folder, so it is not listed as a photo. At its own size its
    // 8 x 6 red pixels cover just one corner of a 40 x 30 photo, which the pixel checks rely on.
    CliFixture()
    {
        QDir(root.path()).mkdir(QStringLiteral("in"));
        source = root.filePath(QStringLiteral("in"));
        destination = root.filePath(QStringLiteral("out"));
        logo = root.filePath(QStringLiteral("logo.png"));
        saveFixture(filledImage(8, 6, Qt::red), logo);
    }

    // The path is relative to root, unlike the name addBroken takes, which is relative to the
    // source folder. Missing parent folders are made first, and the full path comes back for use
    // in options and expected messages.
    QString addImage(const QString& relativePath, const QImage& image = filledImage(40, 30, Qt::white))
    {
        const QString path = root.filePath(relativePath);
        QDir().mkpath(QFileInfo(path).path());
        saveFixture(image, path);
        return path;
    }

    // The image suffix gets the file listed and the content makes reading it fail, so the failure
    // comes during the run and not before.
    QString addBroken(const QString& name)
    {
        const QString path = QDir(source).filePath(name);
        QFile broken(path);
        if (!broken.open(QIODevice::WriteOnly) || broken.write("not an image") <= 0)
            QTest::qFail("cannot write the broken fixture", __FILE__, __LINE__);
        return path;
    }

    // Gives no source, so a test adds its own. The destination is read at the call, so a test that
    // changes it has to do so before calling this.
    QStringList logoRun(const QStringList& more = {}) const
    {
        return QStringList { QStringLiteral("-d"), destination, QStringLiteral("--logo"), logo } + more;
    }

    // The whole program in this process, as main runs it.
    int run(const QStringList& options, bool errorsIsTerminal = false)
    {
        // The buffers stand for the standard streams and are opened before the program writes to
        // them. The error text replaces that of an earlier run in errors; standard output is not
        // kept. errorsIsTerminal decides whether progress is drawn, which
        // progressFollowsTheFileList checks.
        QBuffer output;
        QBuffer errorBuffer;
        output.open(QIODevice::WriteOnly);
        errorBuffer.open(QIODevice::WriteOnly);
        const int status = runCommandLine(
            QStringList { QStringLiteral("imprinta-cli") } + options, output, errorBuffer, errorsIsTerminal);
        errors = QString::fromUtf8(errorBuffer.data());
        return status;
    }

    // Hidden files are listed too, so a temporary file left behind under a dotted name would show
    // up. A destination that was never made gives an empty list.
    QStringList outputs() const
    {
        return QDir(destination).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir root;
    QString source;
    QString destination;
    QString logo;
    QString errors;
};

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultsAreTheWindowsOwn();
    void optionsSetTheRun();
    void markSizeOptionsSetTheMark_data();
    void markSizeOptionsSetTheMark();
    void formatTakesTheDotOrNot_data();
    void formatTakesTheDotOrNot();
    void settingsFileIsOverriddenByOptions();
    void settingsFileNamesItsInvalidKey_data();
    void settingsFileNamesItsInvalidKey();
    void namedImagesReplaceTheSettingsFilesFolder();
    void preparationRefuses_data();
    void preparationRefuses();
    void inputsComeOnceInListingOrder();
    void oneFolderMayReuseAnOutputName();
    void quietWhenEveryImageIsWritten();
    void failedImagesAreNamedAndCounted();
    void emptyFolderIsTold_data();
    void emptyFolderIsTold();
    void resultsInADestinationWithinAreTold();
    void progressFollowsTheFileList();
    void signalStopsTheRun_data();
    void signalStopsTheRun();
};

void TestCommandLine::initTestCase()
{
    QCoreApplication::setApplicationName(QStringLiteral("imprinta-cli"));
    raiseImageAllocationLimit();
}

void TestCommandLine::defaultsAreTheWindowsOwn()
{
    const CommandLineRequest request
        = parse({ QStringLiteral("-d"), QStringLiteral("out"), QStringLiteral("x.jpg") });
    QCOMPARE(request.action, CommandLineRequest::Action::Run);
    const FormSettings& form = request.form;
    QCOMPARE(form.fontFamily, QStringLiteral("Liberation Sans"));
    QCOMPARE(form.fontSize, QStringLiteral("12"));
    QVERIFY(!form.textColor.isValid());
    QCOMPARE(form.opacityPercent, 100);
    QCOMPARE(form.anchor, Anchor::UpperLeft);
    QVERIFY(!form.resizes);
    QCOMPARE(form.outputExtension, QStringLiteral(".jpeg"));
    QCOMPARE(form.outputQuality, 85);
    QCOMPARE(request.jobs, 4);
    QCOMPARE(request.imagePaths, QStringList { QStringLiteral("x.jpg") });
    QVERIFY(request.sourceFolder.isEmpty());
}

// Mixes the spellings an option can have: --source=photos in one argument, others in two, and
// short forms such as -d and -j. The font comes back spelt as in the list, whatever its case here,
// and SteelBlue as 70, 130, 180. Images may be named along with a source folder.
void TestCommandLine::optionsSetTheRun()
{
    const CommandLineRequest request = parse({ QStringLiteral("--source=photos"), QStringLiteral("-d"),
        QStringLiteral("out"), QStringLiteral("--text"), QStringLiteral("© me"), QStringLiteral("--font"),
        QStringLiteral("liberation serif"), QStringLiteral("--size"), QStringLiteral("10.5"),
        QStringLiteral("--italic"), QStringLiteral("--underline"), QStringLiteral("--color"),
        QStringLiteral("SteelBlue"), QStringLiteral("--opacity"), QStringLiteral("40"),
        QStringLiteral("--position"), QStringLiteral("center-right"), QStringLiteral("--width"),
        QStringLiteral("640"), QStringLiteral("--keep-aspect"), QStringLiteral("--quality"),
        QStringLiteral("0"), QStringLiteral("-j"), QStringLiteral("3"), QStringLiteral("-q"),
        QStringLiteral("a.png"), QStringLiteral("b/c.png") });
    QCOMPARE(request.action, CommandLineRequest::Action::Run);
    const FormSettings& form = request.form;
    QCOMPARE(request.sourceFolder, QStringLiteral("photos"));
    QCOMPARE(request.imagePaths, (QStringList { QStringLiteral("a.png"), QStringLiteral("b/c.png") }));
    QCOMPARE(form.destinationFolder, QStringLiteral("out"));
    QVERIFY(form.usesText);
    QCOMPARE(form.text, QStringLiteral("© me"));
    QCOMPARE(form.fontFamily, QStringLiteral("Liberation Serif"));
    QCOMPARE(form.fontSize, QStringLiteral("10.5"));
    QVERIFY(!form.bold);
    QVERIFY(form.italic);
    QVERIFY(form.underline);
    QCOMPARE(form.textColor, QColor(70, 130, 180));
    QCOMPARE(form.opacityPercent, 40);
    QCOMPARE(form.anchor, Anchor::CenterRight);
    QVERIFY(form.resizes);
    QVERIFY(form.keepsAspect);
    QCOMPARE(form.width, 640);
    // -1 stands for a side that was not given; with the aspect kept, the width alone is enough.
    QCOMPARE(form.height, -1);
    QCOMPARE(form.outputQuality, 0);
    QCOMPARE(request.jobs, 3);
    QVERIFY(request.isQuiet);
}

// savedSize is what the settings file holds: "own" leaves the file empty, and "height" saves 40
// percent of the height with a margin of 7. The last three columns are the values expected once
// the options have been laid over it.
void TestCommandLine::markSizeOptionsSetTheMark_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("savedSize");
    QTest::addColumn<MarkSizeMode>("mode");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("margin");

    QTest::newRow("none") << QStringList() << "own" << MarkSizeMode::OwnSize << 20 << 0;
    QTest::newRow("size alone measures the width")
        << QStringList { "--mark-size", "35" } << "own" << MarkSizeMode::PercentOfWidth << 35 << 0;
    QTest::newRow("each side") << QStringList { "--mark-size", "1", "--relative-to", "height" } << "own"
                               << MarkSizeMode::PercentOfHeight << 1 << 0;
    QTest::newRow("shorter") << QStringList { "--mark-size", "100", "--relative-to", "shorter" } << "own"
                             << MarkSizeMode::PercentOfShorterSide << 100 << 0;
    QTest::newRow("longer, with a margin")
        << QStringList { "--mark-size", "12", "--relative-to", "longer", "--margin", "25" } << "own"
        << MarkSizeMode::PercentOfLongerSide << 12 << 25;
    // An explicit 0 replaces the saved 7, so zero counts as given. The saved side and the 40
    // percent stay as they were.
    QTest::newRow("margin alone") << QStringList { "--margin", "0" } << "height"
                                  << MarkSizeMode::PercentOfHeight << 40 << 0;
    QTest::newRow("size keeps the settings file's side")
        << QStringList { "--mark-size", "15" } << "height" << MarkSizeMode::PercentOfHeight << 15 << 7;
    QTest::newRow("side overrides the settings file's")
        << QStringList { "--mark-size", "15", "--relative-to", "width" } << "height"
        << MarkSizeMode::PercentOfWidth << 15 << 7;
}

void TestCommandLine::markSizeOptionsSetTheMark()
{
    QFETCH(QStringList, options);
    QFETCH(QString, savedSize);
    QFETCH(MarkSizeMode, mode);
    QFETCH(int, percent);
    QFETCH(int, margin);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Imprinta.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    if (savedSize != QLatin1String("own"))
        file.write("[Form]\nmarkSize=" + savedSize.toUtf8() + "\nmarkSizePercent=40\nmargin=7\n");
    // Closing writes out the buffered text; parse() opens the file by its path and has to find it
    // complete.
    file.close();

    const CommandLineRequest request
        = parse(QStringList { QStringLiteral("--settings"), path, QStringLiteral("x.png") } + options);
    QCOMPARE(request.action, CommandLineRequest::Action::Run);
    QCOMPARE(request.form.markSize, mode);
    QCOMPARE(request.form.markSizePercent, percent);
    QCOMPARE(request.form.marginPercent, margin);
}

// Case and dot are evened out, but the name is kept: JPG becomes .jpg and does not turn into
// .jpeg, the default ending.
void TestCommandLine::formatTakesTheDotOrNot_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("extension");
    QTest::newRow("with the dot") << QStringLiteral(".png") << QStringLiteral(".png");
    QTest::newRow("without") << QStringLiteral("tiff") << QStringLiteral(".tiff");
    QTest::newRow("in capitals") << QStringLiteral("JPG") << QStringLiteral(".jpg");
}

void TestCommandLine::formatTakesTheDotOrNot()
{
    QFETCH(QString, format);
    QFETCH(QString, extension);
    const CommandLineRequest request = parse({ QStringLiteral("--format"), format, QStringLiteral("x.jpg") });
    QCOMPARE(request.action, CommandLineRequest::Action::Run);
    QCOMPARE(request.form.outputExtension, extension);
}

// Saves a form that differs from the defaults, then lays options over it. Opacity goes from 60 to
// 25 and height from 200 to 150, while the saved width of 300 stays. So an option replaces its own
// value and not its neighbour, even within the pair that makes a size.
void TestCommandLine::settingsFileIsOverriddenByOptions()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Imprinta.conf"));
    FormSettings saved = windowDefaults();
    saved.sourceFolder = QStringLiteral("/photos");
    saved.destinationFolder = QStringLiteral("/stamped");
    saved.usesText = true;
    saved.text = QStringLiteral("saved text");
    saved.bold = true;
    saved.textColor = QColor(QStringLiteral("#80ff0000"));
    saved.opacityPercent = 60;
    saved.anchor = Anchor::LowerCenter;
    saved.resizes = true;
    saved.width = 300;
    saved.height = 200;
    saved.outputExtension = QStringLiteral(".png");
    {
        QSettings settings(path, QSettings::IniFormat);
        writeFormSettings(settings, saved);
    }
    const CommandLineRequest request
        = parse({ QStringLiteral("--settings"), path, QStringLiteral("--opacity"), QStringLiteral("25"),
            QStringLiteral("--height"), QStringLiteral("150") });
    QCOMPARE(request.action, CommandLineRequest::Action::Run);
    QCOMPARE(request.sourceFolder, QStringLiteral("/photos"));
    QCOMPARE(request.form.destinationFolder, QStringLiteral("/stamped"));
    QVERIFY(request.form.usesText);
    QCOMPARE(request.form.text, QStringLiteral("saved text"));
    QVERIFY(request.form.bold);
    QCOMPARE(request.form.textColor, QColor(QStringLiteral("#80ff0000")));
    QCOMPARE(request.form.opacityPercent, 25);
    QCOMPARE(request.form.anchor, Anchor::LowerCenter);
    QCOMPARE(request.form.width, 300);
    QCOMPARE(request.form.height, 150);
    QCOMPARE(request.form.outputExtension, QStringLiteral(".png"));

    // The saved form has usesText set; --logo has to switch it off, or the saved text would still
    // be the mark.
    const CommandLineRequest logoInstead
        = parse({ QStringLiteral("--settings"), path, QStringLiteral("--logo"), QStringLiteral("mark.png") });
    QVERIFY(!logoInstead.form.usesText);
    QCOMPARE(logoInstead.form.logoFile, QStringLiteral("mark.png"));
}

// The first column goes into the file as it stands; the second is the key and value the refusal
// has to show.
void TestCommandLine::settingsFileNamesItsInvalidKey_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("named");
    QTest::newRow("opacity out of range")
        << QStringLiteral("opacity=300") << QStringLiteral("Form/opacity=300");
    QTest::newRow("unknown position")
        << QStringLiteral("position=top") << QStringLiteral("Form/position=top");
    QTest::newRow("font not installed")
        << QStringLiteral("font=Nowhere Sans") << QStringLiteral("Form/font=Nowhere Sans");
    QTest::newRow("size not offered")
        << QStringLiteral("fontSize=13.5") << QStringLiteral("Form/fontSize=13.5");
    QTest::newRow("not a boolean") << QStringLiteral("bold=yes") << QStringLiteral("Form/bold=yes");
    // QSettings splits an unquoted value at its commas, so this is read as two strings. The
    // message shows them joined again without the space.
    QTest::newRow("a list") << QStringLiteral("text=a, b") << QStringLiteral("Form/text=a,b");
}

void TestCommandLine::settingsFileNamesItsInvalidKey()
{
    QFETCH(QString, line);
    QFETCH(QString, named);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Imprinta.conf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Valid keys stand around the row's line, so the message has to pick out the wrong one. In the
    // opacity row the key appears twice and the later 300 counts.
    file.write("[Form]\nopacity=50\n" + line.toUtf8() + "\nquality=80\n");
    file.close();
    const CommandLineRequest request = parse({ QStringLiteral("--settings"), path });
    QCOMPARE(request.action, CommandLineRequest::Action::Refuse);
    // The row's text is cut at its first "=". For "Form/opacity=300" that is index 12, giving
    // "Form/opacity" and "300". Passing the three strings to one arg call keeps a percent sign in
    // one of them from being taken for a placeholder.
    const int separator = int(named.indexOf(QLatin1Char('=')));
    QCOMPARE(request.message,
        QStringLiteral("The settings file '%1' holds %2=%3, which is not a value the window takes.")
            .arg(path, named.left(separator), named.mid(separator + 1)));
}

void TestCommandLine::namedImagesReplaceTheSettingsFilesFolder()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Imprinta.conf"));
    {
        QSettings settings(path, QSettings::IniFormat);
        FormSettings saved = windowDefaults();
        saved.sourceFolder = QStringLiteral("/photos");
        writeFormSettings(settings, saved);
    }
    // A named image drops the saved folder; otherwise the whole folder would be processed along
    // with that one photo. A source given with -s stays, even beside a named image.
    QCOMPARE(
        parse({ QStringLiteral("--settings"), path, QStringLiteral("one.jpg") }).sourceFolder, QString());
    QCOMPARE(parse({ QStringLiteral("--settings"), path, QStringLiteral("-s"), QStringLiteral("here"),
                       QStringLiteral("one.jpg") })
                 .sourceFolder,
        QStringLiteral("here"));
}

// Each row spoils one thing and keeps the rest in order, so that the expected refusal is the one
// that applies. Both columns hold placeholders, which preparationRefuses fills in with the same
// function, so a message must show a path just as it was given.
void TestCommandLine::preparationRefuses_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("no destination") << QStringList { "--logo", "{logo}", "-s", "{in}" }
                                    << QStringLiteral("No destination folder: give --destination FOLDER.");
    QTest::newRow("no images") << QStringList { "-d", "{out}", "--logo", "{logo}" }
                               << QStringLiteral("No images: give --source FOLDER or IMAGE files.");
    QTest::newRow("source folder missing") << QStringList { "-d", "{out}", "--logo", "{logo}", "-s",
        "{root}/gone" } << QStringLiteral("The source folder '{root}/gone' cannot be read.");
    QTest::newRow("source is a file") << QStringList { "-d", "{out}", "--logo", "{logo}", "-s", "{logo}" }
                                      << QStringLiteral("The source folder '{logo}' cannot be read.");
    QTest::newRow("destination is a file") << QStringList { "-d", "{logo}", "--logo", "{logo}", "-s", "{in}" }
                                           << QStringLiteral("The destination '{logo}' is not a folder.");
    QTest::newRow("no watermark") << QStringList { "-d", "{out}", "-s", "{in}" }
                                  << QStringLiteral("No watermark: give --logo FILE or --text TEXT.");
    QTest::newRow("logo unreadable") << QStringList { "-d", "{out}", "-s", "{in}", "--logo",
        "{in}/broken.png" } << QStringLiteral("The watermark image '{in}/broken.png' could not be read.");
    QTest::newRow("SVG logo without a size")
        << QStringList { "-d", "{out}", "-s", "{in}", "--logo", "{root}/sizeless.svg" }
        << QStringLiteral("The watermark image '{root}/sizeless.svg' could not be read.");
    QTest::newRow("exact size without height")
        << QStringList { "-d", "{out}", "-s", "{in}", "--logo", "{logo}", "--width", "20" }
        << QStringLiteral("A resize needs both --width and --height, or --keep-aspect.");
    QTest::newRow("aspect without sizes") << QStringList { "-d", "{out}", "-s", "{in}", "--logo", "{logo}",
        "--keep-aspect" } << QStringLiteral("Keeping the aspect ratio needs --width or --height.");
    // Both files are a.png, and the default ending turns each into a.jpeg in the one destination.
    // Across folders this is refused before anything is written; oneFolderMayReuseAnOutputName
    // shows the milder rule within one folder.
    QTest::newRow("two folders, one output")
        << QStringList { "-d", "{out}", "-s", "{in}", "--logo", "{logo}", "{root}/other/a.png" }
        << QStringLiteral("'{in}/a.png' and '{root}/other/a.png' would both be written as 'a.jpeg'.");
    // The format matters: with png, in/a.png would be written onto itself, while the default
    // ending would give a.jpeg beside it.
    QTest::newRow("outputs replace sources")
        << QStringList { "-d", "{in}", "-s", "{in}", "--logo", "{logo}", "--format", "png" }
        << QStringLiteral("The output files would replace the source images. "
                          "Choose another destination folder or output format.");
}

void TestCommandLine::preparationRefuses()
{
    QFETCH(QStringList, options);
    QFETCH(QString, refusal);
    CliFixture fixture;
    fixture.addImage(QStringLiteral("in/a.png"));
    fixture.addImage(QStringLiteral("other/a.png"));
    fixture.addBroken(QStringLiteral("broken.png"));
    QFile sizeless(fixture.root.filePath(QStringLiteral("sizeless.svg")));
    QVERIFY(sizeless.open(QIODevice::WriteOnly)
        && sizeless.write("<svg xmlns='http://www.w3.org/2000/svg' width='0' height='0'/>") > 0);
    sizeless.close();
    const auto expand = [&](QString text) {
        return text.replace(QLatin1String("{logo}"), fixture.logo)
            .replace(QLatin1String("{in}"), fixture.source)
            .replace(QLatin1String("{out}"), fixture.destination)
            .replace(QLatin1String("{root}"), fixture.root.path());
    };
    QStringList arguments;
    for (const QString& option : options)
        arguments.append(expand(option));
    const CommandLineRequest request = parse(arguments);
    // Parsing accepts these options; it is the preparation that refuses them.
    QCOMPARE(request.action, CommandLineRequest::Action::Run);
    QCOMPARE(prepareCliRun(request).refusal, expand(refusal));
    // A refusal comes before the destination is created, so a mistaken command leaves no empty
    // folder behind.
    QVERIFY(!QFileInfo::exists(fixture.destination));
}

// Six inputs become four: the folder lists a.png and B.png, and of the four named images "./a.png"
// repeats a listed one and the second c.png repeats the first. The folder's photos come first,
// then the named ones in the order given. The listing ignores case, as a case-sensitive order
// would put B.png ahead of a.png.
void TestCommandLine::inputsComeOnceInListingOrder()
{
    CliFixture fixture;
    const QString second = fixture.addImage(QStringLiteral("in/B.png"));
    fixture.addImage(QStringLiteral("in/a.png"));
    QFile notes(QDir(fixture.source).filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not listed") > 0);
    const QString elsewhere = fixture.addImage(QStringLiteral("other/c.png"));
    const QString link = fixture.root.filePath(QStringLiteral("link-to-B.png"));
    QVERIFY(QFile::link(second, link));
    // The same path, however spelt, is one input; a link under another name is a photo of its own.
    const CliPreparedRun run = prepareCliRun(parse(fixture.logoRun({ QStringLiteral("-s"), fixture.source,
        elsewhere, QDir(fixture.source).filePath(QStringLiteral("./a.png")), link, elsewhere })));
    QCOMPARE(run.refusal, QString());
    QCOMPARE(run.settings.fileNames,
        (QStringList { QStringLiteral("a.png"), QStringLiteral("B.png"), QStringLiteral("c.png"),
            QStringLiteral("link-to-B.png") }));
    // The link keeps its own path and is not resolved to in/B.png, or it would vanish as a
    // duplicate.
    QCOMPARE(run.settings.sourcePaths,
        (QStringList { QDir(fixture.source).filePath(QStringLiteral("a.png")), second, elsewhere, link }));
    QCOMPARE(
        run.shownOutputs.constLast(), QDir(fixture.destination).filePath(QStringLiteral("link-to-B.jpeg")));
}

// a.bmp and a.png both become a.png. The run goes ahead, the later one in the listing takes the
// name, and the earlier one counts as failed, hence status 1 and "1 of 2". The white and blue
// photos tell which was kept.
void TestCommandLine::oneFolderMayReuseAnOutputName()
{
    CliFixture fixture;
    const QString earlier = fixture.addImage(QStringLiteral("in/a.bmp"), filledImage(40, 30, Qt::white));
    const QString later = fixture.addImage(QStringLiteral("in/a.png"), filledImage(40, 30, Qt::blue));
    QCOMPARE(fixture.run(fixture.logoRun({ QStringLiteral("-s"), fixture.source, QStringLiteral("--format"),
                 QStringLiteral("png") })),
        1);
    QCOMPARE(fixture.errors,
        QStringLiteral(
            "imprinta-cli: The image '%1' has no result of its own: '%2' is also written as '%3'.\n"
            "imprinta-cli: 1 of 2 images could not be written.\n")
            .arg(earlier, later, QDir(fixture.destination).filePath(QStringLiteral("a.png"))));
    QCOMPARE(fixture.outputs(), QStringList { QStringLiteral("a.png") });
    const QImage written(QDir(fixture.destination).filePath(QStringLiteral("a.png")));
    QVERIFY(isCloseColor(written.pixel(30, 20), qRgb(0, 0, 255)));
}

void TestCommandLine::quietWhenEveryImageIsWritten()
{
    CliFixture fixture;
    fixture.addImage(QStringLiteral("in/one.png"));
    fixture.addImage(QStringLiteral("in/two.png"));
    // Changed before logoRun is called, which reads it. None of these folders exists, so the whole
    // chain has to be created.
    fixture.destination = fixture.root.filePath(QStringLiteral("made/with/parents"));
    QCOMPARE(fixture.run(fixture.logoRun({ QStringLiteral("-s"), fixture.source })), 0);
    QCOMPARE(fixture.errors, QString());
    QCOMPARE(fixture.outputs(), (QStringList { QStringLiteral("one.jpeg"), QStringLiteral("two.jpeg") }));
    const QImage stamped(QDir(fixture.destination).filePath(QStringLiteral("one.jpeg")));
    QCOMPARE(stamped.size(), QSize(40, 30));
    // 2, 2 is inside the logo, which sits unscaled in the upper left corner. JPEG is lossy, so
    // neither colour is compared exactly; the tolerance is 24 in the small red mark and 8 in the
    // plain white area.
    QVERIFY(isCloseColor(stamped.pixel(2, 2), qRgb(255, 0, 0), 24));
    QVERIFY(isCloseColor(stamped.pixel(30, 20), qRgb(255, 255, 255), 8));
}

// One failure is a listed file with bad content, the other a named file that does not exist.
// Neither stops the run: a.png is still written, the failures are told in input order, and the
// last line counts them. Any failed image makes the status 1.
void TestCommandLine::failedImagesAreNamedAndCounted()
{
    CliFixture fixture;
    fixture.addImage(QStringLiteral("in/a.png"));
    const QString broken = fixture.addBroken(QStringLiteral("b.png"));
    const QString missing = fixture.root.filePath(QStringLiteral("missing.png"));
    QCOMPARE(fixture.run(fixture.logoRun({ QStringLiteral("-s"), fixture.source, missing })), 1);
    QCOMPARE(fixture.errors,
        QStringLiteral("imprinta-cli: The image '%1' could not be read.\n"
                       "imprinta-cli: The image '%2' could not be read.\n"
                       "imprinta-cli: 2 of 3 images could not be written.\n")
            .arg(broken, missing));
    QCOMPARE(fixture.outputs(), QStringList { QStringLiteral("a.jpeg") });
}

void TestCommandLine::emptyFolderIsTold_data()
{
    QTest::addColumn<bool>("namesAnImage");
    QTest::addColumn<QStringList>("imagesBelow");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("outputs");
    const QString none = QStringLiteral("No images in '%1'.");
    const QString below = QStringLiteral("No images in '%1'. Images in its sub-folders: %3. -r takes them.");
    QTest::newRow("the folder alone") << false << QStringList() << none << QStringList();
    QTest::newRow("and an image named") << true << QStringList() << none << QStringList { QStringLiteral("c.jpeg") };
    QTest::newRow("images below it") << false << QStringList { "2025/a.png", "2026/b.png", "2026/deep/c.png" }
                                     << QString(below).replace("%3", "3") << QStringList();
    QTest::newRow("images below it, and one named")
        << true << QStringList { "2026/b.png" } << QString(below).replace("%3", "1") << QStringList { QStringLiteral("c.jpeg") };
}

// A folder with no image it can take gives nothing to do, which is not a success; where its
// sub-folders hold images, it says how many and how to take them.
void TestCommandLine::emptyFolderIsTold()
{
    QFETCH(bool, namesAnImage);
    QFETCH(QStringList, imagesBelow);
    QFETCH(QString, message);
    QFETCH(QStringList, outputs);
    CliFixture fixture;
    QFile notes(QDir(fixture.source).filePath(QStringLiteral("notes.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("not an image") > 0);
    notes.close();
    QVERIFY(QDir(fixture.source).mkdir(QStringLiteral("sub.png")));
    for (const QString& image : imagesBelow)
        fixture.addImage(QStringLiteral("in/") + image);
    QStringList options = fixture.logoRun({ QStringLiteral("-s"), fixture.source });
    if (namesAnImage)
        options.append(fixture.addImage(QStringLiteral("other/c.png")));
    QCOMPARE(fixture.run(options), 1);
    QCOMPARE(fixture.errors, QStringLiteral("imprinta-cli: ") + message.arg(fixture.source) + QLatin1Char('\n'));
    QCOMPARE(QFileInfo::exists(fixture.destination), namesAnImage);
    QCOMPARE(fixture.outputs(), outputs);
}

// A destination within the source holds results, which are not stamped again: how many, and why.
void TestCommandLine::resultsInADestinationWithinAreTold()
{
    CliFixture fixture;
    fixture.addImage(QStringLiteral("in/a.png"));
    fixture.addImage(QStringLiteral("in/2024/b.png"));
    fixture.addImage(QStringLiteral("in/2024/c.png"));
    fixture.destination = QDir(fixture.source).filePath(QStringLiteral("2024"));
    QCOMPARE(fixture.run(fixture.logoRun({ QStringLiteral("-r"), QStringLiteral("-s"), fixture.source })), 0);
    QCOMPARE(fixture.errors,
        QStringLiteral("imprinta-cli: The destination folder '%1' lies within the source folder: its images (2) "
                       "are results, so they are left out.\n")
            .arg(fixture.destination));
    QCOMPARE(fixture.outputs(),
        (QStringList { QStringLiteral("a.jpeg"), QStringLiteral("b.png"), QStringLiteral("c.png") }));
}

void TestCommandLine::progressFollowsTheFileList()
{
    CliFixture fixture;
    fixture.addImage(QStringLiteral("in/a.png"));
    const QString broken = fixture.addBroken(QStringLiteral("b.png"));
    QCOMPARE(fixture.run(fixture.logoRun({ QStringLiteral("-s"), fixture.source }), true), 1);
    // The carriage return goes to the start of the line and the escape sequence erases to its end.
    // It comes before each piece of text, so a message does not stand behind leftover progress.
    const QString clear = QStringLiteral("\r\033[K");
    QCOMPARE(fixture.errors,
        clear + QStringLiteral("0 of 2 images") + clear + QStringLiteral("1 of 2 images") + clear
            + QStringLiteral("imprinta-cli: The image '%1' could not be read.\n").arg(broken) + clear
            + QStringLiteral("2 of 2 images") + clear
            + QStringLiteral("imprinta-cli: 1 of 2 images could not be written.\n"));

    // With -q a terminal gets no progress either, so a full success leaves no text at all.
    CliFixture quiet;
    quiet.addImage(QStringLiteral("in/a.png"));
    QCOMPARE(quiet.run(quiet.logoRun({ QStringLiteral("-s"), quiet.source, QStringLiteral("-q") }), true), 0);
    QCOMPARE(quiet.errors, QString());
}

// A run ended by a signal returns 128 plus the signal's number, as shells report it: 128 + 2 for
// SIGINT and 128 + 15 for SIGTERM.
void TestCommandLine::signalStopsTheRun_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<int>("status");
    QTest::newRow("SIGINT") << SIGINT << 130;
    QTest::newRow("SIGTERM") << SIGTERM << 143;
}

void TestCommandLine::signalStopsTheRun()
{
    QFETCH(int, signalNumber);
    QFETCH(int, status);
    CliFixture fixture;
    // Thirty noisy photos, which PNG compresses poorly, on two jobs give the run enough work to be
    // still busy when the signal comes. A run that finished first would not return the signal's
    // status.
    const QImage photo = noiseImage(600, 400);
    constexpr int photoCount = 30;
    savePhotoCopies(photo, fixture.source, photoCount);
    // The signal comes once the run's loop turns, from outside the handler's thread of choice.
    QTimer::singleShot(0, [signalNumber] { ::raise(signalNumber); });
    // The timer is set before the run but fires only once an event loop turns inside it. Raised
    // directly here, the signal would meet its default action and end the test process.
    QCOMPARE(fixture.run(fixture.logoRun({ QStringLiteral("-s"), fixture.source, QStringLiteral("-j"),
                 QStringLiteral("2"), QStringLiteral("--format"), QStringLiteral("png") })),
        status);
    verifyStoppedRunOutputs(fixture.destination, photoCount, photo.size());
    QCOMPARE(fixture.errors, QStringLiteral("imprinta-cli: Stopped; the images written so far are whole.\n"));
    // The signals' default actions are back once the run is over.
    struct sigaction action { };
    // With a null second argument sigaction only reads the current setting. A handler left in
    // place would go on catching signals when there is no run to stop.
    QCOMPARE(::sigaction(signalNumber, nullptr, &action), 0);
    QVERIFY(action.sa_handler == SIG_DFL);
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"

#include "batchrun.h"
#include "fixtures.h"
#include "metadatalibrary.h"
#include "photometadata.h"
#include "phototext.h"
#include "runsettings.h"
#include "textvariables.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <exiv2/exiv2.hpp>

#include <utility>

// exiv2 0.27 hands images over only in std::auto_ptr, which C++17 deprecates.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace {

const QLocale english(QLocale::English, QLocale::UnitedStates);

// A photo with every value, some of them awkward, for the template's own cases.
PhotoTextValues sampleValues()
{
    PhotoTextValues values;
    values.name = QStringLiteral("IMG_0042");
    values.file = QStringLiteral("IMG_0042.jpg");
    values.folder = QStringLiteral("Lisbon");
    values.number = 7;
    values.count = 120;
    values.taken = QDateTime(QDate(2023, 7, 14), QTime(9, 5, 3), Qt::UTC);
    values.today = QDate(2025, 1, 2);
    values.camera = QStringLiteral("Canon EOS R5");
    values.exposureSeconds = 1.0 / 250;
    values.fNumber = 8;
    values.iso = 200;
    values.focalLength = 50;
    values.artist = QStringLiteral("{file}");
    return values;
}

QString expandedWith(const QString& text, const PhotoTextValues& values, const QLocale& locale = english)
{
    QString refusal;
    const TextTemplate parsed = TextTemplate::parse(text, locale, &refusal);
    return refusal.isEmpty() ? parsed.expanded(values) : QStringLiteral("refused: ") + refusal;
}

QString exiftoolProblem(const QStringList& arguments, const QString& path)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"),
        QStringList { QStringLiteral("-q"), QStringLiteral("-overwrite_original") } + arguments
            + QStringList { path });
    if (!exiftool.waitForFinished(30000) || exiftool.exitCode() != 0)
        return QString::fromUtf8(exiftool.readAllStandardError());
    return QString();
}

// Tags a photo with exiv2 itself, for the tests that run under ThreadSanitizer, whose runtime
// cannot start exiftool.
void writeExif(const QString& path, const QList<std::pair<const char*, QString>>& tags)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
    image->readMetadata();
    for (const auto& [key, value] : tags)
        image->exifData()[key] = value.toStdString();
    image->writeMetadata();
}

// A tag's value as exiftool prints it, its dates as "2024-05-31 14:05", a whole number without
// the ".0" it writes after one ("11.0" of an aperture, "50.0 mm").
QString exiftoolValue(const QString& tag, const QString& path)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"),
        { QStringLiteral("-s3"), QStringLiteral("-d"), QStringLiteral("%Y-%m-%d %H:%M"),
            QLatin1Char('-') + tag, path });
    if (!exiftool.waitForFinished(30000))
        return QString();
    QString value = QString::fromUtf8(exiftool.readAllStandardOutput()).trimmed();
    static const QRegularExpression wholeNumber(QStringLiteral(R"(^(\d+)\.0( mm)?$)"));
    return value.replace(wholeNumber, QStringLiteral("\\1\\2"));
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives a JPEG photo this XMP packet as it stands, as an editor wrote it, after its JFIF segment:
// exiv2 would refuse to write a packet its toolkit cannot read.
void writeXmpPacket(const QString& path, const QByteArray& packet)
{
    QByteArray jpeg = readFile(path);
    const QByteArray segment = QByteArray("http://ns.adobe.com/xap/1.0/", 29) + packet;
    const int length = int(segment.size()) + 2;
    const qsizetype at
        = jpeg.startsWith("\xff\xd8\xff\xe0") ? 4 + ((uchar(jpeg.at(4)) << 8) | uchar(jpeg.at(5))) : 2;
    jpeg.insert(at, QByteArray("\xff\xe1") + char(length >> 8) + char(length & 0xff) + segment);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
        QTest::qFail("cannot write the photo", __FILE__, __LINE__);
}

QByteArray xmpPacketOf(const QByteArray& file)
{
    Exiv2::Image::AutoPtr image = Exiv2::ImageFactory::open(
        reinterpret_cast<const Exiv2::byte*>(file.constData()), long(file.size()));
    image->readMetadata();
    return QByteArray::fromStdString(image->xmpPacket());
}

QByteArray xmpPacketWith(const char* prefix, const QByteArray& title)
{
    return QByteArray("<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?><x:xmpmeta xmlns:x='adobe:ns:meta/'>"
                      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description "
                      "rdf:about='' xmlns:PREFIX='http://ns.adobe.com/xap/1.0/' "
                      "xmlns:dc='http://purl.org/dc/elements/1.1/' "
                      "xmlns:studio='http://ns.example.com/studio/1.0/'><PREFIX:Rating>4</PREFIX:Rating>"
                      "<studio:Job>harbour</studio:Job><dc:title><rdf:Alt><rdf:li xml:lang='x-default'>TITLE"
                      "</rdf:li></rdf:Alt></dc:title></rdf:Description></rdf:RDF></x:xmpmeta>"
                      "<?xpacket end='w'?>")
        .replace("PREFIX", prefix)
        .replace("TITLE", title);
}

// A run's folders, over photos that the test writes, stamped with a text at a share of the width.
class TextRunFixture {
public:
    TextRunFixture()
    {
        QDir(root.path()).mkdir(QStringLiteral("in"));
        settings.sourceFolder = root.filePath(QStringLiteral("in"));
        settings.extension = QStringLiteral(".jpeg");
        settings.quality = 90;
        settings.watermark.usesText = true;
        settings.watermark.anchor = Anchor::LowerCenter;
        settings.watermark.font = QFont(QStringLiteral("Liberation Sans"));
        settings.watermark.font.setPointSize(12);
        settings.watermark.color = Qt::white;
        settings.watermark.size = { MarkSizeMode::PercentOfWidth, 60 };
    }

    QString addPhoto(const QString& name, const QColor& color)
    {
        const QString path = QDir(settings.sourceFolder).filePath(name);
        QImage photo = noiseImage(320, 200);
        QPainter(&photo).fillRect(QRect(0, 0, 160, 100), color);
        saveFixture(photo, path);
        settings.fileNames.append(name);
        return path;
    }

    // Runs the text over the photos into a folder of that name; false when the text is refused or
    // a photo is not saved.
    bool runInto(const QString& folder, const QString& text, int threads = 3)
    {
        RunSettings run = settings;
        run.destinationFolder = root.filePath(folder);
        QDir().mkpath(run.destinationFolder);
        if (!takeRunText(run, text, english).isEmpty())
            return false;
        BatchRun batch(run, threads, qint64(1) << 30);
        bool isEverySaved = true;
        QObject::connect(&batch, &BatchRun::photoFinished,
            [&](int, PhotoResult result) { isEverySaved = isEverySaved && result == PhotoResult::Saved; });
        QSignalSpy finished(&batch, &BatchRun::finished);
        batch.start();
        if (finished.isEmpty() && !finished.wait(60000))
            return false;
        return isEverySaved;
    }

    QByteArray output(const QString& folder, const QString& name) const
    {
        return readFile(QDir(root.filePath(folder)).filePath(name));
    }

    QTemporaryDir root;
    RunSettings settings;
};

// The line the text gives the fixture's first photo, at the path, or why it gets none.
QString lineOf(TextRunFixture& fixture, const QString& text, const QString& path)
{
    const QString refusal = takeRunText(fixture.settings, text, english);
    if (!refusal.isEmpty())
        return QStringLiteral("refused: ") + refusal;
    const SourceMetadata metadata = parseSourceMetadata(path);
    if (metadata.isDamaged)
        return QStringLiteral("damaged: ") + metadata.problem;
    return photoTextOf(fixture.settings, 0, metadata);
}

} // namespace

class TestTextVariables : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void expansion_data();
    void expansion();
    void refusal_data();
    void refusal();
    void cleaning_data();
    void cleaning();
    void datesInTheProgramsLanguage_data();
    void datesInTheProgramsLanguage();
    void valuesFromMetadata_data();
    void valuesFromMetadata();
    void camerasValues_data();
    void camerasValues();
    void exposureNumbers_data();
    void exposureNumbers();
    void valuesOfOtherFormats_data();
    void valuesOfOtherFormats();
    void photoWithoutATimeGetsItsFilesTime();
    void stampedAsTheLiteralTextInTheRunsOrder();
    void hostileValuesAreStampedCleaned();
    void xmpAlikeOnEveryThread();
};

void TestTextVariables::initTestCase()
{
    prepareMetadataLibrary();
#ifndef IMPRINTA_NO_CHILD_PROCESSES
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("exiftool")).isEmpty(),
        "needs the exiftool program (Debian package libimage-exiftool-perl)");
#endif
}

void TestTextVariables::expansion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const QString& text, const QString& expected) {
        QTest::newRow(name) << text << expected;
    };
    row("fixed", QStringLiteral("© Studio Nord"), QStringLiteral("© Studio Nord"));
    row("names", QStringLiteral("{name} {file} {folder}"), QStringLiteral("IMG_0042 IMG_0042.jpg Lisbon"));
    row("number and count", QStringLiteral("{n} of {count}"), QStringLiteral("7 of 120"));
    row("padded number", QStringLiteral("{n:3}/{count:4}"), QStringLiteral("007/0120"));
    row("padding narrower than the number", QStringLiteral("{count:2}"), QStringLiteral("120"));
    row("ISO date", QStringLiteral("{date}"), QStringLiteral("2023-07-14"));
    row("own date format", QStringLiteral("{date:d MMMM yyyy}"), QStringLiteral("14 July 2023"));
    row("year", QStringLiteral("{date:yyyy}"), QStringLiteral("2023"));
    row("half of the day", QStringLiteral("{time:h:mm AP} {time:h:mm ap} {time:h:mm a}"),
        QStringLiteral("9:05 AM 9:05 am 9:05 am"));
    row("quoted letters", QStringLiteral("{date:'Year' yyyy, 'at' HH:mm}"),
        QStringLiteral("Year 2023, at 09:05"));
    row("date with time", QStringLiteral("{date:yyyy-MM-dd HH:mm:ss}"),
        QStringLiteral("2023-07-14 09:05:03"));
    row("time", QStringLiteral("{time}"), QStringLiteral("09:05"));
    row("today", QStringLiteral("{today} {today:MMM yyyy}"), QStringLiteral("2025-01-02 Jan 2025"));
    row("exposure", QStringLiteral("{camera}, {exposure} {aperture} {iso} {focal}"),
        QStringLiteral("Canon EOS R5, 1/250 s f/8 ISO 200 50 mm"));
    row("empty value", QStringLiteral("[{lens}]"), QStringLiteral("[]"));
    row("text for an empty value", QStringLiteral("{copyright|unknown author}"),
        QStringLiteral("unknown author"));
    row("text for a value that is there", QStringLiteral("{camera|none}"), QStringLiteral("Canon EOS R5"));
    row("a value is never expanded again", QStringLiteral("by {artist}"), QStringLiteral("by {file}"));
    row("doubled braces", QStringLiteral("{{name}} {{{name}}}"), QStringLiteral("{name} {IMG_0042}"));
    row("format after the bar is text", QStringLiteral("{title|n:3}"), QStringLiteral("n:3"));
}

void TestTextVariables::expansion()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(expandedWith(text, sampleValues()), expected);
}

void TestTextVariables::refusal_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal");
    const auto row = [](const char* name, const char* text, const char* refusal) {
        QTest::newRow(name) << QString::fromUtf8(text) << QString::fromUtf8(refusal);
    };
    row("unknown name", "© {autor} 2024", "“{autor}” in the text is not a variable.");
    row("name in another case", "{Name}", "“{Name}” in the text is not a variable.");
    row("empty braces", "a {} b", "“{}” in the text is not a variable.");
    row("format on a name", "{name:3}", "“{name:3}” in the text: {name} takes no format.");
    row("padding not a number", "{n:x}",
        "“{n:x}” in the text: the digits of {n:…} are a number from 1 to 9.");
    row("padding zero", "{n:0}", "“{n:0}” in the text: the digits of {n:…} are a number from 1 to 9.");
    row("padding too wide", "{count:12}",
        "“{count:12}” in the text: the digits of {count:…} are a number from 1 to 9.");
    row("date format without a field", "{date:-}",
        "“{date:-}” in the text: “-” is not a date or time format, such as yyyy-MM-dd.");
    row("letter of no format", "{date:foo}",
        "“{date:foo}” in the text: a date format takes no “f”; its letters are d M y h H m s z AP.");
    row("printf's letters", "{date:%d.%m.%Y}",
        "“{date:%d.%m.%Y}” in the text: a date format takes no “Y”; its letters are d M y h H m s z AP.");
    row("year in capitals", "{date:YYYY-MM-DD}",
        "“{date:YYYY-MM-DD}” in the text: a date format takes no “Y”; its letters are d M y h H m s z AP.");
    row("day in capitals", "{date:DD}",
        "“{date:DD}” in the text: a date format takes no “D”; its letters are d M y h H m s z AP.");
    row("file's day in capitals", "{filedate:DD.MM}",
        "“{filedate:DD.MM}” in the text: a date format takes no “D”; its letters are d M y h H m s z AP.");
    row("time zone of a camera's clock", "{time:HH:mm t}",
        "“{time:HH:mm t}” in the text: a date format takes no “t”; its letters are d M y h H m s z AP.");
    row("minutes for the month", "{date:dd.mm.yyyy}",
        "“{date:dd.mm.yyyy}” in the text: “m” is the minute, and there is no hour; the month is “MM”.");
    row("empty text after the bar", "{camera|}",
        "“{camera|}” in the text: write a text after the bar, or leave the bar out.");
    row("empty date format", "{date:}",
        "“{date:}” in the text: “” is not a date or time format, such as yyyy-MM-dd.");
    row("quoted fields only", "{date:'yyyy'}",
        "“{date:'yyyy'}” in the text: “'yyyy'” is not a date or time format, such as yyyy-MM-dd.");
    row("today with a time", "{today:HH:mm}",
        "“{today:HH:mm}” in the text: a date format takes no “H”; its letters are d M y.");
    row("unclosed brace", "{name", "The text has a “{” without its “}”; write {{ for a brace.");
    row("brace inside a variable", "{na{me}", "The text has a “{” without its “}”; write {{ for a brace.");
    row("lone closing brace", "smile :}", "The text has a “}” without its “{”; write }} for a brace.");
    row("the first mistake", "{date:foo} {nope}",
        "“{date:foo}” in the text: a date format takes no “f”; its letters are d M y h H m s z AP.");
}

void TestTextVariables::refusal()
{
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    QString given;
    const TextTemplate parsed = TextTemplate::parse(text, english, &given);
    QCOMPARE(given, refusal);
    QVERIFY(parsed.isFixed());
    QCOMPARE(parsed.fixedText(), QString());
}

void TestTextVariables::cleaning_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("cleaned");
    QTest::newRow("plain") << QStringLiteral("Ana Ruiz") << QStringLiteral("Ana Ruiz");
    QTest::newRow("line breaks") << QStringLiteral("first\nsecond\r\nthird\u2028fourth")
                                 << QStringLiteral("first second  third fourth");
    QTest::newRow("controls") << QStringLiteral("a\tb\u0007c\u007fd\u0085e") << QStringLiteral("a b c d e");
    QTest::newRow("direction override") << QStringLiteral("abc\u202Egpj.exe") << QStringLiteral("abcgpj.exe");
    QTest::newRow("every direction control")
        << QStringLiteral("\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee\u2066f\u2067g\u2068h\u2069")
        << QStringLiteral("abcdefgh");
    QTest::newRow("Arabic kept") << QStringLiteral("صورة") << QStringLiteral("صورة");
    QTest::newRow("ends trimmed") << QStringLiteral("\n  NIKON  \u0000") << QStringLiteral("NIKON");
    QTest::newRow("200 characters kept") << QString(200, u'x') << QString(200, u'x');
    QTest::newRow("201 characters cut") << QString(201, u'x') << QString(199, u'x') + QChar(u'…');
    QTest::newRow("10000 characters cut") << QString(10000, u'y') << QString(199, u'y') + QChar(u'…');
    const QString emoji = QStringLiteral("\U0001F600");
    QTest::newRow("pair counted once")
        << QString(197, u'z') + emoji + emoji << QString(197, u'z') + emoji + emoji;
    QTest::newRow("pair not split") << QString(198, u'z') + emoji + QStringLiteral("tail")
                                    << QString(198, u'z') + emoji + QChar(u'…');
    QTest::newRow("150 emoji kept") << emoji.repeated(150) << emoji.repeated(150);
    QTest::newRow("201 emoji cut") << emoji.repeated(201) << emoji.repeated(199) + QChar(u'…');
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    QTest::newRow("joined emoji one character") << family.repeated(200) << family.repeated(200);
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("accent kept with its letter")
        << accented.repeated(201) << accented.repeated(199) + QChar(u'…');
}

void TestTextVariables::cleaning()
{
    QFETCH(QString, value);
    QFETCH(QString, cleaned);
    QCOMPARE(cleanedTextValue(value), cleaned);
    PhotoTextValues values;
    values.title = value;
    QCOMPARE(expandedWith(QStringLiteral("{title}"), values), cleaned);
}

void TestTextVariables::datesInTheProgramsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("German") << QStringLiteral("de") << QStringLiteral("14. Juli 2023, Freitag");
    QTest::newRow("French") << QStringLiteral("fr") << QStringLiteral("14. juillet 2023, vendredi");
    QTest::newRow("Brazilian") << QStringLiteral("pt_BR") << QStringLiteral("14. julho 2023, sexta-feira");
}

void TestTextVariables::datesInTheProgramsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QCOMPARE(expandedWith(QStringLiteral("{date:d. MMMM yyyy, dddd}"), sampleValues(), QLocale(language)),
        expected);
}

void TestTextVariables::valuesFromMetadata_data()
{
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, const QStringList& tags, const char* text, const char* expected) {
        QTest::newRow(name) << tags << QString::fromUtf8(text) << QString::fromUtf8(expected);
    };
    row("EXIF artist and copyright", { "-EXIF:Artist=Ana Ruiz", "-EXIF:Copyright=© 2023 Ana Ruiz" },
        "{artist} | {copyright}", "Ana Ruiz | © 2023 Ana Ruiz");
    row("EXIF before XMP and IPTC",
        { "-EXIF:Artist=exif", "-XMP-dc:Creator=xmp", "-IPTC:By-line=iptc", "-EXIF:Copyright=exif ©",
            "-XMP-dc:Rights=xmp ©", "-IPTC:CopyrightNotice=iptc ©" },
        "{artist} {copyright}", "exif exif ©");
    row("XMP only",
        { "-XMP-dc:Creator=Bea Lind", "-XMP-dc:Rights=CC BY 4.0", "-XMP-dc:Title=Harbour at dawn" },
        "{artist} | {copyright} | {title}", "Bea Lind | CC BY 4.0 | Harbour at dawn");
    row("XMP before IPTC", { "-XMP-dc:Title=xmp title", "-IPTC:ObjectName=iptc title" }, "{title}",
        "xmp title");
    row("IPTC only", { "-IPTC:By-line=Carl Moe", "-IPTC:CopyrightNotice=Agency", "-IPTC:ObjectName=Fjord" },
        "{artist} | {copyright} | {title}", "Carl Moe | Agency | Fjord");
    row("UTF-8 in EXIF", { "-EXIF:Artist=José Müller" }, "{artist}", "José Müller");
    row("time taken",
        { "-DateTimeOriginal=2023:07:14 09:30:05", "-CreateDate=2022:01:01 00:00:00",
            "-ModifyDate=2021:01:01 00:00:00" },
        "{date} {time} {date:d MMM yyyy}", "2023-07-14 09:30 14 Jul 2023");
    row("time digitized", { "-CreateDate=2022:03:04 05:06:07", "-ModifyDate=2021:01:01 00:00:00" },
        "{date} {time:HH:mm:ss}", "2022-03-04 05:06:07");
    row("time changed", { "-ModifyDate=2021:12:31 23:59:00" }, "{date}", "2021-12-31");
    row("make and model", { "-Make=FUJIFILM", "-Model=X-T4" }, "{camera}", "FUJIFILM X-T4");
    row("model that names the make", { "-Make=Canon", "-Model=Canon EOS R5" }, "{camera}", "Canon EOS R5");
    row("model alone", { "-Model=Pixel 7" }, "{camera}", "Pixel 7");
    row("exposure values",
        { "-ExposureTime=0.004", "-FNumber=8", "-ISO=200", "-FocalLength=50", "-LensModel=RF 50mm F1.8 STM" },
        "{exposure} {aperture} {iso} {focal} {lens}", "1/250 s f/8 ISO 200 50 mm RF 50mm F1.8 STM");
    row("fractional exposure values", { "-ExposureTime=2.5", "-FNumber=2.8", "-FocalLength=4.25" },
        "{exposure} {aperture} {focal}", "2.5 s f/2.8 4.3 mm");
    row("none at all", {}, "[{artist}{camera}{lens}{exposure}{aperture}{iso}{focal}{copyright}{title}]",
        "[]");
    row("none, with texts for them", {}, "{artist|unknown author} · {camera|?}", "unknown author · ?");
}

void TestTextVariables::valuesFromMetadata()
{
    QFETCH(QStringList, tags);
    QFETCH(QString, text);
    QFETCH(QString, expected);
#ifdef IMPRINTA_NO_CHILD_PROCESSES
    QTest::qSkip("this build cannot start exiftool", __FILE__, __LINE__);
    return;
#endif
    TextRunFixture fixture;
    const QString path = fixture.addPhoto(QStringLiteral("photo.jpg"), Qt::red);
    if (!tags.isEmpty())
        QCOMPARE(exiftoolProblem(tags, path), QString());
    QCOMPARE(lineOf(fixture, text, path), expected);
}

void TestTextVariables::camerasValues_data()
{
    QTest::addColumn<QStringList>("exiftoolTags");
    QTest::addColumn<QStringList>("exiv2Tags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("exiftoolTag");
    QTest::addColumn<QString>("exiftoolLine");
    // Each line is also exiftool's own value of the tag named, in the line's pattern.
    const auto row
        = [](const char* name, const QStringList& exiftoolTags, const QStringList& exiv2Tags,
              const char* text, const char* expected, const char* exiftoolTag, const char* exiftoolLine) {
              QTest::newRow(name) << exiftoolTags << exiv2Tags << QString::fromUtf8(text)
                                  << QString::fromUtf8(expected) << QString::fromUtf8(exiftoolTag)
                                  << QString::fromUtf8(exiftoolLine);
          };
    const QStringList nikon
        = { "-Make=NIKON CORPORATION", "-Model=NIKON D70", "-ExposureTime=1/250", "-FNumber=8", "-ISO=200",
              "-FocalLength=50", "-XMP-aux:Lens=100.0 mm f/2.8", "-DateTimeOriginal=2008:05:30 14:56:07" };
    row("Nikon: the maker once", nikon, {}, "{camera}", "NIKON D70", "Model", "%1");
    row("Nikon: XMP lens once", nikon, {}, "{lens}", "100.0 mm f/2.8", "XMP-aux:Lens", "%1");
    row("Nikon: exposure", nikon, {}, "{exposure}", "1/250 s", "ShutterSpeed", "%1 s");
    row("Nikon: aperture", nikon, {}, "{aperture}", "f/8", "Aperture", "f/%1");
    const QStringList canon = { "-Make=Canon", "-Model=Canon EOS 40D", "-ExposureTime=0.8", "-FNumber=11",
        "-LensModel=EF-S17-85mm f/4-5.6 IS USM", "-ISO=400", "-FocalLength=17" };
    row("Canon: the model names the maker", canon, {}, "{camera}", "Canon EOS 40D", "Model", "%1");
    row("Canon: 0.8 s", canon, {}, "{exposure}", "0.8 s", "ShutterSpeed", "%1 s");
    row("Canon: f/11", canon, {}, "{aperture}", "f/11", "Aperture", "f/%1");
    row("Canon: EXIF lens", canon, {}, "{lens}", "EF-S17-85mm f/4-5.6 IS USM", "LensModel", "%1");
    const QStringList pentax
        = { "-Make=PENTAX Corporation", "-Model=PENTAX K-5", "-ExposureTime=0.769", "-FNumber=2.8" };
    row("Pentax: the maker once", pentax, {}, "{camera}", "PENTAX K-5", "Model", "%1");
    row("Pentax: 1/1.3 s as 0.769", pentax, {}, "{exposure}", "0.8 s", "ShutterSpeed", "%1 s");
    const QStringList kodak = { "-Make=EASTMAN KODAK COMPANY", "-Model=KODAK CX7530 ZOOM DIGITAL CAMERA",
        "-ExposureTime=1/3", "-FocalLength=5.6" };
    row("Kodak: the maker once", kodak, {}, "{camera}", "KODAK CX7530 ZOOM DIGITAL CAMERA", "Model", "%1");
    row("Kodak: 1/3 s", kodak, {}, "{exposure}", "0.3 s", "ShutterSpeed", "%1 s");
    row("Kodak: focal length", kodak, {}, "{focal}", "5.6 mm", "FocalLength", "%1");
    const QStringList olympus
        = { "-Make=OLYMPUS IMAGING CORP.", "-Model=E-M1", "-ExposureTime=0.4", "-FNumber=1.2" };
    row("Olympus: the maker's short name", olympus, {}, "{camera}", "OLYMPUS E-M1", "Model", "OLYMPUS %1");
    row("Olympus: 0.4 s", olympus, {}, "{exposure}", "0.4 s", "ShutterSpeed", "%1 s");
    const QStringList sony = { "-Make=SONY", "-Model=ILCE-7SM3", "-ISO=65535", "-SensitivityType#=2",
        "-RecommendedExposureIndex=102400", "-FNumber=0.95", "-ExposureTime=1", "-LensModel=FE 50mm F0.95" };
    row("Sony: make and model", sony, {}, "{camera}", "SONY ILCE-7SM3", "Model", "SONY %1");
    row("Sony: EXIF 2.3 sensitivity", sony, {}, "{iso}", "ISO 102400", "RecommendedExposureIndex", "ISO %1");
    row("Sony: f/0.95", sony, {}, "{aperture}", "f/0.95", "Aperture", "f/%1");
    row("Sony: 1 s", sony, {}, "{exposure}", "1 s", "ShutterSpeed", "%1 s");
    const QStringList phone = { "-Make=Apple", "-Model=iPhone 12", "-ShutterSpeedValue=1/120",
        "-ApertureValue=1.6", "-DateTimeOriginal=2021:06:01 18:30:00", "-OffsetTimeOriginal=+02:00" };
    row("phone: make and model", phone, {}, "{camera}", "Apple iPhone 12", "Model", "Apple %1");
    row("phone: APEX shutter", phone, {}, "{exposure}", "1/120 s", "ShutterSpeed", "%1 s");
    row("phone: APEX aperture", phone, {}, "{aperture}", "f/1.6", "Aperture", "f/%1");
    row("APEX aperture of naught", { "-ApertureValue=1" }, {}, "{aperture}", "f/1", "ApertureValue", "f/%1");
    row("30 s", { "-ExposureTime=30" }, {}, "{exposure}", "30 s", "ShutterSpeed", "%1 s");
    row("1.5 s", { "-ExposureTime=1.5" }, {}, "{exposure}", "1.5 s", "ShutterSpeed", "%1 s");
    const QStringList xmpOnly = { "-XMP-tiff:Make=FUJIFILM", "-XMP-tiff:Model=X-T4",
        "-XMP-exif:ExposureTime=1/500", "-XMP-exif:FNumber=5.6", "-XMP-exif:ISO=640",
        "-XMP-exif:FocalLength=23", "-XMP-exifEX:LensModel=XF23mmF1.4 R",
        "-XMP-photoshop:DateCreated=2022:09:10 11:12:13+01:00", "-EXIF:ModifyDate=2024:01:01 00:00:00" };
    row("XMP only: camera", xmpOnly, {}, "{camera}", "FUJIFILM X-T4", "XMP-tiff:Model", "FUJIFILM %1");
    row("XMP only: exposure", xmpOnly, {}, "{exposure} {aperture} {focal}", "1/500 s f/5.6 23 mm",
        "XMP-exif:ExposureTime", "%1 s f/5.6 23 mm");
    row("XMP only: sensitivity", xmpOnly, {}, "{iso}", "ISO 640", "XMP-exif:ISO", "ISO %1");
    row("XMP only: lens", xmpOnly, {}, "{lens}", "XF23mmF1.4 R", "XMP-exifEX:LensModel", "%1");
    row("XMP capture date before EXIF's change", xmpOnly, {}, "{date} {time}", "2022-09-10 11:12",
        "XMP-photoshop:DateCreated", "%1");
    const QStringList iptcOnly = { "-IPTC:DateCreated=2019:08:07", "-IPTC:TimeCreated=10:11:12+02:00",
        "-EXIF:ModifyDate=2024:01:01 00:00:00" };
    row("IPTC capture date before EXIF's change", iptcOnly, {}, "{date} {time}", "2019-08-07 10:11",
        "DateTimeCreated", "%1");
    row("capture date before the digitized one",
        { "-DateTimeOriginal=2020:02:02 02:02:00", "-XMP-photoshop:DateCreated=2020:03:03 03:03:00",
            "-CreateDate=2020:04:04 04:04:00" },
        {}, "{date} {time}", "2020-02-02 02:02", "DateTimeOriginal", "%1");
    row("XMP capture date before the digitized one",
        { "-XMP-exif:DateTimeOriginal=2020:03:03 03:03:00", "-CreateDate=2020:04:04 04:04:00" }, {},
        "{date} {time}", "2020-03-03 03:03", "XMP-exif:DateTimeOriginal", "%1");
    const QStringList canonCompact
        = { "Exif.Image.Make=Canon", "Exif.Image.Model=Canon PowerShot A610", "Exif.CanonSi.ISOSpeed=160" };
    row("maker notes: Canon compact's sensitivity", {}, canonCompact, "{iso}", "ISO 100", "Canon:BaseISO",
        "ISO %1");
    const QStringList canonLens
        = { "Exif.Image.Make=Canon", "Exif.Image.Model=Canon EOS 40D", "Exif.CanonCs.LensType=1" };
    row("maker notes: Canon lens", {}, canonLens, "{lens}", "Canon EF 50mm f/1.8", "Canon:LensType", "%1");
    const QStringList pentaxNote = { "Exif.Image.Make=PENTAX Corporation", "Exif.Image.Model=PENTAX K-5",
        "Exif.Pentax.ISO=7", "Exif.Pentax.Date=7 219 2 3", "Exif.Pentax.Time=14 5 9" };
    row("maker notes: Pentax sensitivity", {}, pentaxNote, "{iso}", "ISO 125", "Pentax:ISO", "ISO %1");
    row("maker notes: Pentax date", {}, pentaxNote, "{date} {time:HH:mm:ss}", "2011-02-03 14:05:09",
        "Pentax:Time", "2011-02-03 %1");
    row("no date at all", { "-Make=Canon", "-ModifyDate=" }, {}, "{date|undated}", "undated",
        "DateTimeOriginal", "undated%1");
}

// Fixtures carry the tags of real cameras, written by exiftool; maker notes, which exiftool does
// not make where a file has none, are written by exiv2 and read back by exiftool.
void TestTextVariables::camerasValues()
{
    QFETCH(QStringList, exiftoolTags);
    QFETCH(QStringList, exiv2Tags);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, exiftoolTag);
    QFETCH(QString, exiftoolLine);
#ifdef IMPRINTA_NO_CHILD_PROCESSES
    QTest::qSkip("this build cannot start exiftool", __FILE__, __LINE__);
    return;
#endif
    TextRunFixture fixture;
    const QString path = QDir(fixture.settings.sourceFolder).filePath(QStringLiteral("photo.jpg"));
    saveFixture(noiseImage(16, 16), path);
    fixture.settings.fileNames.append(QStringLiteral("photo.jpg"));
    if (!exiftoolTags.isEmpty())
        QCOMPARE(exiftoolProblem(exiftoolTags, path), QString());
    QList<std::pair<const char*, QString>> tags;
    QList<QByteArray> keys;
    for (const QString& tag : exiv2Tags)
        keys.append(tag.section(QLatin1Char('='), 0, 0).toLatin1());
    for (int index = 0; index < exiv2Tags.size(); ++index)
        tags.append({ keys.at(index).constData(), exiv2Tags.at(index).section(QLatin1Char('='), 1) });
    if (!tags.isEmpty())
        writeExif(path, tags);
    QCOMPARE(QString(exiftoolLine).replace(QStringLiteral("%1"), exiftoolValue(exiftoolTag, path)), expected);
    QCOMPARE(lineOf(fixture, text, path), expected);
}

void TestTextVariables::exposureNumbers_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("fNumber");
    QTest::addColumn<double>("focalLength");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char* name, double seconds, double fNumber, double focal, const char* language,
                         const char* expected) {
        QTest::newRow(name) << seconds << fNumber << focal << QString::fromLatin1(language)
                            << QString::fromUtf8(expected);
    };
    row("fractions", 1.0 / 8000, 1.4, 50, "en", "1/8000 s f/1.4 50 mm");
    row("a quarter", 0.25, 2, 35, "en", "1/4 s f/2 35 mm");
    row("a third", 1.0 / 3, 2.8, 4.25, "en", "0.3 s f/2.8 4.3 mm");
    row("half", 0.5, 4, 12, "en", "0.5 s f/4 12 mm");
    row("0.6 s", 0.6, 5.6, 100, "en", "0.6 s f/5.6 100 mm");
    row("1/1.3 s", 1 / 1.3, 8, 200, "en", "0.8 s f/8 200 mm");
    row("one second", 1, 11, 600, "en", "1 s f/11 600 mm");
    row("two seconds", 2, 16, 1200, "en", "2 s f/16 1200 mm");
    row("fast lens", 30, 0.95, 50, "en", "30 s f/0.95 50 mm");
    row("German decimals", 1.5, 2.8, 4.5, "de", "1,5 s f/2,8 4,5 mm");
    row("French decimals", 0.8, 0.95, 1000, "fr", "0,8 s f/0,95 1000 mm");
    row("Brazilian decimals", 1.0 / 250, 3.5, 18, "pt_BR", "1/250 s f/3,5 18 mm");
    row("none", 0, 0, 0, "en", "  ");
}

void TestTextVariables::exposureNumbers()
{
    QFETCH(double, seconds);
    QFETCH(double, fNumber);
    QFETCH(double, focalLength);
    QFETCH(QString, language);
    QFETCH(QString, expected);
    PhotoTextValues values;
    values.exposureSeconds = seconds;
    values.fNumber = fNumber;
    values.focalLength = focalLength;
    QCOMPARE(
        expandedWith(QStringLiteral("{exposure} {aperture} {focal}"), values, QLocale(language)), expected);
}

void TestTextVariables::valuesOfOtherFormats_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("JPEG") << QStringLiteral("photo.jpg");
    QTest::newRow("HEIC") << QStringLiteral("photo.heic");
    QTest::newRow("AVIF") << QStringLiteral("photo.avif");
    QTest::newRow("WebP") << QStringLiteral("photo.webp");
    QTest::newRow("PNG") << QStringLiteral("photo.png");
    QTest::newRow("TIFF") << QStringLiteral("photo.tiff");
}

// The same tags, written by exiftool into each format, give the same line.
void TestTextVariables::valuesOfOtherFormats()
{
    QFETCH(QString, name);
#ifdef IMPRINTA_NO_CHILD_PROCESSES
    QTest::qSkip("this build cannot start exiftool", __FILE__, __LINE__);
    return;
#endif
    TextRunFixture fixture;
    const QString path = QDir(fixture.settings.sourceFolder).filePath(name);
    const QImage photo = noiseImage(64, 48);
    if (name.endsWith(QLatin1String(".heic")))
        saveHeifFixture(photo, path, HeifCodec::Hevc);
    else if (name.endsWith(QLatin1String(".avif")))
        saveHeifFixture(photo, path, HeifCodec::Av1);
    else
        saveFixture(photo, path);
    fixture.settings.fileNames.append(name);
    QCOMPARE(exiftoolProblem({ QStringLiteral("-EXIF:Artist=Ana Ruiz"), QStringLiteral("-Make=Canon"),
                                 QStringLiteral("-Model=Canon EOS R5"),
                                 QStringLiteral("-DateTimeOriginal=2023:07:14 09:30:05"),
                                 QStringLiteral("-XMP-dc:Title=Harbour") },
                 path),
        QString());
    QVERIFY(takeRunText(fixture.settings, QStringLiteral("{artist} · {camera} · {date} · {title}"), english)
                .isEmpty());
    QCOMPARE(photoTextOf(fixture.settings, 0, parseSourceMetadata(path)),
        QStringLiteral("Ana Ruiz · Canon EOS R5 · 2023-07-14 · Harbour"));
}

// The file's time is {filedate}'s alone: a photo that does not say when it was taken has no date.
void TestTextVariables::photoWithoutATimeGetsItsFilesTime()
{
    TextRunFixture fixture;
    const QString path = fixture.addPhoto(QStringLiteral("scan.png"), Qt::blue);
    const QDateTime modified(QDate(2019, 11, 5), QTime(17, 45, 0), Qt::LocalTime);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    QVERIFY(takeRunText(fixture.settings,
        QStringLiteral("{filedate} {filedate:HH:mm} [{date}{time}] {date|undated}"), english)
                .isEmpty());
    QCOMPARE(photoTextOf(fixture.settings, 0, parseSourceMetadata(path)),
        QStringLiteral("2019-11-05 17:45 [] undated"));
}

// Each photo's line, run in an order that is not the names', is the one a fixed text of the same
// words stamps: the same pixels and the same metadata carried, byte for byte.
void TestTextVariables::stampedAsTheLiteralTextInTheRunsOrder()
{
    TextRunFixture fixture;
    const QStringList names = { QStringLiteral("c.jpg"), QStringLiteral("a.jpg"), QStringLiteral("b.jpg") };
    const QStringList dates = { QStringLiteral("2021:01:02 03:04:05"), QStringLiteral("2022:06:07 08:09:10"),
        QStringLiteral("2023:11:12 13:14:15") };
    for (int index = 0; index < names.size(); ++index) {
        const QString path = fixture.addPhoto(names.at(index), QColor::fromHsv(index * 100, 200, 200));
        writeExif(
            path, { { "Exif.Photo.DateTimeOriginal", dates.at(index) }, { "Exif.Image.Artist", "Ana" } });
    }
    QVERIFY(fixture.runInto(
        QStringLiteral("variables"), QStringLiteral("{n:3}/{count} {name} {date} © {artist}")));
    const QStringList expected = { QStringLiteral("001/3 c 2021-01-02 © Ana"),
        QStringLiteral("002/3 a 2022-06-07 © Ana"), QStringLiteral("003/3 b 2023-11-12 © Ana") };
    for (int index = 0; index < names.size(); ++index) {
        const QString folder = QStringLiteral("literal%1").arg(index);
        QVERIFY(fixture.runInto(folder, expected.at(index)));
        const QString output = QFileInfo(names.at(index)).completeBaseName() + QStringLiteral(".jpeg");
        const QByteArray stamped = fixture.output(QStringLiteral("variables"), output);
        QVERIFY(!stamped.isEmpty());
        QVERIFY2(stamped == fixture.output(folder, output), qPrintable(expected.at(index)));
        // The line is really there: another photo's line gives other bytes.
        const QString otherFolder = QStringLiteral("literal%1").arg((index + 1) % names.size());
        if (QDir(fixture.root.filePath(otherFolder)).exists())
            QVERIFY(stamped != fixture.output(otherFolder, output));
    }
}

void TestTextVariables::hostileValuesAreStampedCleaned()
{
    TextRunFixture fixture;
    const QString path = fixture.addPhoto(QStringLiteral("hostile.jpg"), Qt::darkGreen);
    const QString hostile = QStringLiteral("line\nbreak \u202Eevil {file} ") + QString(10000, u'x');
    writeExif(path, { { "Exif.Image.Artist", hostile } });
    QVERIFY(fixture.runInto(QStringLiteral("variables"), QStringLiteral("{artist}")));
    const QString cleaned = QStringLiteral("line break evil {file} ") + QString(199 - 23, u'x') + QChar(u'…');
    QCOMPARE(cleanedTextValue(hostile), cleaned);
    QString literal = cleaned;
    literal.replace(QLatin1Char('{'), QLatin1String("{{")).replace(QLatin1Char('}'), QLatin1String("}}"));
    QVERIFY(fixture.runInto(QStringLiteral("literal"), literal));
    const QByteArray stamped = fixture.output(QStringLiteral("variables"), QStringLiteral("hostile.jpeg"));
    QVERIFY(!stamped.isEmpty());
    QVERIFY(stamped == fixture.output(QStringLiteral("literal"), QStringLiteral("hostile.jpeg")));
}

// Photos whose XMP the workers read for the line and carry into the result, at once on 8 threads:
// the same bytes as on one, each with its source's prefixes, and a packet that repeats a property
// carried with each once.
void TestTextVariables::xmpAlikeOnEveryThread()
{
    TextRunFixture fixture;
    fixture.settings.watermark.size = { MarkSizeMode::PercentOfWidth, 30 };
    QStringList outputs;
    for (int index = 0; index < 16; ++index) {
        const QString name = QStringLiteral("p%1.jpg").arg(index, 2, 10, QLatin1Char('0'));
        const QString path = fixture.addPhoto(name, QColor::fromHsv(index * 20, 200, 200));
        const QByteArray title = "title " + QByteArray::number(index);
        QByteArray packet = xmpPacketWith(index % 2 == 0 ? "xap" : "xmp", title);
        if (index == 15)
            packet.replace("<studio:Job>harbour</studio:Job>",
                "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>first title</rdf:li></rdf:Alt></dc:title>"
                "<studio:Job>harbour</studio:Job>");
        writeXmpPacket(path, packet);
        outputs.append(QFileInfo(name).completeBaseName() + QStringLiteral(".jpeg"));
    }
    QVERIFY(fixture.runInto(QStringLiteral("one"), QStringLiteral("{title}"), 1));
    for (int run = 0; run < 4; ++run) {
        const QString folder = QStringLiteral("eight%1").arg(run);
        QVERIFY(fixture.runInto(folder, QStringLiteral("{title}"), 8));
        for (const QString& output : outputs)
            QVERIFY2(fixture.output(folder, output) == fixture.output(QStringLiteral("one"), output),
                qPrintable(folder + QLatin1Char('/') + output));
    }
    for (int index = 0; index < outputs.size(); ++index) {
        const QByteArray packet = xmpPacketOf(fixture.output(QStringLiteral("one"), outputs.at(index)));
        const QByteArray prefix = index % 2 == 0 ? "xap" : "xmp";
        QVERIFY2(
            packet.contains("xmlns:" + prefix + "=\"http://ns.adobe.com/xap/1.0/\""), packet.constData());
        QVERIFY2(packet.contains("studio:Job=\"harbour\""), packet.constData());
        QVERIFY2(packet.contains("title " + QByteArray::number(index)), packet.constData());
        QCOMPARE(packet.contains("first title"), false);
    }
}

QTEST_MAIN(TestTextVariables)
#include "tst_textvariables.moc"

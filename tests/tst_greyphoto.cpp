// A grey photo takes a mark in colour as an RGB photo of the same grey takes it, through the run,
// the preview and imprinta-cli; with a grey mark it stays grey.

#include "batchrun.h"
#include "fixtures.h"
#include "imagefiles.h"
#include "photopreview.h"
#include "runsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int photoWidth = 480;
constexpr int photoHeight = 270;

// A horizontal ramp of greys around mid-grey, so that a mark blends over more than one value.
QImage greyRamp(QImage::Format format, const QSize& size = QSize(photoWidth, photoHeight))
{
    QImage image(size, QImage::Format_Grayscale16);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = quint16((96 + 64 * x / image.width()) * 257 + x % 7);
    }
    return image.convertToFormat(format);
}

QImage redLogo()
{
    QImage logo = filledImage(200, 100, QColor(255, 0, 0), QImage::Format_ARGB32);
    logo.setPixel(0, 0, qRgba(0, 0, 0, 0));
    return logo;
}

QImage greenLogo() { return filledImage(200, 100, QColor(0, 200, 0, 160), QImage::Format_ARGB32); }

// Grey, with transparent pixels that keep a colour the painter never shows.
QImage greyLogo()
{
    QImage logo = filledImage(200, 100, QColor(60, 60, 60, 200), QImage::Format_ARGB32);
    for (int x = 0; x < 20; ++x)
        logo.setPixel(x, 0, qRgba(255, 0, 0, 0));
    return logo;
}

struct Source {
    const char* suffix;
    QImage::Format greyFormat;
    QImage::Format colourFormat;
    // JPEG sources decode to nearly the same values, grey or colour.
    int tolerance;
};

const Source jpegSource { ".jpg", QImage::Format_Grayscale8, QImage::Format_RGB32, 2 };
const Source png8Source { ".png", QImage::Format_Grayscale8, QImage::Format_RGB32, 0 };
const Source png16Source { ".png", QImage::Format_Grayscale16, QImage::Format_RGBX64, 0 };
const Source tiff8Source { ".tiff", QImage::Format_Grayscale8, QImage::Format_RGB32, 0 };
const Source tiff16Source { ".tiff", QImage::Format_Grayscale16, QImage::Format_RGBX64, 0 };
const Source pgmSource { ".pgm", QImage::Format_Grayscale8, QImage::Format_RGB32, 0 };

enum class Mark { RedLogo, GreenLogo, GreyLogo, RedText, BlackText };

bool hasColour(Mark mark) { return mark != Mark::GreyLogo && mark != Mark::BlackText; }

// A grey photo and its twin of the same grey in colour, under names that differ only in that,
// with the mark and its settings.
class GreyFixture {
public:
    GreyFixture(const Source& source, Mark mark, const QString& extension, const QSize& size)
    {
        QDir root(folder.path());
        root.mkdir(QStringLiteral("in"));
        settings.sourceFolder = root.filePath(QStringLiteral("in"));
        settings.destinationFolder = root.filePath(QStringLiteral("out"));
        root.mkdir(QStringLiteral("out"));
        const QString colourSuffix = QString::fromLatin1(source.suffix) == QLatin1String(".pgm")
            ? QStringLiteral(".ppm")
            : QString::fromLatin1(source.suffix);
        greyName = QStringLiteral("grey") + QString::fromLatin1(source.suffix);
        colourName = QStringLiteral("colour") + colourSuffix;
        const QImage grey = greyRamp(source.greyFormat, size);
        saveFixture(grey, photoPath(greyName));
        saveFixture(grey.convertToFormat(source.colourFormat), photoPath(colourName));
        settings.fileNames = QStringList { colourName, greyName };
        settings.extension = extension;
        settings.quality = 90;
        settings.keepsMetadata = false;
        settings.watermark.anchor = Anchor::Center;
        settings.watermark.opacityPercent = 70;
        logoPath = root.filePath(QStringLiteral("logo.png"));
        if (mark == Mark::RedText || mark == Mark::BlackText) {
            settings.watermark.usesText = true;
            settings.watermark.text = QStringLiteral("Imprinta");
            settings.watermark.font = QFont(QStringLiteral("Liberation Sans"));
            settings.watermark.font.setPixelSize(60);
            settings.watermark.color = mark == Mark::RedText ? QColor(220, 0, 0) : QColor(Qt::black);
            logoPath.clear();
            return;
        }
        settings.watermark.logo = mark == Mark::RedLogo ? redLogo()
            : mark == Mark::GreenLogo                   ? greenLogo()
                                                        : greyLogo();
        saveFixture(settings.watermark.logo, logoPath);
    }

    QString photoPath(const QString& name) const { return QDir(settings.sourceFolder).filePath(name); }

    QString outputPath(const QString& name) const
    {
        return QDir(settings.destinationFolder)
            .filePath(QFileInfo(name).completeBaseName() + settings.extension);
    }

    QTemporaryDir folder;
    RunSettings settings;
    QString greyName;
    QString colourName;
    QString logoPath;
};

void runToItsEnd(const RunSettings& settings)
{
    BatchRun batch(settings, 2);
    QSignalSpy finished(&batch, &BatchRun::finished);
    batch.start();
    if (finished.isEmpty())
        QVERIFY(finished.wait(60000));
}

QImage previewed(const GreyFixture& fixture, int photoIndex)
{
    PreviewRequest request;
    request.form.settings = fixture.settings;
    request.form.settings.watermark.logo = QImage();
    request.form.logoPath = fixture.logoPath;
    request.photoIndex = photoIndex;
    request.wantsFullSize = true;
    const PreviewResult result = PhotoPreviewer().render(request, 1);
    return result.full;
}

bool isGreyImage(const QImage& image)
{
    return image.format() == QImage::Format_Grayscale8 || image.format() == QImage::Format_Grayscale16;
}

// Fails the calling test unless the two agree on every pixel within the tolerance, at 16 bits a
// channel when both have them.
void verifySamePixels(const QImage& actual, const QImage& expected, int tolerance)
{
    QVERIFY(!actual.isNull() && !expected.isNull());
    QCOMPARE(actual.size(), expected.size());
    const QImage one = actual.convertToFormat(QImage::Format_RGBX64);
    const QImage other = expected.convertToFormat(QImage::Format_RGBX64);
    const int tolerance16 = tolerance * 257;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgba64 a = one.pixelColor(x, y).rgba64();
            const QRgba64 b = other.pixelColor(x, y).rgba64();
            if (qAbs(a.red() - b.red()) > tolerance16 || qAbs(a.green() - b.green()) > tolerance16
                || qAbs(a.blue() - b.blue()) > tolerance16) {
                QFAIL(qPrintable(QStringLiteral("at %1,%2: %3 %4 %5, expected %6 %7 %8")
                                     .arg(x)
                                     .arg(y)
                                     .arg(a.red() >> 8)
                                     .arg(a.green() >> 8)
                                     .arg(a.blue() >> 8)
                                     .arg(b.red() >> 8)
                                     .arg(b.green() >> 8)
                                     .arg(b.blue() >> 8)));
            }
        }
    }
}

// The mark at the photo's centre has its colour: red or green above the others.
void verifyColouredCentre(const QImage& image)
{
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2 + 2);
    QVERIFY2(centre.red() != centre.green() || centre.green() != centre.blue(),
        qPrintable(QStringLiteral("grey %1 at the centre").arg(centre.red())));
}

} // namespace

Q_DECLARE_METATYPE(Source)
Q_DECLARE_METATYPE(Mark)

class TestGreyPhoto : public QObject {
    Q_OBJECT

private slots:
    void runStampsGreyAsColour_data();
    void runStampsGreyAsColour();
    void everyOutputFormatKeepsTheColour_data();
    void everyOutputFormatKeepsTheColour();
    void reducedDecodeStampsInColour();
    void previewShowsTheColour_data();
    void previewShowsTheColour();
    void programStampsGreyAsColour();
};

void TestGreyPhoto::runStampsGreyAsColour_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<Mark>("mark");
    QTest::addColumn<QString>("extension");
    QTest::newRow("grey JPEG, red logo") << jpegSource << Mark::RedLogo << ".png";
    QTest::newRow("grey JPEG, red logo, into JPEG") << jpegSource << Mark::RedLogo << ".jpg";
    QTest::newRow("grey JPEG, green logo") << jpegSource << Mark::GreenLogo << ".png";
    QTest::newRow("grey JPEG, red text") << jpegSource << Mark::RedText << ".png";
    QTest::newRow("grey PNG, red logo") << png8Source << Mark::RedLogo << ".png";
    QTest::newRow("grey PNG, green logo") << png8Source << Mark::GreenLogo << ".png";
    QTest::newRow("grey PNG, red text") << png8Source << Mark::RedText << ".png";
    QTest::newRow("16-bit grey PNG, red logo") << png16Source << Mark::RedLogo << ".png";
    QTest::newRow("16-bit grey PNG, green logo") << png16Source << Mark::GreenLogo << ".png";
    QTest::newRow("16-bit grey PNG, red text") << png16Source << Mark::RedText << ".png";
    QTest::newRow("grey TIFF, red logo") << tiff8Source << Mark::RedLogo << ".tiff";
    QTest::newRow("grey TIFF, red text") << tiff8Source << Mark::RedText << ".tiff";
    QTest::newRow("16-bit grey TIFF, green logo") << tiff16Source << Mark::GreenLogo << ".tiff";
    QTest::newRow("PGM, red logo") << pgmSource << Mark::RedLogo << ".png";
    QTest::newRow("PGM, red text") << pgmSource << Mark::RedText << ".png";
    QTest::newRow("grey JPEG, grey logo") << jpegSource << Mark::GreyLogo << ".jpg";
    QTest::newRow("grey PNG, grey logo") << png8Source << Mark::GreyLogo << ".png";
    QTest::newRow("grey PNG, black text") << png8Source << Mark::BlackText << ".png";
    QTest::newRow("16-bit grey PNG, grey logo") << png16Source << Mark::GreyLogo << ".png";
    QTest::newRow("grey TIFF, grey logo") << tiff8Source << Mark::GreyLogo << ".tiff";
}

// A coloured mark makes the grey photo's result the colour twin's, at the twin's depth; a grey mark
// leaves a grey file of the photo's depth.
void TestGreyPhoto::runStampsGreyAsColour()
{
    QFETCH(Source, source);
    QFETCH(Mark, mark);
    QFETCH(QString, extension);
    GreyFixture fixture(source, mark, extension, QSize(photoWidth, photoHeight));
    runToItsEnd(fixture.settings);

    const QImage grey(fixture.outputPath(fixture.greyName));
    const QImage colour(fixture.outputPath(fixture.colourName));
    QVERIFY(!grey.isNull());
    const bool isJpeg = extension == QLatin1String(".jpg");
    if (!hasColour(mark)) {
        QVERIFY2(isGreyImage(grey), qPrintable(QString::number(int(grey.format()))));
        QCOMPARE(grey.depth(), QImage(fixture.photoPath(fixture.greyName)).depth());
        return;
    }
    QVERIFY2(!isGreyImage(grey), "a grey file");
    if (source.greyFormat == QImage::Format_Grayscale16)
        QCOMPARE(grey.format(), colour.format());
    verifyColouredCentre(grey);
    verifySamePixels(grey, colour, isJpeg ? 2 : source.tolerance);
}

void TestGreyPhoto::everyOutputFormatKeepsTheColour_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("extension");
    const QStringList extensions = { ".bmp", ".jpg", ".png", ".ppm", ".tiff", ".xpm", ".webp", ".avif" };
    for (const QString& extension : extensions) {
        QTest::newRow(qPrintable("8-bit into " + extension)) << png8Source << extension;
        QTest::newRow(qPrintable("16-bit into " + extension)) << png16Source << extension;
    }
}

// Each format the run writes carries the colour of the grey photo's mark as it does the twin's.
void TestGreyPhoto::everyOutputFormatKeepsTheColour()
{
    QFETCH(Source, source);
    QFETCH(QString, extension);
    GreyFixture fixture(source, Mark::RedLogo, extension, QSize(photoWidth, photoHeight));
    runToItsEnd(fixture.settings);

    // Read as the run reads its sources, which Qt alone does not for AVIF.
    const QImage grey = readImage(fixture.outputPath(fixture.greyName));
    const QImage colour = readImage(fixture.outputPath(fixture.colourName));
    QVERIFY(!grey.isNull());
    verifyColouredCentre(grey);
    const bool isLossy = extension == QLatin1String(".jpg") || extension == QLatin1String(".webp")
        || extension == QLatin1String(".avif");
    const QPoint centre(photoWidth / 2, photoHeight / 2);
    QVERIFY(isCloseColor(grey.pixel(centre), colour.pixel(centre), isLossy ? 6 : 0));
}

// A grey JPEG decoded at a quarter of its size takes the logo scaled and reduced by the run's
// shared logos, in colour, as its twin does.
void TestGreyPhoto::reducedDecodeStampsInColour()
{
    GreyFixture fixture(jpegSource, Mark::RedLogo, QStringLiteral(".png"), QSize(1920, 1080));
    fixture.settings.resize = ResizeSettings { true, true, 480, -1 };
    fixture.settings.watermark.size = MarkSize { MarkSizeMode::PercentOfWidth, 25 };
    runToItsEnd(fixture.settings);

    const QImage grey(fixture.outputPath(fixture.greyName));
    QCOMPARE(grey.size(), QSize(480, 270));
    QVERIFY(!isGreyImage(grey));
    verifyColouredCentre(grey);
    verifySamePixels(grey, QImage(fixture.outputPath(fixture.colourName)), 2);
}

void TestGreyPhoto::previewShowsTheColour_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<Mark>("mark");
    QTest::newRow("grey JPEG, red logo") << jpegSource << Mark::RedLogo;
    QTest::newRow("16-bit grey PNG, green logo") << png16Source << Mark::GreenLogo;
    QTest::newRow("grey PNG, red text") << png8Source << Mark::RedText;
}

// The preview shows the grey photo's mark as the run writes it: in the twin's colours.
void TestGreyPhoto::previewShowsTheColour()
{
    QFETCH(Source, source);
    QFETCH(Mark, mark);
    GreyFixture fixture(source, mark, QStringLiteral(".png"), QSize(photoWidth, photoHeight));
    const QImage grey = previewed(fixture, 1);
    verifyColouredCentre(grey);
    verifySamePixels(grey, previewed(fixture, 0), source.tolerance);
}

// imprinta-cli writes the grey photo's red mark as the colour twin's.
void TestGreyPhoto::programStampsGreyAsColour()
{
    GreyFixture fixture(jpegSource, Mark::RedLogo, QStringLiteral(".png"), QSize(photoWidth, photoHeight));
    QProcess process;
    process.start(QStringLiteral(IMPRINTA_CLI),
        { "-s", fixture.settings.sourceFolder, "-d", fixture.settings.destinationFolder, "--logo",
            fixture.logoPath, "--position", "center", "--opacity", "70", "--format", "png", "--no-metadata",
            "--quiet" });
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);

    const QImage grey(fixture.outputPath(fixture.greyName));
    QVERIFY(!isGreyImage(grey));
    verifyColouredCentre(grey);
    verifySamePixels(grey, QImage(fixture.outputPath(fixture.colourName)), jpegSource.tolerance);
}

QTEST_MAIN(TestGreyPhoto)
#include "tst_greyphoto.moc"

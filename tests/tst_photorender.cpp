#include "allocationlimit.h"
#include "batchrun.h"
#include "decodebuffer.h"
#include "fixtures.h"
#include "imagefiles.h"
#include "lanczosresampler.h"
#include "memorybudget.h"
#include "photojob.h"
#include "photorender.h"
#include "runsettings.h"

#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace {

// Smooth light, edges and grain, as in a photograph: what a reduced decode must keep alike.
QImage photoLike(int width, int height, int dotsPerInch)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Seeded from the size, so a photo of the same size gets the same grain in every run and a
    // failure can be repeated.
    QRandomGenerator random(quint32(width * 31 + height));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Runs from -6 to 6. One value goes to all three channels, so it makes the pixel
            // lighter or darker.
            const int grain = int(random.bounded(13)) - 6;
            line[x] = qRgb(qBound(0, 40 + 180 * x / width + grain, 255),
                qBound(0, 60 + 150 * y / height + grain, 255), qBound(0, 200 - 120 * x / width + grain, 255));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 200, 60));
    painter.drawEllipse(QPointF(width * 0.3, height * 0.4), width * 0.12, height * 0.15);
    painter.setBrush(QColor(30, 50, 40));
    painter.drawRect(QRectF(width * 0.55, height * 0.2, width * 0.25, height * 0.5));
    painter.end();
    // QImage keeps its resolution in whole dots a metre, and an inch is 0.0254 m: 72 dots an inch
    // become 2835, 300 become 11811.
    const int dotsPerMeter = qRound(dotsPerInch / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

// A logo with an edge inside, half transparent at its border. One image for every test, so that
// photos of several sizes and anchors share the logos reduced for their places.
QImage logoImage()
{
    static const QImage logo = [] {
        QImage image(300, 120, QImage::Format_ARGB32);
        image.fill(QColor(250, 20, 200, 128));
        // The painter is a temporary that ends with this statement, so nothing paints on the image
        // any more when it is returned. The fill leaves a border 20 pixels wide at alpha 128.
        QPainter(&image).fillRect(20, 20, 260, 80, QColor(20, 250, 250));
        return image;
    }();
    return logo;
}

// Where the mark changed the photo by more than half of what it changes at most.
QRect markBox(const QImage& marked, const QImage& unmarked)
{
    // Null at first, and still null, with width and height 0, if no pixel changed enough. Both
    // images must have the same size, as the loops follow marked alone.
    QRect box;
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            const QRgb one = marked.pixel(x, y);
            const QRgb other = unmarked.pixel(x, y);
            // The channel that changed most decides: from (90, 140, 200) to (90, 140, 250) is 50
            // and counts, to (90, 180, 200) is 40 and does not.
            const int difference = qMax(qAbs(qRed(one) - qRed(other)),
                qMax(qAbs(qGreen(one) - qGreen(other)), qAbs(qBlue(one) - qBlue(other))));
            if (difference > 48)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool isWithinPixel(const QRect& one, const QRect& other)
{
    // Comparing the four edges bounds the size as well as the place. Two null boxes pass too, so
    // the caller first makes sure that a mark was found.
    return qAbs(one.left() - other.left()) <= 1 && qAbs(one.top() - other.top()) <= 1
        && qAbs(one.right() - other.right()) <= 1 && qAbs(one.bottom() - other.bottom()) <= 1;
}

QString describe(const QRect& box)
{
    return QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
}

// The photo as the run finishes it, decoded at its own size as before, or reduced when the run
// would reduce it.
QImage finished(const RunSettings& settings, const QString& path, bool reduces, int* denominator = nullptr)
{
    QImageReader reader(path);
    DecodeBuffer buffer;
    PhotoPlan plan = photoPlanOf(reader, settings, "jpg");
    if (!reduces)
        plan.decodeReduction = 1;
    if (denominator)
        *denominator = plan.decodeReduction;
    QImage image = readPhoto(settings, reader, buffer, plan);
    if (finishPhoto(settings, image, plan) != PhotoResult::Saved)
        return QImage();
    return image;
}

struct PhotoCase {
    // Labels the row and names the file, so it must be unique: a second case with the same name
    // would overwrite the first one's photo.
    const char* name;
    // The size before the orientation tag is applied, while resize is meant for the upright photo.
    QSize storedSize;
    quint16 orientation;
    // Qt turns a font's points into pixels by the resolution of the image painted on: 40 points
    // are 40 pixels at 72 dots an inch and about 167 at 300.
    int dotsPerInch;
    ResizeSettings resize;
    int denominator;
};

// A CMYK JPEG as Photoshop writes them, with inverted ink, which Qt's reader turns back into these
// colours and the run's own decoder leaves to it.
QByteArray cmykJpegOf(const QImage& image)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so the calls below need no
    // checks.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Given a null pointer and size 0, jpeg_mem_dest has the library allocate the buffer and let
    // it grow. The two variables hold the finished JPEG only after jpeg_finish_compress, and the
    // buffer is then the caller's to free.
    unsigned char* bytes = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &bytes, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 4;
    // Set before jpeg_set_defaults, which chooses the colour space of the file by it.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(image.width()) * 4);
    // jpeg_write_scanlines moves next_scanline on, which is what ends this loop.
    while (info.next_scanline < info.image_height) {
        const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < image.width(); ++x) {
            row[size_t(x) * 4] = JSAMPLE(qRed(pixels[x]));
            row[size_t(x) * 4 + 1] = JSAMPLE(qGreen(pixels[x]));
            row[size_t(x) * 4 + 2] = JSAMPLE(qBlue(pixels[x]));
            // In inverted ink 255 means none. With no black, red, green and blue can stand as they
            // are for cyan, magenta and yellow: (90, 140, 200) is stored as 90, 140, 200, 255.
            row[size_t(x) * 4 + 3] = 255;
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copies the bytes, so the library's buffer can be freed on the next line.
    const QByteArray jpeg(reinterpret_cast<const char*>(bytes), qsizetype(size));
    std::free(bytes);
    return jpeg;
}

// Lowers Qt's allocation limit for as long as it lives.
class AllocationLimit {
public:
    // The limit holds for the whole process. The old one is kept before the new one is set, and
    // the destructor puts it back even when a failed QVERIFY leaves the test early.
    explicit AllocationLimit(int megabytes)
        : previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(previous); }
    // A copy would put the old limit back as soon as it died, while the first object still needs
    // the lower one.
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int previous;
};

const PhotoCase photoCases[] = {
    { "half", QSize(2400, 1600), 1, 72, { true, true, 600, -1 }, 2 },
    { "quarter", QSize(3000, 2000), 1, 150, { true, true, 350, -1 }, 4 },
    { "eighth", QSize(4000, 2600), 1, 300, { true, true, 240, 240 }, 8 },
    { "half, odd sizes", QSize(2573, 1717), 1, 96, { true, true, 640, -1 }, 2 },
    { "half, turned", QSize(2000, 1300), 6, 72, { true, true, -1, 500 }, 2 },
    { "half, exact size", QSize(2400, 1600), 1, 72, { true, false, 600, 400 }, 2 },
    // Every way the tag turns a photo: turned half round, mirrored and turned, turned back.
    { "half, turned round", QSize(1400, 1000), 3, 72, { true, true, 350, -1 }, 2 },
    { "half, mirrored and turned", QSize(1400, 1000), 5, 72, { true, true, 250, -1 }, 2 },
    { "half, turned back", QSize(1400, 1000), 8, 72, { true, true, 250, -1 }, 2 },
};

// The image's pixels at 16 bits a channel, premultiplied, by hand where Qt 6.4 would multiply a
// 16-bit image's alpha by itself as well.
QImage premultiplied64(const QImage& image)
{
    if (image.format() != QImage::Format_RGBA64)
        return image.convertToFormat(QImage::Format_RGBA64_Premultiplied);
    QImage premultiplied(image.size(), QImage::Format_RGBA64_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            reinterpret_cast<QRgba64*>(premultiplied.scanLine(y))[x]
                = reinterpret_cast<const QRgba64*>(image.constScanLine(y))[x].premultiplied();
        }
    }
    return premultiplied;
}

// The PSNR of two images' channels at 16 bits, against a peak of 65535: 8-bit pixels, or 16-bit ones
// rounded to 8 bits, stay below 60 dB from a 16-bit reference.
double psnr16Of(const QImage& image, const QImage& reference, bool withAlpha)
{
    if (image.size() != reference.size() || image.isNull())
        return 0;
    const QImage left = premultiplied64(image);
    const QImage right = premultiplied64(reference);
    double squaredErrors = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* leftRow = reinterpret_cast<const QRgba64*>(left.constScanLine(y));
        const auto* rightRow = reinterpret_cast<const QRgba64*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const double channels[] = { double(leftRow[x].red()) - rightRow[x].red(),
                double(leftRow[x].green()) - rightRow[x].green(),
                double(leftRow[x].blue()) - rightRow[x].blue(),
                double(leftRow[x].alpha()) - rightRow[x].alpha() };
            for (int channel = 0; channel < (withAlpha ? 4 : 3); ++channel)
                squaredErrors += channels[channel] * channels[channel];
        }
    }
    const double meanSquaredError = squaredErrors / ((withAlpha ? 4.0 : 3.0) * left.width() * left.height());
    return meanSquaredError == 0 ? 200 : 10 * std::log10(65535.0 * 65535.0 / meanSquaredError);
}

} // namespace

Q_DECLARE_METATYPE(ResizeSettings)
Q_DECLARE_METATYPE(MarkSizeMode)

class TestPhotoRender : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void reducedLooksAsFull_data();
    void reducedLooksAsFull();
    void othersAreNotReduced_data();
    void othersAreNotReduced();
    void runWritesTheReducedResult();
    void runOfMixedReductionsStampsEachAsAlone_data();
    void runOfMixedReductionsStampsEachAsAlone();
    void leftToQtIsReadReducedToo_data();
    void leftToQtIsReadReducedToo();
    void resizedAsLanczosOfTheWholePhoto_data();
    void resizedAsLanczosOfTheWholePhoto();
    void formatsResizeAsImageMagicksLanczos_data();
    void formatsResizeAsImageMagicksLanczos();

private:
    QString pathOf(const char* name) const { return folder.filePath(QString::fromUtf8(name) + ".jpg"); }

    QTemporaryDir folder;
};

void TestPhotoRender::initTestCase()
{
    raiseImageAllocationLimit();
    QVERIFY(folder.isValid());
    for (const PhotoCase& photo : photoCases) {
        const QImage stored
            = photoLike(photo.storedSize.width(), photo.storedSize.height(), photo.dotsPerInch);
        QFile file(pathOf(photo.name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray jpeg = jpegWrittenByQt(stored, 90);
        // Photos with orientation 1 carry no added tag, so the plain JPEG is covered as well. The
        // file is closed at the end of each pass, which puts its bytes on disk before a test reads
        // them.
        QVERIFY(file.write(photo.orientation == 1 ? jpeg : withExifOrientation(jpeg, photo.orientation)) > 0);
    }
}

void TestPhotoRender::reducedLooksAsFull_data()
{
    QTest::addColumn<int>("photo");
    QTest::addColumn<bool>("usesText");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<bool>("isRelative");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<double>("leastPsnr");
    static const char* const anchors[] = { "upper left", "upper center", "upper right", "center left",
        "center", "center right", "lower left", "lower center", "lower right" };
    for (int photo = 0; photo < int(std::size(photoCases)); ++photo) {
        for (const bool usesText : { false, true }) {
            for (int anchor = 0; anchor < 9; ++anchor) {
                QTest::addRow(
                    "%s, %s, %s", photoCases[photo].name, usesText ? "text" : "logo", anchors[anchor])
                    << photo << usesText << anchor << false << 0 << false << 40.0;
            }
            // A share of the photo and a margin, sized and placed for the photo at its own size.
            for (const int anchor : { 0, 8 }) {
                QTest::addRow("%s, %s at a share, margin, %s", photoCases[photo].name,
                    usesText ? "text" : "logo", anchors[anchor])
                    << photo << usesText << anchor << true << 0 << false << 40.0;
            }
            // Turned, and repeated across the photo, each copy reduced from its own place. Each copy
            // differs from the whole decode as much as a single mark does, and a few dozen of them
            // cover the photo, so their sum over it is some 4 dB more.
            QTest::addRow("%s, %s turned", photoCases[photo].name, usesText ? "text" : "logo")
                << photo << usesText << int(Anchor::LowerRight) << true << 30 << false << 40.0;
            QTest::addRow("%s, %s repeated and turned", photoCases[photo].name, usesText ? "text" : "logo")
                << photo << usesText << int(Anchor::Center) << false << -45 << true << 36.0;
        }
    }
}

// Drawn on the reduced photo, the mark is reduced as much, so the result looks as it did when the
// photo was decoded at its own size, stamped, then scaled.
void TestPhotoRender::reducedLooksAsFull()
{
    QFETCH(int, photo);
    QFETCH(bool, usesText);
    QFETCH(int, anchor);
    QFETCH(bool, isRelative);
    QFETCH(int, degrees);
    QFETCH(bool, tiles);
    QFETCH(double, leastPsnr);
    const PhotoCase& photoCase = photoCases[photo];
    RunSettings settings;
    settings.watermark.angleDegrees = degrees;
    settings.watermark.tiles = tiles;
    settings.resize = photoCase.resize;
    settings.watermark.anchor = Anchor(anchor);
    if (isRelative) {
        settings.watermark.size = { MarkSizeMode::PercentOfShorterSide, 30 };
        settings.watermark.marginPercent = 4;
    }
    settings.watermark.opacityPercent = 100;
    settings.watermark.usesText = usesText;
    settings.watermark.logo = logoImage();
    settings.watermark.text = QStringLiteral("© Imprinta 2024");
    TextStyle style;
    style.baseFont = QFont(QStringLiteral("Liberation Sans"));
    style.bold = true;
    style.pointSize = QStringLiteral("40");
    settings.watermark.font = textWatermarkFont(style);
    settings.watermark.color = QColor(250, 250, 250);
    RunSettings unmarked = settings;
    unmarked.watermark.opacityPercent = 0;
    const QString path = pathOf(photoCase.name);

    int denominator = 0;
    const QImage reduced = finished(settings, path, true, &denominator);
    const QImage full = finished(settings, path, false);
    QCOMPARE(denominator, photoCase.denominator);
    QVERIFY(!full.isNull());
    QCOMPARE(reduced.size(), full.size());
    QCOMPARE(reduced.format(), full.format());
    QCOMPARE(reduced.dotsPerMeterX(), full.dotsPerMeterX());
    QCOMPARE(reduced.dotsPerMeterY(), full.dotsPerMeterY());
    const QRect reducedBox = markBox(reduced, finished(unmarked, path, true));
    const QRect fullBox = markBox(full, finished(unmarked, path, false));
    QVERIFY(fullBox.width() > 10 && fullBox.height() > 5);
    QVERIFY2(isWithinPixel(reducedBox, fullBox),
        qPrintable(QStringLiteral("%1 against %2").arg(describe(reducedBox), describe(fullBox))));
    const double psnr = psnrOf(reduced, full);
    QVERIFY2(psnr >= leastPsnr, qPrintable(QString::number(psnr)));
}

void TestPhotoRender::othersAreNotReduced_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<ResizeSettings>("resize");
    QTest::newRow("PNG, a quarter") << ".png" << ResizeSettings { true, true, 600, -1 };
    QTest::newRow("JPEG, not resized") << ".jpg" << ResizeSettings { false, true, 600, -1 };
    QTest::newRow("JPEG, a little less than half") << ".jpg" << ResizeSettings { true, true, 1201, -1 };
    QTest::newRow("JPEG, half but short of the margin") << ".jpg" << ResizeSettings { true, true, 1000, -1 };
    QTest::newRow("JPEG, half in one direction only") << ".jpg" << ResizeSettings { true, false, 1200, 900 };
    QTest::newRow("JPEG, resize lacking a size") << ".jpg" << ResizeSettings { true, false, 600, -1 };
}

// Other sources, and photos not scaled down by half with the margin, take the way they took before, to the
// byte.
void TestPhotoRender::othersAreNotReduced()
{
    QFETCH(QString, suffix);
    QFETCH(ResizeSettings, resize);
    const QString path = folder.filePath(QStringLiteral("other") + suffix);
    saveFixture(photoLike(2400, 1600, 72), path);
    RunSettings settings;
    settings.resize = resize;
    settings.watermark.logo = logoImage();
    settings.watermark.anchor = Anchor::LowerRight;
    settings.watermark.opacityPercent = 50;

    int denominator = 0;
    const QImage image = finished(settings, path, true, &denominator);
    QCOMPARE(denominator, 1);
    // Compares pixel by pixel with no tolerance, since both calls should take the very same way.
    QCOMPARE(image, finished(settings, path, false));
}

// The run writes the photo as the reduced way finishes it.
void TestPhotoRender::runWritesTheReducedResult()
{
    const PhotoCase& photoCase = photoCases[1];
    RunSettings settings;
    settings.sourceFolder = folder.path();
    settings.destinationFolder = folder.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(settings.destinationFolder));
    settings.fileNames = QStringList { QString::fromUtf8(photoCase.name) + ".jpg" };
    settings.extension = QStringLiteral(".jpg");
    settings.quality = 85;
    settings.keepsMetadata = false;
    settings.resize = photoCase.resize;
    settings.watermark.logo = logoImage();
    settings.watermark.anchor = Anchor::LowerRight;
    settings.watermark.opacityPercent = 50;
    DecodeBuffer buffer;
    MemoryBudget budget(qint64(1) << 30);
    const std::atomic_bool stopping { false };
    QCOMPARE(int(processPhoto(settings, 0, buffer, budget, stopping).kind), int(PhotoResult::Saved));
    // Its worker keeps, and the budget holds, the memory of the photo at a quarter of its size.
    QCOMPARE(qint64(buffer.keptBytes()), qint64(750 * 500 * 4));
    QCOMPARE(budget.heldBytes(), qint64(buffer.keptBytes()));

    QFile written(QDir(settings.destinationFolder).filePath(settings.fileNames.first()));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QByteArray reduced;
    QVERIFY(encodeImage(finished(settings, pathOf(photoCase.name), true), "jpg", 85, reduced));
    QByteArray full;
    QVERIFY(encodeImage(finished(settings, pathOf(photoCase.name), false), "jpg", 85, full));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes == reduced);
    QVERIFY(bytes != full);
}

void TestPhotoRender::runOfMixedReductionsStampsEachAsAlone_data()
{
    QTest::addColumn<MarkSizeMode>("markSize");
    QTest::newRow("logo at its own size") << MarkSizeMode::OwnSize;
    // The photos are all as high, so they all get the one scaled logo.
    QTest::newRow("logo at a share of the height") << MarkSizeMode::PercentOfHeight;
}

// A run's photos decoded at several reductions share the run's logos: each gets the logo reduced
// as much as itself, and comes out as it does stamped on its own.
void TestPhotoRender::runOfMixedReductionsStampsEachAsAlone()
{
    QFETCH(MarkSizeMode, markSize);
    const QTemporaryDir run;
    QVERIFY(run.isValid());
    RunSettings settings;
    settings.sourceFolder = run.path();
    settings.destinationFolder = run.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(settings.destinationFolder));
    settings.extension = QStringLiteral(".png");
    settings.keepsMetadata = false;
    settings.resize = { true, true, 300, -1 };
    settings.watermark.logo = logoImage();
    settings.watermark.size = { markSize, 30 };
    settings.watermark.anchor = Anchor::UpperLeft;
    settings.watermark.opacityPercent = 100;
    // Reduced by 1, 2, 4 and 8 to come out 300 wide, each decoded at twice that or more.
    const QList<int> widths { 1000, 1300, 2600, 5200 };
    for (const int width : widths) {
        const QString name = QStringLiteral("%1.jpg").arg(width);
        QFile file(QDir(settings.sourceFolder).filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly)
            && file.write(jpegWrittenByQt(photoLike(width, 900, 72), 90)) > 0);
        settings.fileNames.append(name);
    }

    BatchRun batch(settings, 4);
    QSignalSpy finishedRun(&batch, &BatchRun::finished);
    QVERIFY(finishedRun.isValid());
    batch.start();
    QVERIFY(!finishedRun.isEmpty() || finishedRun.wait(60000));
    for (int index = 0; index < widths.size(); ++index) {
        int denominator = 0;
        const QImage alone = finished(settings, settings.inputPath(index), true, &denominator);
        QCOMPARE(denominator, 1 << index);
        const QImage written(
            QDir(settings.destinationFolder).filePath(QStringLiteral("%1.png").arg(widths.at(index))));
        QCOMPARE(written.size(), alone.size());
        QVERIFY2(written.convertToFormat(alone.format()) == alone, qPrintable(settings.fileNames.at(index)));
    }
}

void TestPhotoRender::leftToQtIsReadReducedToo_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint16>("orientation");
    QTest::addColumn<int>("expectedDenominator");
    QTest::newRow("CMYK") << QStringLiteral("cmyk") << quint16(1) << 4;
    QTest::newRow("CMYK, turned") << QStringLiteral("cmyk") << quint16(6) << 2;
    QTest::newRow("CMYK, no end marker") << QStringLiteral("cmyk, no end marker") << quint16(1) << 4;
}

// A JPEG that the run's decoder leaves to Qt's reader is read reduced as well, within the memory
// the budget counted for it: at a size whose full decode Qt refuses, it still loads, and looks as
// it does when read at its own size.
void TestPhotoRender::leftToQtIsReadReducedToo()
{
    QFETCH(QString, kind);
    QFETCH(quint16, orientation);
    QFETCH(int, expectedDenominator);
    const QImage stored = photoLike(3001, 2001, 72);
    QByteArray jpeg = cmykJpegOf(stored);
    if (kind == QLatin1String("cmyk, no end marker"))
        jpeg.chop(2);
    if (orientation != 1)
        jpeg = withExifOrientation(jpeg, orientation);
    const QString path = folder.filePath(QStringLiteral("left to Qt.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
    file.close();
    RunSettings settings;
    settings.resize = { true, true, 360, -1 };
    settings.watermark.logo = logoImage();
    settings.watermark.anchor = Anchor::LowerRight;
    settings.watermark.opacityPercent = 100;

    const QImage full = finished(settings, path, false);
    QVERIFY(!full.isNull());
    QImage reduced;
    int denominator = 0;
    {
        // 3001 x 2001 pixels of 4 bytes are about 23 MiB.
        const AllocationLimit limit(16);
        QVERIFY(finished(settings, path, false).isNull());
        reduced = finished(settings, path, true, &denominator);
    }
    QCOMPARE(denominator, expectedDenominator);
    QCOMPARE(reduced.size(), full.size());
    QCOMPARE(reduced.size(), orientation == 6 ? QSize(360, 540) : QSize(360, 240));
    // The Lanczos filter keeps the whole decode's finest detail, which the reduced one has lost
    // in part: the two stay 39.9 to 46.6 dB apart on this synthetic photo.
    const double psnr = psnrOf(reduced, full);
    QVERIFY2(psnr >= 39.5, qPrintable(QString::number(psnr)));
}

void TestPhotoRender::resizedAsLanczosOfTheWholePhoto_data()
{
    QTest::addColumn<ResizeSettings>("resize");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QString>("filter");
    const int empty = -1;
    QTest::newRow("width, whole") << ResizeSettings { true, true, 800, empty } << 1 << "Lanczos";
    QTest::newRow("width, half") << ResizeSettings { true, true, 400, empty } << 2 << "Lanczos";
    QTest::newRow("width, quarter") << ResizeSettings { true, true, 200, empty } << 4 << "Lanczos";
    QTest::newRow("width, short of the margin at half")
        << ResizeSettings { true, true, 433, empty } << 1 << "Lanczos";
    QTest::newRow("height, whole") << ResizeSettings { true, true, empty, 600 } << 1 << "Lanczos";
    QTest::newRow("height, half") << ResizeSettings { true, true, empty, 250 } << 2 << "Lanczos";
    QTest::newRow("box, half") << ResizeSettings { true, true, 300, 300 } << 2 << "Lanczos";
    QTest::newRow("both sides, whole") << ResizeSettings { true, false, 700, 300 } << 1 << "Lanczos";
    QTest::newRow("both sides, half") << ResizeSettings { true, false, 390, 260 } << 2 << "Lanczos";
    // Enlarged each way or one, through the same filter.
    QTest::newRow("scaled up") << ResizeSettings { true, true, 2000, empty } << 1 << "Lanczos";
    QTest::newRow("both sides, up one way") << ResizeSettings { true, false, 600, 1300 } << 1 << "Lanczos";
}

// A photograph's texture down to the pixel, resized, comes out as ImageMagick's Lanczos resize of
// the whole decoded photo (over its top half: the mark is in the lower right), whether the photo
// is decoded reduced or whole, and enlarged as well.
void TestPhotoRender::resizedAsLanczosOfTheWholePhoto()
{
    QFETCH(ResizeSettings, resize);
    QFETCH(int, denominator);
    QFETCH(QString, filter);
    const QString path = folder.filePath(QStringLiteral("texture.jpg"));
    if (!QFile::exists(path)) {
        QVERIFY2(runsConvert({ QStringLiteral("-size"), QStringLiteral("1600x1067"), QStringLiteral("-seed"),
                     QStringLiteral("1"), QStringLiteral("plasma:fractal"), QStringLiteral("-attenuate"),
                     QStringLiteral("0.4"), QStringLiteral("+noise"), QStringLiteral("Gaussian"),
                     QStringLiteral("-quality"), QStringLiteral("92"), path }),
            "ImageMagick's convert is needed: tools/install-deps test installs it");
    }
    RunSettings settings;
    settings.resize = resize;
    settings.watermark.logo = logoImage();
    settings.watermark.anchor = Anchor::LowerRight;
    settings.watermark.opacityPercent = 100;

    int reduction = 0;
    const QImage result = finished(settings, path, true, &reduction);
    QCOMPARE(reduction, denominator);
    QVERIFY(!result.isNull());
    const QString referencePath = folder.filePath(QStringLiteral("reference.png"));
    QVERIFY(runsConvert({ path, QStringLiteral("-filter"), filter, QStringLiteral("-resize"),
        QStringLiteral("%1x%2!").arg(result.width()).arg(result.height()), referencePath }));
    const QImage reference(referencePath);
    const QRect topHalf(0, 0, result.width(), result.height() / 2);
    const double psnr = psnrOf(result.copy(topHalf), reference.copy(topHalf));
    QVERIFY2(psnr >= 45, qPrintable(QString::number(psnr)));
}

void TestPhotoRender::formatsResizeAsImageMagicksLanczos_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("minimum");
    // 8-bit channels land as near as their rounding lets them; 16-bit ones nearer than 8 bits can.
    QTest::newRow("grey, shrunk") << "grey" << QImage::Format_Grayscale8 << QSize(251, 167) << 50.0;
    QTest::newRow("grey, 16 bits, shrunk") << "grey" << QImage::Format_Grayscale16 << QSize(251, 167) << 62.0;
    QTest::newRow("colour, 16 bits, shrunk") << "colour" << QImage::Format_RGBX64 << QSize(251, 167) << 62.0;
    QTest::newRow("colour, 16 bits, enlarged")
        << "colour" << QImage::Format_RGBX64 << QSize(877, 590) << 62.0;
    QTest::newRow("alpha, shrunk") << "alpha" << QImage::Format_ARGB32 << QSize(251, 167) << 50.0;
    QTest::newRow("alpha, 16 bits, enlarged") << "alpha" << QImage::Format_RGBA64 << QSize(877, 590) << 62.0;
}

// Grey, 16-bit and half-transparent pictures with a photograph's texture come out of the resize,
// shrunk or enlarged, as ImageMagick's Lanczos resize of them at 16 bits, premultiplied where there
// is alpha, as ImageMagick weighs colours by their alpha; in their own format and depth.
void TestPhotoRender::formatsResizeAsImageMagicksLanczos()
{
    QFETCH(QString, kind);
    QFETCH(QImage::Format, format);
    QFETCH(QSize, size);
    QFETCH(double, minimum);
    const bool is16Bit
        = QImage::toPixelFormat(format).bitsPerPixel() >= 16 && format != QImage::Format_ARGB32;
    const QString path = folder.filePath(QStringLiteral("%1-%2.png").arg(kind).arg(is16Bit ? 16 : 8));
    if (!QFile::exists(path)) {
        QStringList arguments { QStringLiteral("-size"), QStringLiteral("600x400"), QStringLiteral("-seed"),
            QStringLiteral("2"), QStringLiteral("plasma:fractal"), QStringLiteral("-attenuate"),
            QStringLiteral("0.4"), QStringLiteral("+noise"), QStringLiteral("Gaussian") };
        if (kind == QLatin1String("grey"))
            arguments << QStringLiteral("-colorspace") << QStringLiteral("Gray");
        if (kind == QLatin1String("alpha")) {
            arguments << QStringLiteral("(") << QStringLiteral("-size") << QStringLiteral("600x400")
                      << QStringLiteral("-seed") << QStringLiteral("3") << QStringLiteral("plasma:")
                      << QStringLiteral("-colorspace") << QStringLiteral("Gray") << QStringLiteral(")")
                      << QStringLiteral("-alpha") << QStringLiteral("off") << QStringLiteral("-compose")
                      << QStringLiteral("CopyOpacity") << QStringLiteral("-composite");
        }
        arguments << QStringLiteral("-depth") << QString::number(is16Bit ? 16 : 8) << path;
        QVERIFY2(
            runsConvert(arguments), "ImageMagick's convert is needed: tools/install-deps test installs it");
    }
    const QImage source = QImage(path).convertToFormat(format);
    QCOMPARE(source.format(), format);
    const QString referencePath
        = folder.filePath(QStringLiteral("reference-%1.png").arg(QTest::currentDataTag()));
    QVERIFY(runsConvert({ path, QStringLiteral("-filter"), QStringLiteral("Lanczos"),
        QStringLiteral("-resize"), QStringLiteral("%1x%2!").arg(size.width()).arg(size.height()),
        QStringLiteral("-depth"), QStringLiteral("16"), referencePath }));
    const QImage reference(referencePath);

    const QImage resized = lanczosResized(source, size);
    QCOMPARE(resized.size(), size);
    QCOMPARE(
        QImage::toPixelFormat(resized.format()).bitsPerPixel(), QImage::toPixelFormat(format).bitsPerPixel());
    QCOMPARE(resized.isGrayscale(), kind == QLatin1String("grey"));
    const double psnr = psnr16Of(resized, reference, kind == QLatin1String("alpha"));
    QVERIFY2(psnr >= minimum, qPrintable(QString::number(psnr)));
}

QTEST_MAIN(TestPhotoRender)
#include "tst_photorender.moc"

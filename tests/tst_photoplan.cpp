#include "heapcount.h"
#include "heifdecoder.h"
#include "imagefiles.h"
#include "imageheader.h"
#include "lanczosresampler.h"
#include "photoplan.h"
#include "resize.h"
#include "runsettings.h"
#include "testsupport.h"
#include "watermark.h"

#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class TestPhotoPlan : public QObject {
    Q_OBJECT

private slots:
    void decodedSizeFromTheHeader_data();
    void decodedSizeFromTheHeader();
    void photoNeeds_data();
    void photoNeeds();
    void turnedPhotoNeedsItsUprightResult_data();
    void turnedPhotoNeedsItsUprightResult();
    void greyFileUnderColouredMarkNeedsColourCopies();
    void heifSizeFromTheHeader_data();
    void heifSizeFromTheHeader();
    void markMemoryCoversItsDrawing_data();
    void markMemoryCoversItsDrawing();
};

Q_DECLARE_METATYPE(HeifCodec)

namespace {

// The memory the image of a file takes once decoded at its own size, from its header.
qint64 decodedBytesOfFile(const QString& path)
{
    QImageReader reader(path);
    return photoPlanOf(reader, RunSettings(), "png").memory.decodedBytes;
}

// What the resampler holds, besides the image and the result, to resample from this size to that.
qint64 resampling(const QSize& from, QImage::Format format, const QSize& to)
{
    return lanczosWorkingBytes(from, format, to);
}

// A logo of two colours with soft edges, for the outline and shadow to follow.
QImage roundLogo()
{
    QImage logo(300, 150, QImage::Format_ARGB32_Premultiplied);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 40, 40));
    painter.drawEllipse(QRect(10, 10, 280, 130));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawEllipse(QRect(100, 40, 100, 70));
    return logo;
}

// The most the painting of the mark holds at once besides the photo, its fonts' and logo's caches
// already filled by a painting before.
qint64 measuredMarkBytes(const Watermark& watermark, const PhotoPlan& plan)
{
    const int reduction = plan.decodeReduction;
    const QSize photoSize = plan.uprightSize();
    const QSize decoded((photoSize.width() + reduction - 1) / reduction, (photoSize.height() + reduction - 1) / reduction);
    qint64 most = 0;
    for (int painting = 0; painting < 2; ++painting) {
        QImage image = filledImage(decoded.width(), decoded.height(), QColor(90, 140, 200));
        QPainter painter;
        resetHeapPeak();
        const qint64 before = heapBytesInUse();
        const bool painted = reduction == 1
            ? paintWatermark(painter, image, watermark)
            : paintWatermark(painter, image, watermark, photoSize, reduction);
        if (!painted)
            return -1;
        most = heapPeakBytes() - before;
    }
    return most;
}

} // namespace

void TestPhotoPlan::decodedSizeFromTheHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<qint64>("bytes");

    QTest::newRow("colour JPEG, 4 bytes a pixel")
        << "photo.jpg" << QImage::Format_RGB32 << qint64(120 * 80 * 4);
    QTest::newRow("grey JPEG, counted as 4 bytes a pixel")
        << "grey.jpg" << QImage::Format_Grayscale8 << qint64(120 * 80 * 4);
    QTest::newRow("palette PNG, counted as 4 bytes a pixel")
        << "palette.png" << QImage::Format_Indexed8 << qint64(120 * 80 * 4);
    QTest::newRow("16-bit PNG, 8 bytes a pixel")
        << "deep.png" << QImage::Format_RGBA64 << qint64(120 * 80 * 8);
}

void TestPhotoPlan::decodedSizeFromTheHeader()
{
    QFETCH(QString, name);
    QFETCH(QImage::Format, format);
    QFETCH(qint64, bytes);
    QTemporaryDir folder;
    QImage image = filledImage(120, 80, QColor(90, 140, 200)).convertToFormat(format);
    const QString path = folder.filePath(name);
    saveFixture(image, path);

    QCOMPARE(decodedBytesOfFile(path), bytes);
    QCOMPARE(decodedBytesOfFile(folder.filePath(QStringLiteral("missing.jpg"))), qint64(0));
}

void TestPhotoPlan::photoNeeds_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("isTurned");
    QTest::addColumn<int>("resizeWidth");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("reduction");
    QTest::addColumn<qint64>("decoded");
    QTest::addColumn<qint64>("copies");
    QTest::addColumn<qint64>("encoded");
    QTest::addColumn<bool>("markHasColour");

    const QSize photo(400, 300);
    const qint64 pixels = 400 * 300;
    QTest::newRow("stamped into JPEG") << photo << QImage::Format_RGB32 << false << -1 << QByteArray("jpg")
                                       << 1 << pixels * 4 << qint64(0) << pixels / 2 << false;
    QTest::newRow("stamped into PNG") << photo << QImage::Format_RGB32 << false << -1 << QByteArray("png")
                                      << 1 << pixels * 4 << qint64(0) << pixels * 4 << false;
    QTest::newRow("turned") << photo << QImage::Format_RGB32 << true << -1 << QByteArray("jpeg") << 1
                            << pixels * 4 << pixels * 4 << pixels / 2 << false;
    QTest::newRow("palette, painted in full colour")
        << photo << QImage::Format_Indexed8 << false << -1 << QByteArray("jpg") << 1 << pixels * 4
        << pixels * 4 << pixels / 2 << false;
    // A resize also holds what the resampler works with, for the photo as painted.
    QTest::newRow("scaled down") << photo << QImage::Format_RGB32 << false << 200 << QByteArray("jpg") << 1
                                 << pixels
            * 4 << qint64(200 * 150 * 4) + resampling(photo, QImage::Format_RGB32, QSize(200, 150))
                                 << qint64(200 * 150 / 2) << false;
    QTest::newRow("scaled up, 16 bits a channel")
        << photo << QImage::Format_RGBX64 << false << 800 << QByteArray("png") << 1 << pixels * 8
        << qint64(800 * 600 * 8) + resampling(photo, QImage::Format_RGBX64, QSize(800, 600))
        << qint64(800 * 600 * 4) << false;
    // Decoded at a quarter of its size, twice its result's, it is held at that size up to its
    // scaled copy, and resampled from that size.
    QTest::newRow("decoded at a quarter")
        << photo << QImage::Format_RGB32 << false << 48 << QByteArray("jpg") << 4 << qint64(100 * 75 * 4)
        << qint64(48 * 36 * 4) + resampling(QSize(100, 75), QImage::Format_RGB32, QSize(48, 36))
        << qint64(48 * 36 / 2) << false;
    // Sides rounded up: 401 x 300 at half is 201 x 150; the result is 100 x 75, resampled from the
    // grey photo as painted.
    QTest::newRow("grey, turned, decoded at half") << QSize(401, 300) << QImage::Format_Grayscale8 << true
                                                   << 100 << QByteArray("jpg") << 2 << qint64(201 * 150 * 4)
                                                   << qint64(201 * 150 * 4 * 2 + 100 * 75 * 4)
            + resampling(QSize(201, 150), QImage::Format_Grayscale8, QSize(100, 75))
                                                   << qint64(100 * 75 / 2) << false;
    // A grey photo under a coloured mark is painted, scaled and resampled in colour, at its own
    // depth.
    QTest::newRow("grey, coloured mark")
        << photo << QImage::Format_Grayscale8 << false << 200 << QByteArray("png") << 1 << pixels * 4
        << qint64(pixels * 4 + 200 * 150 * 4)
            + resampling(photo, paintedFormatOf(QImage::Format_Grayscale8, true, true), QSize(200, 150))
        << qint64(200 * 150 * 4) << true;
    QTest::newRow("16-bit grey, coloured mark")
        << photo << QImage::Format_Grayscale16 << false << 200 << QByteArray("png") << 1 << pixels * 4
        << qint64(pixels * 8 + 200 * 150 * 8)
            + resampling(photo, paintedFormatOf(QImage::Format_Grayscale16, true, true), QSize(200, 150))
        << qint64(200 * 150 * 4) << true;
    QTest::newRow("16-bit grey, grey mark")
        << photo << QImage::Format_Grayscale16 << false << 200 << QByteArray("png") << 1 << pixels * 4
        << qint64(pixels * 4 + 200 * 150 * 4) + resampling(photo, QImage::Format_Grayscale16, QSize(200, 150))
        << qint64(200 * 150 * 4) << false;
}

void TestPhotoPlan::photoNeeds()
{
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    QFETCH(bool, isTurned);
    QFETCH(int, resizeWidth);
    QFETCH(QByteArray, output);
    QFETCH(int, reduction);
    QFETCH(qint64, decoded);
    QFETCH(qint64, copies);
    QFETCH(qint64, encoded);
    QFETCH(bool, markHasColour);
    const ResizeSettings resize { resizeWidth > 0, true, resizeWidth, -1 };
    // Only a JPEG photo is decoded reduced; the others of the table are read by Qt's reader.
    ImageHeader header;
    header.decoder = reduction > 1 ? ImageHeader::Decoder::Jpeg : ImageHeader::Decoder::Qt;
    header.storedSize = isTurned ? size.transposed() : size;
    header.format = format;
    header.turn = isTurned ? QImageIOHandler::TransformationRotate90 : QImageIOHandler::TransformationNone;

    const PhotoPlan plan = photoPlanOf(header, resize, output, 85, markHasColour);
    QCOMPARE(plan.decodeReduction, reduction);
    QCOMPARE(plan.uprightSize(), size);
    const PhotoMemory& needs = plan.memory;
    QCOMPARE(needs.decodedBytes, decoded);
    QCOMPARE(needs.copyBytes, copies);
    QCOMPARE(needs.encodedBytes, encoded);
    QCOMPARE(needs.totalBytes(), decoded + copies + encoded);
}

void TestPhotoPlan::turnedPhotoNeedsItsUprightResult_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("quality");
    QTest::newRow("PNG") << QByteArray("png") << 85;
    // The lossless WebP encoder's working memory follows the result's pixels too.
    QTest::newRow("lossless WebP") << QByteArray("webp") << 100;
}

// A photo stored on its side comes out upright: its result, and what the encoder holds for it, are
// counted at the upright photo's resized size, not at the stored one's.
void TestPhotoPlan::turnedPhotoNeedsItsUprightResult()
{
    QFETCH(QByteArray, output);
    QFETCH(int, quality);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("portrait.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(withExifOrientation(jpegWrittenByQt(filledImage(120, 80, Qt::white), 90), 6)) > 0);
    file.close();
    RunSettings settings;
    settings.resize = { true, true, 20, -1 };
    settings.quality = quality;

    QImageReader reader(path);
    const PhotoPlan plan = photoPlanOf(reader, settings, output);
    const PhotoMemory& needs = plan.memory;
    const QSize result(20, 30);
    QCOMPARE(plan.resultSize, result);
    QCOMPARE(needs.encodedBytes, qint64(20 * 30 * 4) + encoderWorkingBytes(result, output, quality));
    // Decoded at half its size: the turned copy at that size, then the scaled one and what the
    // resampler holds for the upright 40 x 60.
    QCOMPARE(needs.copyBytes,
        qint64(60 * 40 * 4 + 20 * 30 * 4) + resampling(QSize(40, 60), QImage::Format_RGB32, result));
}

// A 16-bit grey file under a mark that has colour is counted with its copies at 64 bits a pixel,
// as the run paints and scales it.
void TestPhotoPlan::greyFileUnderColouredMarkNeedsColourCopies()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("grey16.png"));
    saveFixture(filledImage(120, 80, Qt::gray).convertToFormat(QImage::Format_Grayscale16), path);
    RunSettings settings;
    settings.resize = { true, true, 40, -1 };
    const qint64 copiesInColour = qint64(120 * 80 + 40 * 27) * 8;

    for (const bool hasColour : { false, true }) {
        settings.watermark.hasColour = hasColour;
        QImageReader reader(path);
        const PhotoMemory needs = photoPlanOf(reader, settings, "png").memory;
        QCOMPARE(needs.decodedBytes, qint64(120 * 80 * 4));
        const QImage::Format painted = paintedFormatOf(QImage::Format_Grayscale16, true, hasColour);
        QCOMPARE(needs.copyBytes,
            (hasColour ? copiesInColour : copiesInColour / 2)
                + resampling(QSize(120, 80), painted, QSize(40, 27)));
    }
}

void TestPhotoPlan::heifSizeFromTheHeader_data()
{
    QTest::addColumn<HeifCodec>("codec");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("hasAlpha");
    QTest::addColumn<QSize>("shownSize");
    QTest::newRow("HEIC turned by its boxes") << HeifCodec::Hevc << 6 << false << QSize(80, 120);
    QTest::newRow("AVIF with alpha") << HeifCodec::Av1 << 1 << true << QSize(120, 80);
}

// A HEIF photo is counted as it will be decoded: at the size it shows, in 32 bits a pixel, and
// its decode holds the codec's planes besides.
void TestPhotoPlan::heifSizeFromTheHeader()
{
    QFETCH(HeifCodec, codec);
    QFETCH(int, orientation);
    QFETCH(bool, hasAlpha);
    QFETCH(QSize, shownSize);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("phone.heic"));
    saveHeifFixture(filledImage(120, 80, QColor(90, 140, 200, hasAlpha ? 128 : 255),
                        hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32),
        path, codec, orientation);

    const qint64 decoded = qint64(shownSize.width()) * shownSize.height() * 4;
    QCOMPARE(decodedBytesOfFile(path), decoded);
    QFile file(path);
    const HeifImageInfo info = heifImageInfo(&file);
    QCOMPARE(info.size, shownSize);
    QCOMPARE(info.hasAlpha, hasAlpha);
    QVERIFY(info.decodingBytes() > decoded);
    QCOMPARE(readImage(path).size(), shownSize);
}

QTEST_MAIN(TestPhotoPlan)
#include "tst_photoplan.moc"

void TestPhotoPlan::markMemoryCoversItsDrawing_data()
{
    QTest::addColumn<bool>("usesText");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<bool>("effects");
    QTest::addColumn<int>("resizeWidth");

    QTest::newRow("level text, drawn straight: nothing more") << true << 0 << 30 << false << false << 0;
    QTest::newRow("level text, reduced: nothing more") << true << 0 << 30 << false << false << 200;
    QTest::newRow("text turned 45 degrees, 100 % of the width") << true << 45 << 100 << false << false << 0;
    QTest::newRow("text turned 45 degrees, 100 %, reduced by 4") << true << 45 << 100 << false << false << 200;
    QTest::newRow("logo repeated, turned 30 degrees") << false << 30 << 25 << true << false << 0;
    QTest::newRow("logo repeated, reduced by 2") << false << 0 << 20 << true << false << 400;
    QTest::newRow("logo shrunk and turned 30 degrees, drawn oversampled") << false << 30 << 10 << false << false << 0;
    QTest::newRow("level text, 100 %, outline and shadow") << true << 0 << 100 << false << true << 0;
    QTest::newRow("level text, outline and shadow, reduced by 4") << true << 0 << 100 << false << true << 200;
    QTest::newRow("turned logo, 100 %, outline and shadow") << false << 45 << 100 << false << true << 0;
    QTest::newRow("repeated text, outline and shadow, reduced by 2") << true << 30 << 40 << true << true << 400;
}

void TestPhotoPlan::markMemoryCoversItsDrawing()
{
    QFETCH(bool, usesText);
    QFETCH(int, angle);
    QFETCH(int, percent);
    QFETCH(bool, tiles);
    QFETCH(bool, effects);
    QFETCH(int, resizeWidth);
    if (!countsHeap()) {
        // QSKIP's macro without a further argument warns under clang's -Wpedantic.
        QTest::qSkip("The heap is the sanitizer's here, and not counted.", __FILE__, __LINE__);
        return;
    }
    Watermark watermark;
    watermark.usesText = usesText;
    watermark.text = QStringLiteral("Imprinta 2027");
    watermark.font = QFont(QStringLiteral("DejaVu Sans"), 24);
    watermark.color = QColor(250, 250, 250);
    watermark.logo = roundLogo();
    watermark.hasColour = true;
    watermark.size = { MarkSizeMode::PercentOfWidth, percent };
    watermark.anchor = Anchor::Center;
    watermark.angleDegrees = angle;
    watermark.tiles = tiles;
    watermark.hasOutline = effects;
    watermark.hasShadow = effects;
    ImageHeader header;
    header.decoder = ImageHeader::Decoder::Jpeg;
    header.storedSize = QSize(1600, 1200);
    header.format = QImage::Format_RGB32;
    const ResizeSettings resize { resizeWidth > 0, true, resizeWidth, -1 };

    const PhotoPlan unmarked = photoPlanOf(header, resize, "jpg", 85, watermark.hasColour);
    const PhotoPlan plan = photoPlanOf(header, resize, "jpg", 85, watermark);
    QCOMPARE(plan.decodeReduction, unmarked.decodeReduction);
    QCOMPARE(plan.memory.decodedBytes, unmarked.memory.decodedBytes);
    QCOMPARE(plan.memory.copyBytes, unmarked.memory.copyBytes);
    QCOMPARE(plan.memory.encodedBytes, unmarked.memory.encodedBytes);
    const qint64 measured = measuredMarkBytes(watermark, plan);
    QVERIFY(measured >= 0);
    qInfo("reduced by %d: charged %lld, measured %lld bytes", plan.decodeReduction, plan.memory.markBytes, measured);
    const bool isLevelAlone = angle == 0 && !tiles && !effects;
    if (isLevelAlone) {
        QCOMPARE(plan.memory.markBytes, qint64(0));
        QCOMPARE(plan.memory.totalBytes(), unmarked.memory.totalBytes());
        return;
    }
    QVERIFY2(plan.memory.markBytes >= measured,
        qPrintable(QStringLiteral("charged %1, measured %2").arg(plan.memory.markBytes).arg(measured)));
}

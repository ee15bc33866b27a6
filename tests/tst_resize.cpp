#include "fixtures.h"
#include "lanczosresampler.h"
#include "resize.h"

#include <QPainter>

#include <QTest>
#include <cmath>

class TestResize : public QObject {
    Q_OBJECT

private slots:
    void resizeRule_data();
    void resizeRule();
    void decodeReduction_data();
    void decodeReduction();
    void stampScalesWithImage();
    void scalingIsSmooth();
    void formatsResampleAlike_data();
    void formatsResampleAlike();
    void alphaStaysPremultipliedOnce();
    void sixteenBitsKeepTheirDepth();
    void extremeSizesKeepAnEvenColour_data();
    void extremeSizesKeepAnEvenColour();
};

namespace {

// Waves across and down, fine enough for the filter to matter.
QImage waves(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y,
                qRgb(128 + int(100 * std::sin(x * 0.7)), 128 + int(100 * std::sin(y * 0.45)),
                    128 + int(100 * std::sin((x + y) * 0.3))));
        }
    }
    return image;
}

} // namespace

void TestResize::resizeRule_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("keepsAspect");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QSize>("result"); // an empty size stands for a null image

    // A blank field is -1, which differs from 0: a blank side is worked out from the other or
    // leaves the request incomplete, while 0 is a size that was given.
    const int empty = -1;
    const QSize landscape(400, 300);
    const QSize portrait(300, 400);
    QTest::newRow("off") << landscape << false << false << 10 << 10 << true << QSize(400, 300);
    QTest::newRow("off, fields empty")
        << landscape << false << true << empty << empty << true << QSize(400, 300);
    QTest::newRow("keep aspect, width")
        << landscape << true << true << 200 << empty << true << QSize(200, 150);
    QTest::newRow("keep aspect, height")
        << landscape << true << true << empty << 150 << true << QSize(200, 150);
    // With both sides given the smaller factor decides. Here 200/400 is 0.5 and 200/300 is about
    // 0.67, so 0.5 gives 200 x 150; in the next row 150/300 beats 800/400 with the same result.
    QTest::newRow("keep aspect, fit in box")
        << landscape << true << true << 200 << 200 << true << QSize(200, 150);
    QTest::newRow("keep aspect, fit in tall box")
        << landscape << true << true << 800 << 150 << true << QSize(200, 150);
    QTest::newRow("keep aspect, upscale")
        << landscape << true << true << 800 << empty << true << QSize(800, 600);
    // A zero side counts as done, yet the image ends up null, so a true return alone does not
    // promise a usable image.
    QTest::newRow("keep aspect, width 0") << landscape << true << true << 0 << empty << true << QSize();
    // An incomplete request returns false and leaves the image at its own size.
    QTest::newRow("keep aspect, no size")
        << landscape << true << true << empty << empty << false << QSize(400, 300);
    QTest::newRow("keep aspect, height, upscale")
        << landscape << true << true << empty << 600 << true << QSize(800, 600);
    QTest::newRow("portrait, keep aspect, width")
        << portrait << true << true << 150 << empty << true << QSize(150, 200);
    QTest::newRow("portrait, keep aspect, height")
        << portrait << true << true << empty << 200 << true << QSize(150, 200);
    QTest::newRow("portrait, keep aspect, fit in wide box")
        << portrait << true << true << 400 << 200 << true << QSize(150, 200);
    QTest::newRow("portrait, keep aspect, fit in tall box")
        << portrait << true << true << 150 << 800 << true << QSize(150, 200);
    QTest::newRow("portrait, keep aspect, upscale")
        << portrait << true << true << 600 << empty << true << QSize(600, 800);
    // Qt rounds the side it computes: 999 x 0.5 gives 500, not 499.
    QTest::newRow("keep aspect, width, rounded")
        << QSize(1000, 999) << true << true << 500 << empty << true << QSize(500, 500);
    QTest::newRow("keep aspect, height, rounded")
        << QSize(999, 1000) << true << true << empty << 500 << true << QSize(500, 500);
    QTest::newRow("exact") << landscape << true << false << 640 << 480 << true << QSize(640, 480);
    // Without the aspect kept each side is stretched on its own, so a portrait may come out as a
    // landscape.
    QTest::newRow("portrait, exact") << portrait << true << false << 640 << 480 << true << QSize(640, 480);
    QTest::newRow("exact, height 0") << landscape << true << false << 640 << 0 << true << QSize();
    QTest::newRow("exact, height empty")
        << landscape << true << false << 640 << empty << false << QSize(400, 300);
    QTest::newRow("exact, width empty")
        << landscape << true << false << empty << 480 << false << QSize(400, 300);
    QTest::newRow("exact, both empty")
        << landscape << true << false << empty << empty << false << QSize(400, 300);
}

void TestResize::resizeRule()
{
    QFETCH(QSize, source);
    QFETCH(bool, enabled);
    QFETCH(bool, keepsAspect);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, done);
    QFETCH(QSize, result);

    QImage image = filledImage(source.width(), source.height(), Qt::gray);
    QCOMPARE(applyResize(image, { enabled, keepsAspect, width, height }), done);
    // The run charges its memory budget for the scaled copy from this size, before scaling.
    const QSize predicted = resizedSize(source, { enabled, keepsAspect, width, height });
    // A default QSize is -1 x -1, which isEmpty accepts. The prediction only has to be empty too,
    // whatever its exact sides.
    if (result.isEmpty()) {
        QVERIFY(image.isNull());
        QVERIFY(predicted.isEmpty());
    } else {
        QCOMPARE(image.size(), result);
        QCOMPARE(predicted, result);
    }
}

void TestResize::decodeReduction_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("keepsAspect");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("denominator");

    const int empty = -1;
    const QSize photo(2400, 1600);
    // Decoded at half, a photo must still be 1.85 times its result's size each way.
    QTest::newRow("half") << photo << true << 600 << empty << 2;
    QTest::newRow("at the margin at half") << photo << true << 648 << empty << 2;
    QTest::newRow("short of the margin at half") << photo << true << 649 << empty << 1;
    QTest::newRow("half of the photo") << photo << true << 1200 << empty << 1;
    QTest::newRow("a quarter") << photo << true << 300 << empty << 4;
    QTest::newRow("short of the margin at a quarter") << photo << true << 325 << empty << 2;
    QTest::newRow("an eighth") << photo << true << 150 << empty << 8;
    QTest::newRow("at the margin at an eighth") << photo << true << 162 << empty << 8;
    QTest::newRow("short of the margin at an eighth") << photo << true << 163 << empty << 4;
    QTest::newRow("below an eighth") << photo << true << 50 << empty << 8;
    // libjpeg gives 302 x 201 for an eighth of 2410 x 1606, 1.85 times over 163 x 108; 301 x 200
    // would not be.
    QTest::newRow("an eighth, rounded up") << QSize(2410, 1606) << false << 163 << 108 << 8;
    QTest::newRow("by height") << photo << true << empty << 200 << 4;
    QTest::newRow("fit in box") << photo << true << 300 << 300 << 4;
    QTest::newRow("exact size, half each way") << photo << false << 600 << 400 << 2;
    QTest::newRow("exact size, a quarter one way") << photo << false << 300 << 400 << 2;
    QTest::newRow("exact size, short of the margin one way") << photo << false << 300 << 433 << 1;
    QTest::newRow("exact size, lacking a size") << photo << false << 300 << empty << 1;
    QTest::newRow("scaled up") << photo << true << 4800 << empty << 1;
    QTest::newRow("width 0") << photo << true << 0 << empty << 1;
}

// A photo is decoded smaller only as far as it stays 1.85 times its result's size each way:
// libjpeg's reduction softens the finest detail it keeps.
void TestResize::decodeReduction()
{
    QFETCH(QSize, source);
    QFETCH(bool, keepsAspect);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, denominator);
    const ResizeSettings settings { true, keepsAspect, width, height };
    const double margin = 1.85;

    QCOMPARE(decodeReductionFor(source, settings), denominator);
    QCOMPARE(decodeReductionFor(source, { false, keepsAspect, width, height }), 1);
    const QSize reduced = reducedSize(source, denominator);
    const QSize result = resizedSize(source, settings);
    const ResizePlan plan = resizePlanOf(source, settings, true);
    QCOMPARE(plan.decodeReduction, denominator);
    QCOMPARE(plan.decodedSize, reduced);
    QCOMPARE(plan.resultSize, result);
    QCOMPARE(resizePlanOf(source, settings, false).decodeReduction, 1);
    QCOMPARE(resizePlanOf(source, settings, false).decodedSize, source);
    if (denominator > 1)
        QVERIFY(reduced.width() >= margin * result.width() && reduced.height() >= margin * result.height());
    if (denominator < 8 && !result.isEmpty()) {
        const QSize further = reducedSize(source, denominator * 2);
        QVERIFY(further.width() < margin * result.width() || further.height() < margin * result.height());
    }
}

void TestResize::stampScalesWithImage()
{
    QImage image = filledImage(400, 300, Qt::white);
    // The painter is a temporary that ends with this statement, so nothing is painting on the
    // image when it is scaled.
    QPainter(&image).fillRect(0, 0, 100, 100, Qt::red);

    QVERIFY(applyResize(image, { true, true, 200, -1 }));
    QCOMPARE(image.size(), QSize(200, 150));
    // The red square's edge moves from 100 to 50. The points 45 and 55 lie on either side of it,
    // far enough away that smoothing at the edge does not tint them.
    QCOMPARE(image.pixelColor(45, 45), QColor(Qt::red));
    QCOMPARE(image.pixelColor(55, 55), QColor(Qt::white));
}

void TestResize::scalingIsSmooth()
{
    // Halving a fine black and white stripe pattern gives grey when filtered, not black or white.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int x = 0; x < image.width(); ++x) {
        QPainter(&image).fillRect(x, 0, 1, image.height(), x % 2 ? Qt::white : Qt::black);
    }
    QVERIFY(applyResize(image, { true, false, 32, 32 }));
    // Each target column covers one black and one white column, about 127 on average. Picking
    // single pixels would give 0 or 255, both outside the accepted 97 to 159.
    const int grey = qGray(image.pixel(16, 16));
    QVERIFY2(grey > 96 && grey < 160, qPrintable(QString::number(grey)));
}

void TestResize::formatsResampleAlike_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QImage::Format>("resampledFormat");
    QTest::addColumn<bool>("isGrey");
    QTest::newRow("RGB32") << QImage::Format_RGB32 << QImage::Format_RGB32 << false;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32 << QImage::Format_ARGB32_Premultiplied << false;
    QTest::newRow("RGBA8888") << QImage::Format_RGBA8888 << QImage::Format_RGBA8888_Premultiplied << false;
    QTest::newRow("RGBX64") << QImage::Format_RGBX64 << QImage::Format_RGBX64 << false;
    QTest::newRow("RGBA64") << QImage::Format_RGBA64 << QImage::Format_RGBA64_Premultiplied << false;
    // Rows of 301 grey or 24-bit pixels are padded to 4 bytes in a QImage.
    QTest::newRow("RGB888") << QImage::Format_RGB888 << QImage::Format_RGB888 << false;
    QTest::newRow("grey") << QImage::Format_Grayscale8 << QImage::Format_Grayscale8 << true;
    QTest::newRow("grey, 16 bits") << QImage::Format_Grayscale16 << QImage::Format_Grayscale16 << true;
    QTest::newRow("palette") << QImage::Format_Indexed8 << QImage::Format_RGB32 << false;
}

// Every format comes out as the 32-bit colour one does, in its own format or the nearest one the
// resampler keeps.
void TestResize::formatsResampleAlike()
{
    QFETCH(QImage::Format, format);
    QFETCH(QImage::Format, resampledFormat);
    QFETCH(bool, isGrey);
    QImage source = waves(301, 203);
    if (isGrey)
        source = source.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    const QImage converted = source.convertToFormat(format);
    const QSize size(150, 101);

    const QImage resampled = lanczosResized(converted, size);
    QCOMPARE(resampled.format(), resampledFormat);
    QCOMPARE(resampled.size(), size);
    const QImage reference = lanczosResized(converted.convertToFormat(QImage::Format_RGB32), size);
    const double psnr = psnrOf(resampled, reference);
    QVERIFY2(psnr >= 45, qPrintable(QString::number(psnr)));
}

// A half-transparent picture is resampled premultiplied, once: an even colour keeps its colour and
// alpha, and next to an edge no colour rings above its alpha.
void TestResize::alphaStaysPremultipliedOnce()
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(QColor(200, 100, 50, 128));
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(100, 0, 100, 100, QColor(255, 255, 255, 128));
    painter.end();

    const QImage resampled = lanczosResized(image, QSize(75, 37));
    QCOMPARE(resampled.format(), QImage::Format_ARGB32_Premultiplied);
    const QColor even = resampled.pixelColor(10, 18);
    QVERIFY2(qAbs(even.red() - 200) <= 2 && qAbs(even.green() - 100) <= 2 && qAbs(even.blue() - 50) <= 2
            && qAbs(even.alpha() - 128) <= 1,
        qPrintable(even.name(QColor::HexArgb)));
    for (int y = 0; y < resampled.height(); ++y) {
        for (int x = 0; x < resampled.width(); ++x) {
            const QRgb stored = reinterpret_cast<const QRgb*>(resampled.constScanLine(y))[x];
            const int alpha = qAlpha(stored);
            QVERIFY2(qRed(stored) <= alpha && qGreen(stored) <= alpha && qBlue(stored) <= alpha,
                qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(stored, 8, 16)));
        }
    }
}

// A 16-bit gradient resampled keeps steps finer than 8 bits hold.
void TestResize::sixteenBitsKeepTheirDepth()
{
    QImage image(256, 64, QImage::Format_RGBX64);
    for (int y = 0; y < image.height(); ++y) {
        auto* pixel = reinterpret_cast<QRgba64*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            pixel[x] = QRgba64::fromRgba64(quint16(20000 + x * 3), quint16(20000 + x * 5), 30000, 65535);
    }
    const QImage resampled = lanczosResized(image, QSize(100, 25));
    QCOMPARE(resampled.format(), QImage::Format_RGBX64);
    int finerThan8Bits = 0;
    const auto* row = reinterpret_cast<const QRgba64*>(resampled.constScanLine(12));
    for (int x = 0; x < resampled.width(); ++x) {
        finerThan8Bits += row[x].red() % 257 != 0;
        QCOMPARE(row[x].alpha(), quint16(65535));
    }
    QVERIFY2(finerThan8Bits > 90, qPrintable(QString::number(finerThan8Bits)));
}

void TestResize::extremeSizesKeepAnEvenColour_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("size");
    QTest::newRow("30 times smaller") << QSize(3000, 2000) << QSize(100, 67);
    QTest::newRow("30 times narrower") << QSize(3000, 60) << QSize(100, 60);
    QTest::newRow("to one pixel") << QSize(2000, 30) << QSize(1, 1);
    QTest::newRow("one pixel, enlarged") << QSize(1, 1) << QSize(3, 3);
    QTest::newRow("one column") << QSize(1, 300) << QSize(1, 7);
    QTest::newRow("two pixels to one") << QSize(2, 1) << QSize(1, 1);
    QTest::newRow("enlarged 60 times") << QSize(3, 3) << QSize(180, 180);
}

// However far a side shrinks or grows, the result has the size asked and an even colour stays.
void TestResize::extremeSizesKeepAnEvenColour()
{
    QFETCH(QSize, source);
    QFETCH(QSize, size);
    const QColor colour(200, 100, 50);
    const QImage resampled = lanczosResized(filledImage(source.width(), source.height(), colour), size);
    QCOMPARE(resampled.size(), size);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            QCOMPARE(resampled.pixelColor(x, y), colour);
    }
}

QTEST_MAIN(TestResize)
#include "tst_resize.moc"

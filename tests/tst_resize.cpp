#include "fixtures.h"
#include "resize.h"

#include <QPainter>
#include <QTest>

class TestResize : public QObject {
    Q_OBJECT

private slots:
    void resizeRule_data();
    void resizeRule();
    void decodeReduction_data();
    void decodeReduction();
    void stampScalesWithImage();
    void scalingIsSmooth();
};

void TestResize::resizeRule_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("keepsAspect");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QSize>("result"); // an empty size stands for a null image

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
    QTest::newRow("keep aspect, fit in box")
        << landscape << true << true << 200 << 200 << true << QSize(200, 150);
    QTest::newRow("keep aspect, fit in tall box")
        << landscape << true << true << 800 << 150 << true << QSize(200, 150);
    QTest::newRow("keep aspect, upscale")
        << landscape << true << true << 800 << empty << true << QSize(800, 600);
    QTest::newRow("keep aspect, width 0") << landscape << true << true << 0 << empty << true << QSize();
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
    QTest::newRow("half") << photo << true << 1200 << empty << 2;
    QTest::newRow("less than half") << photo << true << 1201 << empty << 1;
    QTest::newRow("a quarter") << photo << true << 600 << empty << 4;
    QTest::newRow("just over a quarter") << photo << true << 601 << empty << 2;
    QTest::newRow("an eighth") << photo << true << 300 << empty << 8;
    QTest::newRow("below an eighth") << photo << true << 100 << empty << 8;
    // libjpeg gives 301 x 201 for an eighth of 2404 x 1604, which covers 301 x 201.
    QTest::newRow("an eighth, rounded up") << QSize(2404, 1604) << true << 301 << empty << 8;
    QTest::newRow("by height") << photo << true << empty << 400 << 4;
    QTest::newRow("fit in box") << photo << true << 600 << 600 << 4;
    QTest::newRow("exact size, half each way") << photo << false << 1200 << 800 << 2;
    QTest::newRow("exact size, a quarter one way") << photo << false << 600 << 800 << 2;
    QTest::newRow("exact size, less than half one way") << photo << false << 600 << 801 << 1;
    QTest::newRow("exact size, lacking a size") << photo << false << 600 << empty << 1;
    QTest::newRow("scaled up") << photo << true << 4800 << empty << 1;
    QTest::newRow("width 0") << photo << true << 0 << empty << 1;
}

// A photo is decoded smaller only when its result is at most half its size each way, and no
// smaller than its result.
void TestResize::decodeReduction()
{
    QFETCH(QSize, source);
    QFETCH(bool, keepsAspect);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, denominator);
    const ResizeSettings settings { true, keepsAspect, width, height };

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
    if (denominator > 1) {
        QVERIFY(reduced.width() >= result.width() && reduced.height() >= result.height());
        QVERIFY(result.width() * 2 <= source.width() && result.height() * 2 <= source.height());
    }
}

void TestResize::stampScalesWithImage()
{
    QImage image = filledImage(400, 300, Qt::white);
    QPainter(&image).fillRect(0, 0, 100, 100, Qt::red);

    QVERIFY(applyResize(image, { true, true, 200, -1 }));
    QCOMPARE(image.size(), QSize(200, 150));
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
    const int grey = qGray(image.pixel(16, 16));
    QVERIFY2(grey > 96 && grey < 160, qPrintable(QString::number(grey)));
}

QTEST_MAIN(TestResize)
#include "tst_resize.moc"

#include "fixtures.h"
#include "resize.h"

#include <QPainter>
#include <QTest>

class TestResize : public QObject {
    Q_OBJECT

private slots:
    void resizeRule_data();
    void resizeRule();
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

#include "resize.h"
#include "testsupport.h"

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
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("keepsAspect");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QSize>("result"); // an empty size stands for a null image

    const int empty = -1;
    QTest::newRow("off") << false << false << 10 << 10 << true << QSize(400, 300);
    QTest::newRow("off, fields empty") << false << true << empty << empty << true << QSize(400, 300);
    QTest::newRow("keep aspect, width") << true << true << 200 << empty << true << QSize(200, 150);
    QTest::newRow("keep aspect, height") << true << true << empty << 150 << true << QSize(200, 150);
    QTest::newRow("keep aspect, fit in box") << true << true << 200 << 200 << true << QSize(200, 150);
    QTest::newRow("keep aspect, fit in tall box") << true << true << 800 << 150 << true << QSize(200, 150);
    QTest::newRow("keep aspect, upscale") << true << true << 800 << empty << true << QSize(800, 600);
    QTest::newRow("keep aspect, width 0") << true << true << 0 << empty << true << QSize();
    QTest::newRow("keep aspect, no size") << true << true << empty << empty << false << QSize(400, 300);
    QTest::newRow("exact") << true << false << 640 << 480 << true << QSize(640, 480);
    QTest::newRow("exact, height 0") << true << false << 640 << 0 << true << QSize();
    QTest::newRow("exact, height empty") << true << false << 640 << empty << false << QSize(400, 300);
    QTest::newRow("exact, width empty") << true << false << empty << 480 << false << QSize(400, 300);
    QTest::newRow("exact, both empty") << true << false << empty << empty << false << QSize(400, 300);
}

void TestResize::resizeRule()
{
    QFETCH(bool, enabled);
    QFETCH(bool, keepsAspect);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, done);
    QFETCH(QSize, result);

    QImage image = filledImage(400, 300, Qt::gray);
    QCOMPARE(applyResize(image, { enabled, keepsAspect, width, height }), done);
    if (result.isEmpty())
        QVERIFY(image.isNull());
    else
        QCOMPARE(image.size(), result);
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

#include "fixtures.h"
#include "watermark.h"

#include <QPainter>
#include <QTest>
#include <QThreadPool>

#include <cmath>

Q_DECLARE_METATYPE(Watermark)

namespace {

const QColor paper(Qt::white);
const QColor ink(255, 0, 0);

// The smallest rectangle holding every pixel that differs from the paper colour.
QRect inkedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != paper.rgb())
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

QImage stamped(QImage image, const Watermark& watermark)
{
    QPainter painter;
    if (!paintWatermark(painter, image, watermark))
        return QImage();
    return image;
}

Watermark logoMark(Anchor anchor, const QSize& logoSize, int opacity = 100)
{
    Watermark watermark;
    watermark.anchor = anchor;
    watermark.opacityPercent = opacity;
    watermark.logo = filledImage(logoSize.width(), logoSize.height(), ink, QImage::Format_ARGB32);
    return watermark;
}

Watermark textMark(Anchor anchor, const QString& text, const QColor& color = QColor())
{
    Watermark watermark;
    watermark.anchor = anchor;
    watermark.usesText = true;
    watermark.text = text;
    watermark.color = color;
    TextStyle style;
    style.baseFont = QFont(QStringLiteral("Liberation Sans"));
    style.pointSize = QStringLiteral("20");
    watermark.font = textWatermarkFont(style);
    return watermark;
}

} // namespace

class TestWatermark : public QObject {
    Q_OBJECT

private slots:
    void logoLandsAtAnchor_data();
    void logoLandsAtAnchor();
    void opacityBlendsLogo_data();
    void opacityBlendsLogo();
    void logoKeepsItsOwnAlpha();
    void fewColourImageIsStamped_data();
    void fewColourImageIsStamped();
    void nullImageIsRefused();
    void textSitsAtAnchor_data();
    void textSitsAtAnchor();
    void textColor_data();
    void textColor();
    void emptyTextDrawsNothing();
    void textIsCutAtEdges();
    void italicAndUnderlineChangeText();
    void fontTakesStyleAndSize_data();
    void fontTakesStyleAndSize();
    void textSizeFollowsPoints();
    void translucentStampMatchesPainterOnCallingThread_data();
    void translucentStampMatchesPainterOnCallingThread();
    void stampFromPoolThreadFinishes();
    void reducedMarkCoversAsOnFullSize_data();
    void reducedMarkCoversAsOnFullSize();
};

void TestWatermark::logoLandsAtAnchor_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("logoSize");
    QTest::addColumn<Anchor>("anchor");
    QTest::addColumn<QPoint>("corner");

    const QSize image(120, 90);
    const QSize logo(30, 20);
    QTest::newRow("upper left") << image << logo << Anchor::UpperLeft << QPoint(0, 0);
    QTest::newRow("upper center") << image << logo << Anchor::UpperCenter << QPoint(45, 0);
    QTest::newRow("upper right") << image << logo << Anchor::UpperRight << QPoint(90, 0);
    QTest::newRow("center left") << image << logo << Anchor::CenterLeft << QPoint(0, 35);
    QTest::newRow("center") << image << logo << Anchor::Center << QPoint(45, 35);
    QTest::newRow("center right") << image << logo << Anchor::CenterRight << QPoint(90, 35);
    QTest::newRow("lower left") << image << logo << Anchor::LowerLeft << QPoint(0, 70);
    QTest::newRow("lower center") << image << logo << Anchor::LowerCenter << QPoint(45, 70);
    QTest::newRow("lower right") << image << logo << Anchor::LowerRight << QPoint(90, 70);
    QTest::newRow("each size halved on its own")
        << QSize(100, 60) << QSize(51, 10) << Anchor::UpperCenter << QPoint(25, 0);
    QTest::newRow("odd image, odd logo")
        << QSize(101, 100) << QSize(50, 51) << Anchor::Center << QPoint(25, 25);
    QTest::newRow("logo larger, center")
        << QSize(40, 30) << QSize(70, 50) << Anchor::Center << QPoint(-15, -10);
    QTest::newRow("logo larger, lower right")
        << QSize(40, 30) << QSize(70, 50) << Anchor::LowerRight << QPoint(-30, -20);
    QTest::newRow("logo larger, center right")
        << QSize(40, 30) << QSize(70, 50) << Anchor::CenterRight << QPoint(-30, -10);
}

void TestWatermark::logoLandsAtAnchor()
{
    QFETCH(QSize, imageSize);
    QFETCH(QSize, logoSize);
    QFETCH(Anchor, anchor);
    QFETCH(QPoint, corner);

    QCOMPARE(logoPosition(anchor, imageSize, logoSize), corner);

    const QImage image
        = stamped(filledImage(imageSize.width(), imageSize.height(), paper), logoMark(anchor, logoSize));
    QVERIFY(!image.isNull());
    const QRect expected = QRect(corner, logoSize) & image.rect();
    QCOMPARE(inkedArea(image), expected);
    QCOMPARE(image.pixelColor(expected.topLeft()), ink);
    QCOMPARE(image.pixelColor(expected.bottomRight()), ink);
}

void TestWatermark::opacityBlendsLogo_data()
{
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QColor>("blended");

    QTest::newRow("opaque") << 100 << QColor(255, 0, 0);
    QTest::newRow("half") << 50 << QColor(255, 128, 128);
    QTest::newRow("invisible") << 0 << QColor(255, 255, 255);
}

void TestWatermark::opacityBlendsLogo()
{
    QFETCH(int, opacity);
    QFETCH(QColor, blended);

    const QImage image
        = stamped(filledImage(40, 40, paper), logoMark(Anchor::Center, QSize(10, 10), opacity));
    QVERIFY(!image.isNull());
    QVERIFY2(isCloseColor(image.pixel(20, 20), blended.rgb()), qPrintable(image.pixelColor(20, 20).name()));
    QCOMPARE(image.pixelColor(0, 0), paper);
}

void TestWatermark::logoKeepsItsOwnAlpha()
{
    Watermark watermark = logoMark(Anchor::UpperLeft, QSize(10, 10), 50);
    watermark.logo.fill(QColor(0, 0, 255, 128));

    const QImage image = stamped(filledImage(20, 20, paper), watermark);
    // Half the logo's own half alpha: a quarter of blue over white.
    QVERIFY2(isCloseColor(image.pixel(5, 5), qRgb(191, 191, 255)), qPrintable(image.pixelColor(5, 5).name()));
}

void TestWatermark::fewColourImageIsStamped_data()
{
    QTest::addColumn<QImage::Format>("format");

    QTest::newRow("palette") << QImage::Format_Indexed8;
    QTest::newRow("1-bit") << QImage::Format_Mono;
    QTest::newRow("1-bit, low bit first") << QImage::Format_MonoLSB;
}

void TestWatermark::fewColourImageIsStamped()
{
    QFETCH(QImage::Format, format);

    QImage source(30, 30, format);
    source.setColorTable({ paper.rgb(), qRgb(0, 0, 0) });
    source.fill(1);

    const QImage image = stamped(source, logoMark(Anchor::UpperLeft, QSize(10, 10), 50));
    QVERIFY(!image.isNull());
    QVERIFY2(isCloseColor(image.pixel(5, 5), qRgb(128, 0, 0)), qPrintable(image.pixelColor(5, 5).name()));
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::black));
}

void TestWatermark::nullImageIsRefused()
{
    QImage image;
    QPainter painter;
    QVERIFY(!paintWatermark(painter, image, logoMark(Anchor::UpperLeft, QSize(4, 4))));
    QVERIFY(!painter.isActive());
}

void TestWatermark::textSitsAtAnchor_data()
{
    QTest::addColumn<Anchor>("anchor");
    QTest::addColumn<int>("column"); // 0 left, 1 centre, 2 right
    QTest::addColumn<int>("row"); // 0 top, 1 middle, 2 bottom
    QTest::addColumn<int>("alignment"); // the Qt flags that place text so

    QTest::newRow("upper left") << Anchor::UpperLeft << 0 << 0 << int(Qt::AlignLeft | Qt::AlignTop);
    QTest::newRow("upper center") << Anchor::UpperCenter << 1 << 0 << int(Qt::AlignHCenter | Qt::AlignTop);
    QTest::newRow("upper right") << Anchor::UpperRight << 2 << 0 << int(Qt::AlignRight | Qt::AlignTop);
    QTest::newRow("center left") << Anchor::CenterLeft << 0 << 1 << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("center") << Anchor::Center << 1 << 1 << int(Qt::AlignHCenter | Qt::AlignVCenter);
    QTest::newRow("center right") << Anchor::CenterRight << 2 << 1 << int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("lower left") << Anchor::LowerLeft << 0 << 2 << int(Qt::AlignLeft | Qt::AlignBottom);
    QTest::newRow("lower center") << Anchor::LowerCenter << 1 << 2 << int(Qt::AlignHCenter | Qt::AlignBottom);
    QTest::newRow("lower right") << Anchor::LowerRight << 2 << 2 << int(Qt::AlignRight | Qt::AlignBottom);
}

void TestWatermark::textSitsAtAnchor()
{
    QFETCH(Anchor, anchor);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, alignment);

    QCOMPARE(int(textAlignment(anchor)), alignment);
    const QImage canvas = filledImage(300, 240, paper);
    const Watermark watermark = textMark(anchor, QStringLiteral("Mark"));
    const QImage image = stamped(canvas, watermark);
    const QRect area = inkedArea(image);
    QVERIFY(area.isValid());
    // Glyphs keep a little side bearing, so "flush" allows a few pixels.
    constexpr int slack = 6;
    const auto inThird = [](int start, int end, int extent, int place) {
        switch (place) {
        case 0:
            return start <= slack && end < extent / 3;
        case 1:
            return qAbs((start + end) / 2 - extent / 2) <= slack;
        default:
            return end >= extent - 1 - slack && start > 2 * extent / 3;
        }
    };
    QVERIFY2(
        inThird(area.left(), area.right(), image.width(), column), qPrintable(QString::number(area.left())));
    QVERIFY2(
        inThird(area.top(), area.bottom(), image.height(), row), qPrintable(QString::number(area.top())));

    QImage expected = canvas;
    QPainter painter(&expected);
    painter.setFont(watermark.font);
    painter.drawText(expected.rect(), alignment, watermark.text);
    painter.end();
    QCOMPARE(image, expected);
}

void TestWatermark::textColor_data()
{
    QTest::addColumn<QColor>("requested");
    QTest::addColumn<QColor>("drawn");

    QTest::newRow("no colour chosen") << QColor() << QColor(Qt::black);
    QTest::newRow("chosen colour") << QColor(0, 0, 255) << QColor(0, 0, 255);
}

void TestWatermark::textColor()
{
    QFETCH(QColor, requested);
    QFETCH(QColor, drawn);

    // A long bar glyph gives pixels fully covered by the pen.
    const QImage image
        = stamped(filledImage(200, 100, paper), textMark(Anchor::Center, QStringLiteral("█"), requested));
    const QRect area = inkedArea(image);
    QVERIFY(area.isValid());
    QCOMPARE(image.pixelColor(area.center()), drawn);
}

void TestWatermark::emptyTextDrawsNothing()
{
    QImage image = filledImage(50, 50, paper);
    QPainter painter;
    QVERIFY(paintWatermark(painter, image, textMark(Anchor::Center, QString())));
    QVERIFY(!inkedArea(image).isValid());
}

void TestWatermark::textIsCutAtEdges()
{
    const QImage image
        = stamped(filledImage(60, 40, paper), textMark(Anchor::UpperLeft, QStringLiteral("Watermark")));
    const QRect area = inkedArea(image);
    QCOMPARE(area.right(), image.width() - 1);
    QVERIFY(area.bottom() < image.height() / 2);
}

void TestWatermark::italicAndUnderlineChangeText()
{
    const QImage canvas = filledImage(300, 100, paper);
    const QString text = QStringLiteral("Mark");
    Watermark plain = textMark(Anchor::Center, text);
    Watermark italic = plain;
    italic.font.setItalic(true);
    Watermark underlined = plain;
    underlined.font.setUnderline(true);

    const QImage plainImage = stamped(canvas, plain);
    const QImage italicImage = stamped(canvas, italic);
    const QImage underlinedImage = stamped(canvas, underlined);
    QVERIFY(italicImage != plainImage);
    QVERIFY(underlinedImage != plainImage);
    // The underline adds ink below the glyphs' baseline.
    QVERIFY(inkedArea(underlinedImage).bottom() > inkedArea(plainImage).bottom());
}

void TestWatermark::fontTakesStyleAndSize_data()
{
    QTest::addColumn<bool>("baseBold");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("pointSize");
    QTest::addColumn<bool>("expectBold");
    QTest::addColumn<qreal>("expectPoints");

    QTest::newRow("plain 12") << false << false << false << false << "12" << false << 12.0;
    QTest::newRow("bold button") << false << true << false << false << "12" << true << 12.0;
    QTest::newRow("bold base font stays bold") << true << false << false << false << "12" << true << 12.0;
    QTest::newRow("fractional size") << true << false << true << true << "10.5" << true << 10.5;
    QTest::newRow("not a number keeps size") << false << false << false << false << "abc" << false << 33.0;
    QTest::newRow("zero keeps size") << false << false << false << false << "0" << false << 33.0;
}

void TestWatermark::fontTakesStyleAndSize()
{
    QFETCH(bool, baseBold);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(QString, pointSize);
    QFETCH(bool, expectBold);
    QFETCH(qreal, expectPoints);

    TextStyle style;
    style.baseFont = QFont(QStringLiteral("Liberation Sans"), 33);
    style.baseFont.setBold(baseBold);
    style.bold = bold;
    style.italic = italic;
    style.underline = underline;
    style.pointSize = pointSize;

    const QFont font = textWatermarkFont(style);
    QCOMPARE(font.weight() == QFont::Bold, expectBold);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), underline);
    QCOMPARE(font.pointSizeF(), expectPoints);
    QCOMPARE(font.family(), QStringLiteral("Liberation Sans"));
}

void TestWatermark::textSizeFollowsPoints()
{
    QImage canvas = filledImage(400, 200, paper);
    const auto drawnAt = [&canvas](const QString& points) {
        Watermark watermark = textMark(Anchor::Center, QStringLiteral("H"));
        TextStyle style;
        style.baseFont = QFont(QStringLiteral("Liberation Sans"));
        style.pointSize = points;
        watermark.font = textWatermarkFont(style);
        return stamped(canvas, watermark);
    };
    // The fixture is 72 dpi, so a point is a pixel: a capital H is about 0.72 of the size.
    QVERIFY(qAbs(inkedArea(drawnAt(QStringLiteral("40"))).height() - 29) <= 2);
    // At 300 dpi the half point is a couple of pixels, which glyph hinting cannot round away.
    canvas.setDotsPerMeterX(qRound(300 / 0.0254));
    canvas.setDotsPerMeterY(canvas.dotsPerMeterX());
    const QImage tenAndAHalf = drawnAt(QStringLiteral("10.5"));
    QVERIFY(tenAndAHalf != drawnAt(QStringLiteral("10")));
    QVERIFY(tenAndAHalf != drawnAt(QStringLiteral("11")));
}

void TestWatermark::translucentStampMatchesPainterOnCallingThread_data()
{
    QTest::addColumn<Watermark>("watermark");

    Watermark text = textMark(Anchor::LowerRight, QStringLiteral("\u00a9 Imprinta 2024"), Qt::blue);
    TextStyle style;
    style.baseFont = QFont(QStringLiteral("Liberation Sans"));
    style.bold = true;
    style.pointSize = QStringLiteral("96");
    text.font = textWatermarkFont(style);
    text.opacityPercent = 50;
    QTest::newRow("text") << text;
    Watermark logo = logoMark(Anchor::Center, QSize(300, 200), 50);
    logo.logo.setPixelColor(10, 10, QColor(0, 255, 0, 100));
    QTest::newRow("logo") << logo;
}

// A photo's size, large enough for the stamp to be painted from the thread pool.
void TestWatermark::translucentStampMatchesPainterOnCallingThread()
{
    QFETCH(Watermark, watermark);

    QImage expected = filledImage(1400, 800, paper);
    QPainter painter(&expected);
    painter.setOpacity(0.5);
    if (watermark.usesText) {
        painter.setFont(watermark.font);
        painter.setPen(watermark.color);
        // The text row's anchor is the lower right.
        painter.drawText(expected.rect(), Qt::AlignRight | Qt::AlignBottom, watermark.text);
    } else {
        painter.drawImage(QPoint(550, 300), watermark.logo);
    }
    painter.end();

    const QImage actual = stamped(filledImage(1400, 800, paper), watermark);
    QVERIFY(actual != filledImage(1400, 800, paper));
    QCOMPARE(actual, expected);
}

void TestWatermark::stampFromPoolThreadFinishes()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QImage image;
    pool->start([&image] {
        image = stamped(filledImage(1400, 800, paper), logoMark(Anchor::Center, QSize(20, 10), 50));
    });
    const bool finished = pool->waitForDone(10000);
    pool->setMaxThreadCount(threads);
    QVERIFY(finished);
    QVERIFY(isCloseColor(image.pixel(700, 400), qRgb(255, 128, 128)));
}

void TestWatermark::reducedMarkCoversAsOnFullSize_data()
{
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("half, on the grid") << 2 << QPoint(10, 6);
    QTest::newRow("half, off the grid") << 2 << QPoint(11, 7);
    QTest::newRow("quarter, on the grid") << 4 << QPoint(8, 4);
    QTest::newRow("quarter, one past") << 4 << QPoint(9, 4);
    QTest::newRow("quarter, three past, two down") << 4 << QPoint(23, 6);
    QTest::newRow("eighth, five past") << 8 << QPoint(13, 21);
    QTest::newRow("quarter, left of and above the photo") << 4 << QPoint(-7, -2);
}

// The mark reduced for its place and drawn where its place falls on the reduced photo covers the
// pixels as the mark drawn on the photo at its own size covers them once that is reduced.
void TestWatermark::reducedMarkCoversAsOnFullSize()
{
    QFETCH(int, denominator);
    QFETCH(QPoint, position);
    QImage mark(19, 11, QImage::Format_ARGB32);
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x)
            mark.setPixelColor(x, y, QColor(x * 13, 255 - y * 20, (x * y * 7) % 256, 90 + (x + y) * 6));
    }
    QImage full(64, 48, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    QPainter(&full).drawImage(position, mark);
    const QImage expected
        = full.scaled(full.size() / denominator, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage reduced(full.size() / denominator, QImage::Format_ARGB32_Premultiplied);
    reduced.fill(Qt::transparent);
    const QPoint place(int(std::floor(position.x() / double(denominator))),
        int(std::floor(position.y() / double(denominator))));
    QPainter(&reduced).drawImage(place, markReducedAt(mark, denominator, position));
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            QVERIFY2(isCloseColor(reduced.pixel(x, y), expected.pixel(x, y)),
                qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestWatermark)
#include "tst_watermark.moc"

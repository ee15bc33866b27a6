#include "fixtures.h"
#include "photojob.h"
#include "photorender.h"
#include "reducedmark.h"
#include "runsettings.h"
#include "watermark.h"

#include <QPainter>
#include <QTest>
#include <QTextLayout>
#include <QThreadPool>

#include <cmath>

Q_DECLARE_METATYPE(Watermark)
Q_DECLARE_METATYPE(MarkSizeMode)
Q_DECLARE_METATYPE(MarkSize)

namespace {

// Measuring relies on these two colours being different: whatever is not exactly white counts as
// part of the mark. Red shares its full red channel with white, so blending one over the other
// changes only green and blue.
const QColor paper(Qt::white);
const QColor ink(255, 0, 0);

// The smallest rectangle holding every pixel that differs from the paper colour by more than the
// tolerance in a channel.
QRect inkedArea(const QImage& image, int tolerance = 0)
{
    const auto differs = [&](QRgb pixel) {
        return qAbs(qRed(pixel) - paper.red()) > tolerance || qAbs(qGreen(pixel) - paper.green()) > tolerance
            || qAbs(qBlue(pixel) - paper.blue()) > tolerance;
    };
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (differs(image.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

// How much ink a picture holds: the darkness of every pixel, added up.
qint64 inkAmount(const QImage& image)
{
    // White has a grey value of 255 and adds nothing, black adds 255. The sum is 64 bits wide
    // because an int would overflow at about 8.4 million black pixels.
    qint64 amount = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            amount += 255 - qGray(image.pixel(x, y));
    }
    return amount;
}

// Takes the image by value, so a caller's canvas stays blank and can be stamped again. The painter
// is handed over without a device, and a refused stamp comes back as a null image.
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

// Leaving the colour out passes an invalid QColor, which stands for no choice and is drawn black.
// Tests that need another size or style replace the 20 point font.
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

// The nine anchors with the photo's sizes, both ways up, that the relative-size tests run over.
void addAnchorRows()
{
    QTest::addColumn<QSize>("photoSize");
    QTest::addColumn<MarkSizeMode>("mode");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("marginPercent");
    QTest::addColumn<Anchor>("anchor");

    const std::pair<const char*, Anchor> anchors[] = { { "upper left", Anchor::UpperLeft },
        { "upper center", Anchor::UpperCenter }, { "upper right", Anchor::UpperRight },
        { "center left", Anchor::CenterLeft }, { "center", Anchor::Center },
        { "center right", Anchor::CenterRight }, { "lower left", Anchor::LowerLeft },
        { "lower center", Anchor::LowerCenter }, { "lower right", Anchor::LowerRight } };
    // Each anchor gets two rows. In the landscape ones 30% of 1201 is 360.3, so 360 pixels with a
    // margin of 40; in the portrait ones 45% of 999 is 449.55, so 450 pixels with a margin of 19
    // from 19.2.
    for (const auto& [name, anchor] : anchors) {
        QTest::addRow("landscape 1201x800, 30%% of the width, margin 5%%, %s", name)
            << QSize(1201, 800) << MarkSizeMode::PercentOfWidth << 30 << 5 << anchor;
        QTest::addRow("portrait 640x999, 45%% of the height, margin 3%%, %s", name)
            << QSize(640, 999) << MarkSizeMode::PercentOfHeight << 45 << 3 << anchor;
    }
    QTest::newRow("landscape, shorter side")
        << QSize(1500, 700) << MarkSizeMode::PercentOfShorterSide << 33 << 0 << Anchor::LowerRight;
    QTest::newRow("portrait, shorter side")
        << QSize(701, 1500) << MarkSizeMode::PercentOfShorterSide << 33 << 0 << Anchor::UpperLeft;
    QTest::newRow("landscape, longer side")
        << QSize(1500, 700) << MarkSizeMode::PercentOfLongerSide << 17 << 25 << Anchor::UpperRight;
    QTest::newRow("portrait, longer side")
        << QSize(700, 1501) << MarkSizeMode::PercentOfLongerSide << 17 << 25 << Anchor::LowerLeft;
    // The 60 pixel wide logo has to grow here to 90 pixels, and its height of 37.5 rounds to 38,
    // which still fits into 60.
    QTest::newRow("whole width, small photo")
        << QSize(90, 60) << MarkSizeMode::PercentOfWidth << 100 << 0 << Anchor::Center;
}

// Picks the side a percentage is taken of. The default branch serves PercentOfWidth; OwnSize would
// land there too, but no row that reaches this function uses it.
int sideOf(MarkSizeMode mode, const QSize& size)
{
    switch (mode) {
    case MarkSizeMode::PercentOfHeight:
        return size.height();
    case MarkSizeMode::PercentOfShorterSide:
        return qMin(size.width(), size.height());
    case MarkSizeMode::PercentOfLongerSide:
        return qMax(size.width(), size.height());
    default:
        return size.width();
    }
}

// Where the frame puts a mark of a size: x = m on the left, W - m - w on the right,
// W/2 - w/2 centred, and the same down.
QPoint framedCorner(Anchor anchor, const QSize& photo, const QSize& mark, int margin)
{
    // The arithmetic needs the anchors numbered from 0, left to right and then down, so 7 is
    // column 1, row 2. A 360x150 mark at the lower right of a 1201x800 photo with margin 40 starts
    // at 1201 - 40 - 360 = 801 and 800 - 40 - 150 = 610.
    const int column = int(anchor) % 3;
    const int row = int(anchor) / 3;
    const auto place = [margin](int where, int outer, int inner) {
        return where == 0 ? margin : where == 1 ? outer / 2 - inner / 2 : outer - margin - inner;
    };
    return QPoint(place(column, photo.width(), mark.width()), place(row, photo.height(), mark.height()));
}

// Starts from a text mark and swaps in a bold, italic and underlined font, so the fitting has all
// three styles to preserve. The 12 points are only a starting value, since the percentage decides
// the width.
Watermark relativeTextMark(Anchor anchor, MarkSizeMode mode, int percent, int marginPercent)
{
    Watermark watermark = textMark(anchor, QStringLiteral("\u00a9 Studio Nord 2026"), ink);
    TextStyle style;
    style.baseFont = QFont(QStringLiteral("Liberation Sans"));
    style.bold = true;
    style.italic = true;
    style.underline = true;
    style.pointSize = QStringLiteral("12");
    watermark.font = textWatermarkFont(style);
    watermark.size = { mode, percent };
    watermark.marginPercent = marginPercent;
    return watermark;
}

// The advance of the line as the painter's text layout gives it on the image, for the font the
// stamp is drawn in.
qreal laidOutAdvance(const QImage& image, const QFont& font, const QString& text)
{
    // The image is passed as the paint device so that the font is measured at its resolution. No
    // line width is set, which keeps the whole text on one line, and the advance is read after
    // endLayout has closed the layout.
    QTextLayout layout(text, font, &image);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return line.horizontalAdvance();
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
    void markColourIsWhatThePainterShows_data();
    void markColourIsWhatThePainterShows();
    void textSitsAtAnchor_data();
    void textSitsAtAnchor();
    void textColor_data();
    void textColor();
    void emptyTextDrawsNothing();
    void textIsCutAtEdges();
    void italicAndUnderlineChangeText();
    void boldDecidesTheStrokes();
    void fontTakesStyleAndSize_data();
    void fontTakesStyleAndSize();
    void textSizeFollowsPoints();
    void translucentStampMatchesPainterOnCallingThread_data();
    void translucentStampMatchesPainterOnCallingThread();
    void stampFromPoolThreadFinishes();

    void targetWidthAndMargin_data();
    void targetWidthAndMargin();
    void relativeLogoFitsThePhoto_data();
    void relativeLogoFitsThePhoto();
    void relativeTextFitsThePhoto_data();
    void relativeTextFitsThePhoto();
    void textMarginInsetsTheFrame_data();
    void textMarginInsetsTheFrame();
    void relativeTextIgnoresResolution();
    void ownSizeWithoutMarginDrawsAsBefore_data();
    void ownSizeWithoutMarginDrawsAsBefore();
    void markAndMarginSurviveResizing_data();
    void markAndMarginSurviveResizing();
    void reducedMarkCoversAsOnFullSize_data();
    void reducedMarkCoversAsOnFullSize();
};

void TestWatermark::logoLandsAtAnchor_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QSize>("logoSize");
    QTest::addColumn<Anchor>("anchor");
    QTest::addColumn<QPoint>("corner");

    // With these sizes the centred corner is 120/2 - 30/2 = 45 across and 90/2 - 20/2 = 35 down,
    // and the far one is 120 - 30 = 90 and 90 - 20 = 70.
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
    // Halving before subtracting gives 50 - 25 = 25, while halving the difference of 49 would give
    // 24.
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
    // Half of white's 255 in green and blue leaves 127.5, so 128; red is 255 in both colours and
    // stays.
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
    // The logo covers 15 to 24 both ways, so this pixel lies inside it. Blending may round by a
    // step, hence the comparison with a tolerance, while the untouched corner must match exactly.
    QVERIFY2(isCloseColor(image.pixel(20, 20), blended.rgb()), qPrintable(image.pixelColor(20, 20).name()));
    QCOMPARE(image.pixelColor(0, 0), paper);
}

void TestWatermark::logoKeepsItsOwnAlpha()
{
    Watermark watermark = logoMark(Anchor::UpperLeft, QSize(10, 10), 50);
    // Replaces the solid red with blue of about half alpha, which has to multiply with the mark's
    // 50% rather than be replaced by it. Red and green end at 255 * 0.75, about 191.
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
    // The table gives the pixels their meaning: index 0 is white and index 1 black, so fill(1)
    // makes a black picture. Red at half strength over black is in neither entry, so the stamped
    // image has to leave the two-colour table behind.
    source.setColorTable({ paper.rgb(), qRgb(0, 0, 0) });
    source.fill(1);

    const QImage image = stamped(source, logoMark(Anchor::UpperLeft, QSize(10, 10), 50));
    QVERIFY(!image.isNull());
    QVERIFY2(isCloseColor(image.pixel(5, 5), qRgb(128, 0, 0)), qPrintable(image.pixelColor(5, 5).name()));
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::black));
}

void TestWatermark::nullImageIsRefused()
{
    // stamped() would only show a null result, so the function is called directly to see that it
    // returns false and leaves the painter inactive.
    QImage image;
    QPainter painter;
    QVERIFY(!paintWatermark(painter, image, logoMark(Anchor::UpperLeft, QSize(4, 4))));
    QVERIFY(!painter.isActive());
}

void TestWatermark::markColourIsWhatThePainterShows_data()
{
    QTest::addColumn<Watermark>("watermark");
    QTest::addColumn<bool>("hasColour");

    const auto logoOf = [](const QImage& logo) {
        Watermark watermark;
        watermark.logo = logo;
        return watermark;
    };
    const auto textOf = [](const QColor& colour) {
        Watermark watermark;
        watermark.usesText = true;
        watermark.text = QStringLiteral("mark");
        watermark.color = colour;
        return watermark;
    };
    QImage greyWithHiddenRed = filledImage(20, 10, QColor(90, 90, 90, 200), QImage::Format_ARGB32);
    greyWithHiddenRed.setPixel(3, 3, qRgba(255, 0, 0, 0));
    QImage greyWithOneRed = greyWithHiddenRed;
    greyWithOneRed.setPixel(4, 4, qRgba(255, 0, 0, 10));
    QImage opaqueGreyWithOneBlue = filledImage(20, 10, QColor(90, 90, 90));
    opaqueGreyWithOneBlue.setPixel(19, 9, qRgb(90, 90, 91));
    QImage greyPalette(20, 10, QImage::Format_Indexed8);
    greyPalette.setColorTable({ qRgb(0, 0, 0), qRgba(200, 200, 200, 128) });
    greyPalette.fill(1);

    QTest::newRow("grey logo") << logoOf(filledImage(20, 10, QColor(90, 90, 90))) << false;
    QTest::newRow("grey logo, a transparent pixel red") << logoOf(greyWithHiddenRed) << false;
    QTest::newRow("grey logo, a faint red pixel") << logoOf(greyWithOneRed) << true;
    QTest::newRow("grey logo, a pixel a step blue") << logoOf(opaqueGreyWithOneBlue) << true;
    QTest::newRow("grey palette logo") << logoOf(greyPalette) << false;
    QTest::newRow("16-bit grey logo")
        << logoOf(filledImage(20, 10, Qt::gray).convertToFormat(QImage::Format_Grayscale16)) << false;
    QTest::newRow("red logo") << logoOf(filledImage(20, 10, Qt::red)) << true;
    QTest::newRow("black text") << textOf(Qt::black) << false;
    QTest::newRow("grey text") << textOf(QColor(128, 128, 128, 100)) << false;
    QTest::newRow("red text") << textOf(QColor(200, 0, 0)) << true;
    QTest::newRow("text a step from grey") << textOf(QColor(128, 128, 129)) << true;
}

// A mark has colour when the painter would put some on a grey photo; transparent pixels put none.
void TestWatermark::markColourIsWhatThePainterShows()
{
    QFETCH(Watermark, watermark);
    QFETCH(bool, hasColour);
    QCOMPARE(markHasColour(watermark), hasColour);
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
    // Start and end are the first and last inked pixel. Across the 300 pixel width, left means a
    // start up to 6 and an end below 100, right means an end from 293 and a start above 200.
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

    // The check by thirds is coarse, so the picture must also equal, pixel for pixel, what a plain
    // painter draws with the same flags. No pen is set because this mark has no colour and the
    // painter's default is black.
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
    // Only the centre is read, since the edges of the glyph may be blended with the paper.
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
    // At 20 points the word is wider than the 60 pixel canvas. Ink in the last column shows that
    // it runs over the edge, and none below the upper half shows that it did not wrap onto a
    // second line.
    const QRect area = inkedArea(image);
    QCOMPARE(area.right(), image.width() - 1);
    QVERIFY(area.bottom() < image.height() / 2);
}

void TestWatermark::italicAndUnderlineChangeText()
{
    const QImage canvas = filledImage(300, 100, paper);
    const QString text = QStringLiteral("Mark");
    // The variants are copies that differ in one font attribute each, so a changed picture can
    // come only from that attribute.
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

// The form's font is bold: Bold pressed draws the family's bold strokes, unpressed its regular
// ones, the same as from a regular font.
void TestWatermark::boldDecidesTheStrokes()
{
    const QImage canvas = filledImage(300, 100, paper);
    // Crosses the weight of the form's font with the state of the Bold button, so that the four
    // combinations can be drawn and compared.
    const auto fontOf = [](bool isBaseBold, bool isBold) {
        TextStyle style;
        style.baseFont = QFont(QStringLiteral("Liberation Sans"));
        style.baseFont.setBold(isBaseBold);
        style.bold = isBold;
        style.pointSize = QStringLiteral("24");
        return textWatermarkFont(style);
    };
    const auto drawnIn = [&](const QFont& font) {
        Watermark watermark = textMark(Anchor::Center, QStringLiteral("Mark"), Qt::black);
        watermark.font = font;
        return stamped(canvas, watermark);
    };
    // QFontInfo reports the font that was really matched, while QFont itself would only repeat the
    // weight asked for.
    QCOMPARE(QFontInfo(fontOf(true, false)).weight(), int(QFont::Normal));
    QCOMPARE(QFontInfo(fontOf(true, true)).weight(), int(QFont::Bold));
    const QImage bold = drawnIn(fontOf(true, true));
    const QImage regular = drawnIn(fontOf(true, false));
    QVERIFY(bold != regular);
    QCOMPARE(regular, drawnIn(fontOf(false, false)));
    QCOMPARE(bold, drawnIn(fontOf(false, true)));
    // Bold strokes are thicker: more ink for the same word.
    QVERIFY2(inkAmount(bold) > inkAmount(regular) * 5 / 4,
        qPrintable(QStringLiteral("%1 against %2").arg(inkAmount(bold)).arg(inkAmount(regular))));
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
    QTest::newRow("bold base font, bold button") << true << true << false << false << "12" << true << 12.0;
    QTest::newRow("bold base font, no bold button")
        << true << false << false << false << "12" << false << 12.0;
    // A size of 10.5 has to be read as a real number; a reader for whole numbers would not give
    // it.
    QTest::newRow("fractional size") << true << false << true << true << "10.5" << false << 10.5;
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
    // 33 points is a size no row asks for, so finding it afterwards proves that the base size was
    // kept.
    style.baseFont = QFont(QStringLiteral("Liberation Sans"), 33);
    style.baseFont.setBold(baseBold);
    style.bold = bold;
    style.italic = italic;
    style.underline = underline;
    style.pointSize = pointSize;

    const QFont font = textWatermarkFont(style);
    QCOMPARE(font.weight(), expectBold ? QFont::Bold : QFont::Normal);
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
    // Half a point more must count: 10.5 points at 300 dpi are 43.75 pixels, against about 41.7
    // for 10 and 45.8 for 11. Dropping or rounding the fraction would make the picture equal one
    // of its neighbours.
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
    // One pixel gets its own colour and alpha, so the logo is no longer uniform and its
    // transparency must combine with the mark's 50%.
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
    // Rules out a stamp that drew nothing. The comparison after it is exact, so no seam or
    // rounding difference is tolerated.
    QVERIFY(actual != filledImage(1400, 800, paper));
    QCOMPARE(actual, expected);
}

void TestWatermark::stampFromPoolThreadFinishes()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    // With a single worker, the task that stamps occupies the whole pool. A stamp that waited for
    // another pool task would never get a thread, and waitForDone would give up after ten seconds.
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    QImage image;
    pool->start([&image] {
        image = stamped(filledImage(1400, 800, paper), logoMark(Anchor::Center, QSize(20, 10), 50));
    });
    const bool finished = pool->waitForDone(10000);
    // The thread count is put back before the checks, because a failing QVERIFY returns at once
    // and would leave the shared pool with one thread for the tests that follow.
    pool->setMaxThreadCount(threads);
    QVERIFY(finished);
    QVERIFY(isCloseColor(image.pixel(700, 400), qRgb(255, 128, 128)));
}

void TestWatermark::targetWidthAndMargin_data()
{
    QTest::addColumn<MarkSize>("size");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<int>("marginPercent");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("margin");

    // A width of 0 is the answer for a mark that keeps its own size, and the 50 in this row shows
    // that its percentage is then ignored.
    QTest::newRow("own size") << MarkSize { MarkSizeMode::OwnSize, 50 } << QSize(1000, 800) << 0 << 0 << 0;
    QTest::newRow("width") << MarkSize { MarkSizeMode::PercentOfWidth, 20 } << QSize(1001, 800) << 1 << 200
                           << 8;
    QTest::newRow("width, half rounds up")
        << MarkSize { MarkSizeMode::PercentOfWidth, 25 } << QSize(1922, 800) << 0 << 481 << 0;
    // 20% of 803 is 160.6, so 161. The margin comes from the shorter side, here the height: 25% of
    // 803 is 200.75, so 201.
    QTest::newRow("height") << MarkSize { MarkSizeMode::PercentOfHeight, 20 } << QSize(1000, 803) << 25 << 161
                            << 201;
    QTest::newRow("shorter of a portrait")
        << MarkSize { MarkSizeMode::PercentOfShorterSide, 10 } << QSize(4000, 6000) << 2 << 400 << 80;
    // The mark may follow the longer side, but the margin still follows the shorter: 10% of 6000
    // is 600, 3% of 4000 is 120.
    QTest::newRow("longer of a portrait")
        << MarkSize { MarkSizeMode::PercentOfLongerSide, 10 } << QSize(4000, 6000) << 3 << 600 << 120;
    QTest::newRow("margin rounds to nearest")
        << MarkSize { MarkSizeMode::PercentOfWidth, 100 } << QSize(130, 250) << 5 << 130 << 7;
    // 1% of 40 is 0.4 and would round to 0, which means own size, so the result is held at 1 or
    // more.
    QTest::newRow("never narrower than a pixel")
        << MarkSize { MarkSizeMode::PercentOfWidth, 1 } << QSize(40, 30) << 0 << 1 << 0;
}

void TestWatermark::targetWidthAndMargin()
{
    QFETCH(MarkSize, size);
    QFETCH(QSize, photo);
    QFETCH(int, marginPercent);
    QFETCH(int, width);
    QFETCH(int, margin);

    QCOMPARE(markTargetWidth(size, photo), width);
    QCOMPARE(marginPixels(marginPercent, photo), margin);
}

void TestWatermark::relativeLogoFitsThePhoto_data() { addAnchorRows(); }

// A solid logo scales to a solid block, so the ink shows its size and place to the pixel.
void TestWatermark::relativeLogoFitsThePhoto()
{
    QFETCH(QSize, photoSize);
    QFETCH(MarkSizeMode, mode);
    QFETCH(int, percent);
    QFETCH(int, marginPercent);
    QFETCH(Anchor, anchor);

    Watermark watermark = logoMark(anchor, QSize(60, 25));
    watermark.size = { mode, percent };
    watermark.marginPercent = marginPercent;
    const QImage image = stamped(filledImage(photoSize.width(), photoSize.height(), paper), watermark);

    // The expected numbers repeat the rounding instead of calling markTargetWidth and
    // marginPixels. The height follows from the rounded width and the logo's 60x25 shape: 450
    // pixels wide gives 187.5, so 188.
    const int width = qRound(sideOf(mode, photoSize) * percent / 100.0);
    const int height = qRound(width * 25 / 60.0);
    const int margin = qRound(qMin(photoSize.width(), photoSize.height()) * marginPercent / 100.0);
    const QRect area = inkedArea(image);
    QCOMPARE(area.size(), QSize(width, height));
    QCOMPARE(area.topLeft(), framedCorner(anchor, photoSize, area.size(), margin));
    QCOMPARE(image.pixelColor(area.center()), ink);
}

void TestWatermark::relativeTextFitsThePhoto_data() { addAnchorRows(); }

void TestWatermark::relativeTextFitsThePhoto()
{
    QFETCH(QSize, photoSize);
    QFETCH(MarkSizeMode, mode);
    QFETCH(int, percent);
    QFETCH(int, marginPercent);
    QFETCH(Anchor, anchor);

    const Watermark watermark = relativeTextMark(anchor, mode, percent, marginPercent);
    QImage canvas = filledImage(photoSize.width(), photoSize.height(), paper);
    const int width = qRound(sideOf(mode, photoSize) * percent / 100.0);
    // The fit yields a font with a whole pixel size and a scale for the rest. With a 40 pixel
    // font, the check on the scale below allows it to stray from 1 by less than 1/40.
    const FittedText fitted = fitTextToWidth(watermark.font, watermark.text, width, canvas);
    const qreal advance = laidOutAdvance(canvas, fitted.font, watermark.text) * fitted.scale;
    QVERIFY2(qAbs(advance - width) <= 1, qPrintable(QString("%1 laid out for %2").arg(advance).arg(width)));
    QVERIFY(fitted.font.bold() && fitted.font.italic() && fitted.font.underline());
    // The size is the nearest whole pixel size: the scale only makes up the rounding.
    QVERIFY2(qAbs(fitted.scale - 1) * fitted.font.pixelSize() < 1, qPrintable(QString::number(fitted.scale)));

    const QImage image = stamped(canvas, watermark);
    const int margin = qRound(qMin(photoSize.width(), photoSize.height()) * marginPercent / 100.0);
    const QRectF frame
        = QRectF(0, 0, photoSize.width(), photoSize.height()).adjusted(margin, margin, -margin, -margin);
    QImage expected = canvas;
    QPainter painter(&expected);
    painter.setFont(fitted.font);
    painter.setPen(ink);
    // The painter's scale also applies to coordinates, so the frame is divided by it first and
    // lands on its real pixels again. Without the division the text would drift off the margin
    // whenever the scale is not 1.
    painter.scale(fitted.scale, fitted.scale);
    painter.drawText(QRectF(frame.topLeft() / fitted.scale, frame.size() / fitted.scale),
        int(textAlignment(anchor)), watermark.text);
    painter.end();
    QCOMPARE(image, expected);
    // The ink lies within the line's box, which is the asked width, and the box touches the frame,
    // but for the glyphs' side bearings and the italic's overhang.
    const QRect area = inkedArea(image);
    QVERIFY(area.width() <= width + 2);
    QVERIFY(area.width() >= width * 9 / 10);
    // The allowance grows with the mark, since bearings grow with the glyphs: 360 pixels allow 14,
    // and narrow marks still get 3.
    const int bearings = qMax(3, width / 25);
    const int column = int(anchor) % 3;
    if (column == 0)
        QVERIFY2(qAbs(area.left() - margin) <= bearings, qPrintable(QString::number(area.left())));
    if (column == 2)
        QVERIFY2(qAbs(photoSize.width() - margin - 1 - area.right()) <= bearings,
            qPrintable(QString::number(area.right())));
}

void TestWatermark::textMarginInsetsTheFrame_data()
{
    QTest::addColumn<Anchor>("anchor");
    for (int anchor = 0; anchor < 9; ++anchor)
        QTest::addRow("anchor %d", anchor) << Anchor(anchor);
}

// With its size in points, text within a margin is the text of the smaller photo the frame
// leaves, moved in by the margin, with nothing drawn outside the frame.
void TestWatermark::textMarginInsetsTheFrame()
{
    QFETCH(Anchor, anchor);
    const QSize photo(420, 300);
    Watermark framed = textMark(anchor, QStringLiteral("Mark"), ink);
    framed.marginPercent = 10;
    // 10% of the shorter side, 300, written out. The frame it leaves is 360x240.
    const int margin = 30;

    const QImage image = stamped(filledImage(photo.width(), photo.height(), paper), framed);
    Watermark unframed = framed;
    unframed.marginPercent = 0;
    const QImage inner
        = stamped(filledImage(photo.width() - 2 * margin, photo.height() - 2 * margin, paper), unframed);
    QVERIFY(inkedArea(inner).isValid());
    QCOMPARE(image.copy(margin, margin, inner.width(), inner.height()), inner);
    QVERIFY(QRect(margin, margin, inner.width(), inner.height()).contains(inkedArea(image)));
}

void TestWatermark::relativeTextIgnoresResolution()
{
    const Watermark watermark = relativeTextMark(Anchor::Center, MarkSizeMode::PercentOfWidth, 50, 0);
    QImage lowResolution = filledImage(800, 400, paper);
    // Both images hold the same pixels and differ only in resolution. Point sizes would draw
    // larger at 300 dpi, but a mark of 50% is 400 pixels wide on either.
    QImage highResolution = lowResolution;
    highResolution.setDotsPerMeterX(qRound(300 / 0.0254));
    highResolution.setDotsPerMeterY(highResolution.dotsPerMeterX());
    QCOMPARE(stamped(highResolution, watermark), stamped(lowResolution, watermark));
}

void TestWatermark::ownSizeWithoutMarginDrawsAsBefore_data()
{
    QTest::addColumn<Anchor>("anchor");
    QTest::addColumn<bool>("usesText");
    for (int anchor = 0; anchor < 9; ++anchor) {
        QTest::addRow("logo, anchor %d", anchor) << Anchor(anchor) << false;
        QTest::addRow("text, anchor %d", anchor) << Anchor(anchor) << true;
    }
}

// The pixels today's stamp gives: the logo or the text drawn with the whole image as its frame.
void TestWatermark::ownSizeWithoutMarginDrawsAsBefore()
{
    QFETCH(Anchor, anchor);
    QFETCH(bool, usesText);
    // Size mode and margin are left at their defaults, so the test also holds those defaults to
    // mean own size and no margin. A margin or a fit would move or rescale the mark and break the
    // comparison.
    Watermark watermark;
    QImage expected = filledImage(301, 200, paper);
    QPainter painter(&expected);
    if (usesText) {
        watermark = textMark(anchor, QStringLiteral("Own size"), ink);
        painter.setFont(watermark.font);
        painter.setPen(ink);
        painter.drawText(expected.rect(), int(textAlignment(anchor)), watermark.text);
    } else {
        watermark = logoMark(anchor, QSize(31, 17), 60);
        watermark.logo.setPixelColor(3, 3, QColor(0, 200, 0, 90));
        painter.setOpacity(0.6);
        painter.drawImage(QPointF(logoPosition(anchor, expected.size(), QSize(31, 17))), watermark.logo);
    }
    painter.end();
    QCOMPARE(stamped(filledImage(301, 200, paper), watermark), expected);
}

void TestWatermark::markAndMarginSurviveResizing_data()
{
    QTest::addColumn<bool>("usesText");
    QTest::newRow("logo") << false;
    QTest::newRow("text") << true;
}

// Stamped before the resize, a mark keeps its share of the photo and its margin, in proportion.
void TestWatermark::markAndMarginSurviveResizing()
{
    QFETCH(bool, usesText);
    RunSettings settings;
    settings.watermark = usesText ? relativeTextMark(Anchor::LowerRight, MarkSizeMode::PercentOfWidth, 40, 5)
                                  : logoMark(Anchor::LowerRight, QSize(50, 20));
    settings.watermark.size = { MarkSizeMode::PercentOfWidth, 40 };
    settings.watermark.marginPercent = 5;
    settings.resize = { true, true, 1000, -1 };
    QImage photo = filledImage(4000, 2400, paper);
    QCOMPARE(finishPhoto(settings, photo), PhotoResult::Saved);
    QCOMPARE(photo.size(), QSize(1000, 600));

    // The resize's Lanczos filter rings for a few pixels around the mark's edges, its first lobe
    // by up to 7% of the step (17 of the 255 here), as ImageMagick's Lanczos does.
    const QRect area = inkedArea(photo, 20);
    // 5% of the shorter side is 120 pixels before and 30 after the resize; the mark is 1600
    // pixels wide before, 400 after. Text ink sits inside the line's box, within its bearings.
    const int slack = usesText ? 4 : 1;
    QVERIFY2(qAbs(area.width() - 400) <= slack, qPrintable(QString::number(area.width())));
    QVERIFY2(qAbs(999 - area.right() - 30) <= slack, qPrintable(QString::number(area.right())));
    QVERIFY2(
        qAbs(599 - area.bottom() - 30) <= (usesText ? 12 : 1), qPrintable(QString::number(area.bottom())));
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
    // 19 and 11 are not multiples of any denominator used, so even a mark that starts on the grid
    // ends inside a reduced pixel.
    QImage mark(19, 11, QImage::Format_ARGB32);
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x)
            mark.setPixelColor(x, y, QColor(x * 13, 255 - y * 20, (x * y * 7) % 256, 90 + (x + y) * 6));
    }
    // 64x48 divides evenly by 2, 4 and 8, so each reduced pixel stands for a whole square block.
    // The transparent ground lets the comparison see coverage in the alpha as well as colour.
    QImage full(64, 48, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the image is finished before it is
    // scaled.
    QPainter(&full).drawImage(position, mark);
    const QImage expected
        = full.scaled(full.size() / denominator, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage reduced(full.size() / denominator, QImage::Format_ARGB32_Premultiplied);
    reduced.fill(Qt::transparent);
    // Floor, not integer division, because the place may be negative: -7 / 4 is -1.75 and must go
    // to -2, where integer division would give -1 and shift the mark by a pixel. The rest, here 1
    // pixel past the grid, is what markReducedAt has to take in from the full position.
    const QPoint place(int(std::floor(position.x() / double(denominator))),
        int(std::floor(position.y() / double(denominator))));
    QPainter(&reduced).drawImage(place, markReducedAt(mark, denominator, position));
    for (int y = 0; y < reduced.height(); ++y) {
        for (int x = 0; x < reduced.width(); ++x) {
            // Two ways of rounding meet here, so colours only have to be close; the message names
            // the first pixel that is off.
            QVERIFY2(isCloseColor(reduced.pixel(x, y), expected.pixel(x, y)),
                qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestWatermark)
#include "tst_watermark.moc"

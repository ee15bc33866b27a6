#include "fixtures.h"
#include "markcontrast.h"
#include "markeffects.h"
#include "watermark.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <vector>

Q_DECLARE_METATYPE(Anchor)

namespace {

Watermark whiteText(Anchor anchor, const QColor& colour, int pointSize)
{
    Watermark watermark;
    watermark.anchor = anchor;
    watermark.usesText = true;
    watermark.text = QStringLiteral("Hgw@ 2026");
    watermark.color = colour;
    TextStyle style;
    style.baseFont = QFont(QStringLiteral("Liberation Sans"));
    style.bold = true;
    style.pointSize = QString::number(pointSize);
    watermark.font = textWatermarkFont(style);
    return watermark;
}

QImage stamped(QImage image, const Watermark& watermark)
{
    QPainter painter;
    if (!paintWatermark(painter, image, watermark))
        return QImage();
    return image;
}

// The same mark on a photo decoded reduced by the denominator: the photo's pixels averaged a
// square at a time, as libjpeg's reduced decode gives them.
QImage stampedReduced(const QImage& photo, const Watermark& watermark, int denominator)
{
    QImage image = denominator == 1
        ? photo
        : photo.scaled(photo.size() / denominator, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDotsPerMeterX(photo.dotsPerMeterX());
    image.setDotsPerMeterY(photo.dotsPerMeterY());
    QPainter painter;
    const bool painted = denominator == 1 ? paintWatermark(painter, image, watermark)
                                          : paintWatermark(painter, image, watermark, photo.size(), denominator);
    return painted ? image : QImage();
}

qreal luminanceOf(QRgb pixel) { return relativeLuminance(QColor(pixel)); }

// The median luminance of the pixels, sorted here rather than counted.
qreal sortedMedian(const QImage& image, const QRect& area)
{
    std::vector<qreal> values;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            values.push_back(luminanceOf(image.pixel(x, y)));
    }
    std::sort(values.begin(), values.end());
    return values.at((values.size() - 1) / 2);
}

struct DrawnMark {
    QRect area;
    QRgb colour = 0;
};

// The pixels the stamp changed, and the colour most of them took: the glyphs' inside, drawn in
// the mark's colour alone.
DrawnMark drawnMark(const QImage& before, const QImage& after)
{
    DrawnMark mark;
    QHash<QRgb, int> counts;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QRgb pixel = after.pixel(x, y);
            if (pixel == before.pixel(x, y))
                continue;
            mark.area |= QRect(x, y, 1, 1);
            ++counts[pixel];
        }
    }
    int most = 0;
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.value() > most) {
            most = count.value();
            mark.colour = count.key();
        }
    }
    return mark;
}

// Black stripes 8 pixels high, 16 apart: a third of the photo black, and the same at every reduced
// decode up to an eighth.
QImage mostlyWhite(int width, int height)
{
    QImage photo = filledImage(width, height, Qt::white);
    QPainter painter(&photo);
    for (int y = 0; y < height; y += 24)
        painter.fillRect(0, y, width, 8, Qt::black);
    return photo;
}

QImage halfBlackHalfWhite(int width, int height)
{
    QImage photo = filledImage(width, height, Qt::white);
    QPainter(&photo).fillRect(0, 0, width / 2, height, Qt::black);
    return photo;
}

// The Euclidean distance from each pixel to the nearest pixel of the mask, up to a limit.
std::vector<qreal> distancesTo(const std::vector<bool>& mask, const QSize& size, int limit)
{
    std::vector<qreal> distances(mask.size(), limit + 1);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            for (int dy = -limit; dy <= limit; ++dy) {
                for (int dx = -limit; dx <= limit; ++dx) {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= size.width() || sy >= size.height()
                        || !mask[size_t(sy) * size.width() + sx])
                        continue;
                    qreal& distance = distances[size_t(y) * size.width() + x];
                    distance = qMin(distance, std::hypot(qreal(dx), qreal(dy)));
                }
            }
        }
    }
    return distances;
}

} // namespace

class TestMarkEffects : public QObject {
    Q_OBJECT

private slots:
    void readableColourReachesContrast_data();
    void readableColourReachesContrast();
    void automaticColourReadsOnThePhoto_data();
    void automaticColourReadsOnThePhoto();
    void oneColouredLogoTakesTheChosenColour();
    void outlineRingsTheGlyphs_data();
    void outlineRingsTheGlyphs();
    void logoOutlineFollowsItsShape();
    void shadowIsOffsetAndFallsOff();
    void shadowLiesDownRightOfText();
    void effectsFollowTurnedAndRepeatedMarks_data();
    void effectsFollowTurnedAndRepeatedMarks();
};

void TestMarkEffects::readableColourReachesContrast_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<qreal>("background");
    for (const QColor& colour : { QColor(Qt::white), QColor(Qt::black), QColor(128, 128, 128),
             QColor(255, 220, 0), QColor(200, 30, 30), QColor(20, 40, 200) }) {
        for (const qreal background : { 0.0, 0.02, 0.12, 0.179, 0.183, 0.3, 0.6, 1.0 })
            QTest::addRow("%s on %.3f", qPrintable(colour.name()), background) << colour << background;
    }
}

// Against every background the colour reaches 4.5 : 1, unchanged where it already does, and it
// moves by as little as it can: one step of its channels less would not reach it.
void TestMarkEffects::readableColourReachesContrast()
{
    QFETCH(QColor, colour);
    QFETCH(qreal, background);
    const QColor chosen = readableColour(colour, background);
    QVERIFY2(contrastRatio(relativeLuminance(chosen), background) >= readableContrast,
        qPrintable(chosen.name()));
    if (contrastRatio(relativeLuminance(colour), background) >= readableContrast + 0.01)
        QCOMPARE(chosen.name(), colour.name());
    QCOMPARE(contrastRatio(0, 1), 21.0);
}

void TestMarkEffects::automaticColourReadsOnThePhoto_data()
{
    QTest::addColumn<int>("denominator");
    QTest::addColumn<QImage>("photo");
    QTest::addColumn<Anchor>("anchor");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("isKept");
    const QImage black = filledImage(1600, 800, Qt::black);
    const QImage white = filledImage(1600, 800, Qt::white);
    const QImage grey = filledImage(1600, 800, QColor(128, 128, 128));
    const QImage halves = halfBlackHalfWhite(1600, 800);
    const QImage stripes = mostlyWhite(1600, 800);
    for (const int denominator : { 1, 2, 4, 8 }) {
        const auto row = [&](const char* name) -> QTestData& {
            return QTest::addRow("%s, 1/%d", name, denominator) << denominator;
        };
        row("white on black") << black << Anchor::LowerRight << QColor(Qt::white) << true;
        row("white on white") << white << Anchor::LowerRight << QColor(Qt::white) << false;
        row("black on white") << white << Anchor::UpperLeft << QColor(Qt::black) << true;
        row("black on black") << black << Anchor::Center << QColor(Qt::black) << false;
        row("white on mid-grey") << grey << Anchor::LowerRight << QColor(Qt::white) << false;
        row("black on mid-grey") << grey << Anchor::UpperLeft << QColor(Qt::black) << true;
        row("yellow on mid-grey") << grey << Anchor::Center << QColor(255, 220, 0) << false;
        row("white on the black half") << halves << Anchor::LowerLeft << QColor(Qt::white) << true;
        row("white on the white half") << halves << Anchor::LowerRight << QColor(Qt::white) << false;
        row("black on the black half") << halves << Anchor::UpperLeft << QColor(Qt::black) << false;
        row("red on the white half") << halves << Anchor::UpperRight << QColor(220, 0, 0) << true;
        row("white on stripes, a third black") << stripes << Anchor::LowerRight << QColor(Qt::white) << false;
    }
}

// The text reaches 4.5 : 1 against the median of the photo's pixels under it, keeps its colour
// where that already does, and a photo decoded reduced gets the colour the whole decode gets.
void TestMarkEffects::automaticColourReadsOnThePhoto()
{
    QFETCH(int, denominator);
    QFETCH(QImage, photo);
    QFETCH(Anchor, anchor);
    QFETCH(QColor, colour);
    QFETCH(bool, isKept);
    Watermark watermark = whiteText(anchor, colour, 20);
    watermark.size = { MarkSizeMode::PercentOfWidth, 40 };
    watermark.marginPercent = 2;
    watermark.choosesColour = true;

    const QImage full = stampedReduced(photo, watermark, 1);
    const DrawnMark onFull = drawnMark(photo, full);
    QVERIFY(!onFull.area.isEmpty());
    const QImage reducedPhoto = denominator == 1
        ? photo
        : photo.scaled(photo.size() / denominator, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage reduced = stampedReduced(photo, watermark, denominator);
    const DrawnMark onReduced = drawnMark(reducedPhoto, reduced);
    QVERIFY(!onReduced.area.isEmpty());

    QCOMPARE(QColor(onReduced.colour).name(), QColor(onFull.colour).name());
    const qreal under = sortedMedian(reducedPhoto, onReduced.area);
    const qreal contrast = contrastRatio(luminanceOf(onReduced.colour), under);
    QVERIFY2(contrast >= readableContrast, qPrintable(QString::number(contrast)));
    QCOMPARE(QColor(onReduced.colour).name() == colour.name(), isKept);
}

// A logo of one colour takes the colour chosen for the photo; its transparency stays.
void TestMarkEffects::oneColouredLogoTakesTheChosenColour()
{
    QImage logo(60, 30, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(250, 250, 250));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(2, 2, 56, 26));
    painter.end();
    Watermark watermark;
    watermark.anchor = Anchor::Center;
    watermark.logo = logo;
    watermark.choosesColour = true;
    QCOMPARE(singleColourOf(logo).name(), QColor(250, 250, 250).name());

    const QImage photo = filledImage(200, 100, QColor(230, 230, 230));
    const QImage result = stamped(photo, watermark);
    const QRgb middle = result.pixel(100, 50);
    QVERIFY2(contrastRatio(luminanceOf(middle), luminanceOf(photo.pixel(0, 0))) >= readableContrast,
        qPrintable(QColor(middle).name()));
    QCOMPARE(result.pixel(71, 36), photo.pixel(71, 36));

    QImage twoColours = logo;
    twoColours.setPixelColor(30, 15, QColor(0, 0, 255));
    QVERIFY(!singleColourOf(twoColours).isValid());
    watermark.logo = twoColours;
    QCOMPARE(QColor(stamped(photo, watermark).pixel(90, 50)).name(), QColor(250, 250, 250).name());
}

void TestMarkEffects::outlineRingsTheGlyphs_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("white text, black ring") << QColor(Qt::white) << 100 << 48;
    QTest::newRow("black text, white ring") << QColor(Qt::black) << 100 << 48;
    QTest::newRow("yellow text, black ring, large") << QColor(255, 220, 0) << 100 << 96;
    QTest::newRow("white text at half opacity") << QColor(Qt::white) << 50 << 48;
}

// Around every glyph a ring in the contrasting colour, as wide as a sixteenth of the line's
// height within a pixel, blended at the mark's opacity; none of it inside the glyphs. The ring is
// measured from the centres of the pixels the glyphs cover at least half.
void TestMarkEffects::outlineRingsTheGlyphs()
{
    QFETCH(QColor, colour);
    QFETCH(int, opacity);
    QFETCH(int, pointSize);
    const int background = 128;
    const QImage photo = filledImage(640, 200, QColor(background, background, background));
    Watermark watermark = whiteText(Anchor::Center, colour, pointSize);
    watermark.opacityPercent = opacity;
    const QImage plain = stamped(photo, watermark);
    watermark.hasOutline = true;
    const QImage outlined = stamped(photo, watermark);
    const qreal width = QFontMetricsF(watermark.font, &photo).height() / 16;
    const int ringValue = relativeLuminance(colour) > 0.18 ? 0 : 255;
    const int expectedRing = qRound(background + (ringValue - background) * opacity / 100.0);

    const auto channel = [](const QImage& image, int x, int y) { return qGreen(image.pixel(x, y)); };
    const int textStep = qAbs(colour.green() - background) * opacity / 100;
    std::vector<bool> glyphs(size_t(photo.width()) * photo.height());
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            glyphs[size_t(y) * photo.width() + x] = qAbs(channel(plain, x, y) - background) > textStep / 2;
    }
    const int limit = int(std::ceil(width)) + 3;
    const std::vector<qreal> distances = distancesTo(glyphs, photo.size(), limit);
    int ringPixels = 0;
    for (int y = 1; y < photo.height() - 1; ++y) {
        for (int x = 1; x < photo.width() - 1; ++x) {
            const qreal distance = distances[size_t(y) * photo.width() + x];
            const QString where = QStringLiteral("at %1,%2, %3 from the glyphs").arg(x).arg(y).arg(distance);
            const int value = channel(outlined, x, y);
            // Next to the glyphs their smooth edges lie over the ring; beyond, it is the ring alone.
            if (distance >= 1.5 && distance <= width - 1) {
                QVERIFY2(qAbs(value - expectedRing) <= qAbs(background - expectedRing) / 5,
                    qPrintable(where + QStringLiteral(": %1").arg(value)));
                ++ringPixels;
            } else if (distance >= width + 1.5) {
                QVERIFY2(qAbs(value - background) <= 1, qPrintable(where + QStringLiteral(": %1").arg(value)));
            }
            bool isInside = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx)
                    isInside = isInside && distances[size_t(y + dy) * photo.width() + x + dx] == 0;
            }
            if (isInside)
                QVERIFY2(qAbs(value - channel(plain, x, y)) <= 40, qPrintable(where));
        }
    }
    QVERIFY2(ringPixels > 400, qPrintable(QString::number(ringPixels)));
}

// A logo's outline follows its opaque shape, not its rectangle.
void TestMarkEffects::logoOutlineFollowsItsShape()
{
    QImage logo(90, 90, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.fillRect(30, 0, 30, 90, Qt::white);
    painter.fillRect(0, 30, 90, 30, Qt::white);
    painter.end();
    Watermark watermark;
    watermark.anchor = Anchor::Center;
    watermark.logo = logo;
    watermark.hasOutline = true;
    const QImage photo = filledImage(200, 200, QColor(128, 128, 128));
    const QImage result = stamped(photo, watermark);
    QCOMPARE(markEffectSizesFor(logoMarkHeight(90)).outlineWidth, 1.875);
    const QPoint corner(55, 55);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(30, 10))), 255);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(29, 10))), 0);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(28, 10))), 80);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(27, 10))), 128);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(45, -1))), 0);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(45, -3))), 128);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(10, 10))), 128);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(29, 29))), 0);
    QCOMPARE(qGreen(result.pixel(corner + QPoint(27, 27))), 128);
}

// The shadow is the mark's shape moved down and right by the offset, as dense as three quarters of
// the mark inside, and fading smoothly over the blur's reach beyond its edges.
void TestMarkEffects::shadowIsOffsetAndFallsOff()
{
    QImage layer(160, 160, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter(&layer).fillRect(50, 50, 40, 40, Qt::white);
    const int offset = 6;
    const int blur = 9;
    const QImage shadow = shadowOf(layer, offset, blur, Qt::black);

    qreal weight = 0;
    QPointF centre;
    for (int y = 0; y < shadow.height(); ++y) {
        for (int x = 0; x < shadow.width(); ++x) {
            const int alpha = qAlpha(shadow.pixel(x, y));
            QCOMPARE(qGray(shadow.pixel(x, y)), 0);
            weight += alpha;
            centre += QPointF(x, y) * alpha;
        }
    }
    centre /= weight;
    QVERIFY2(qAbs(centre.x() - (69.5 + offset)) < 0.5 && qAbs(centre.y() - (69.5 + offset)) < 0.5,
        qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));

    const int row = 70 + offset;
    QVERIFY(qAbs(qAlpha(shadow.pixel(70 + offset, row)) - 191) <= 2);
    const int edge = 90 + offset;
    int previous = 256;
    for (int x = edge - blur; x <= edge + blur; ++x) {
        const int alpha = qAlpha(shadow.pixel(x, row));
        QVERIFY2(alpha <= previous, qPrintable(QStringLiteral("at %1").arg(x)));
        previous = alpha;
    }
    QVERIFY(qAlpha(shadow.pixel(edge - blur - 1, row)) > 185);
    QVERIFY(qAbs(qAlpha(shadow.pixel(edge, row)) + qAlpha(shadow.pixel(edge - 1, row)) - 191) <= 12);
    // Three box blurs fall off as a Gaussian does, steep at the edge and gently at the ends, where one
    // box would fall off in a straight line.
    QVERIFY(qAlpha(shadow.pixel(edge + blur / 2, row)) > 0);
    QVERIFY2(qAlpha(shadow.pixel(edge + blur / 2, row)) < 191 * 0.18,
        qPrintable(QString::number(qAlpha(shadow.pixel(edge + blur / 2, row)))));
    QCOMPARE(qAlpha(shadow.pixel(edge + blur + 1, row)), 0);
    QCOMPARE(qAlpha(shadow.pixel(50 + offset - blur - 2, row)), 0);
}

// On a photo, a white text's shadow darkens the photo below and right of the glyphs, not above
// or left of them.
void TestMarkEffects::shadowLiesDownRightOfText()
{
    const QImage photo = filledImage(640, 200, QColor(128, 128, 128));
    Watermark watermark = whiteText(Anchor::Center, Qt::white, 48);
    watermark.hasShadow = true;
    const QImage result = stamped(photo, watermark);
    const MarkEffectSizes sizes = markEffectSizesFor(QFontMetricsF(watermark.font, &photo).height());
    QPointF lit;
    QPointF dark;
    qreal litWeight = 0;
    qreal darkWeight = 0;
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const int value = qGreen(result.pixel(x, y));
            if (value > 128) {
                lit += QPointF(x, y) * (value - 128);
                litWeight += value - 128;
            } else if (value < 128) {
                dark += QPointF(x, y) * (128 - value);
                darkWeight += 128 - value;
            }
        }
    }
    QVERIFY(darkWeight > 0);
    const QPointF shift = dark / darkWeight - lit / litWeight;
    QVERIFY2(shift.x() > sizes.shadowOffset / 2.0 && shift.y() > sizes.shadowOffset / 2.0,
        qPrintable(QStringLiteral("%1,%2").arg(shift.x()).arg(shift.y())));
}

void TestMarkEffects::effectsFollowTurnedAndRepeatedMarks_data()
{
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("tiles");
    QTest::addColumn<bool>("withLogo");
    QTest::newRow("text turned 30 degrees") << 30 << false << false;
    QTest::newRow("text repeated, turned -60 degrees") << -60 << true << false;
    QTest::newRow("logo with its text, level") << 0 << false << true;
    QTest::newRow("logo with its text, repeated, turned 45 degrees") << 45 << true << true;
}

// A turned, repeated or logo-and-text mark gets its outline in every copy, its shadow down and
// right on the photo whatever its turn, and one colour chosen for the photo under its copies, the
// same on a reduced decode.
void TestMarkEffects::effectsFollowTurnedAndRepeatedMarks()
{
    QFETCH(int, angle);
    QFETCH(bool, tiles);
    QFETCH(bool, withLogo);
    const int background = 128;
    const QImage grey = filledImage(800, 480, QColor(background, background, background));
    Watermark watermark = whiteText(Anchor::Center, Qt::white, 28);
    watermark.angleDegrees = angle;
    watermark.tiles = tiles;
    if (withLogo) {
        watermark.usesLogoWithText = true;
        watermark.logo = filledImage(60, 40, Qt::white, QImage::Format_ARGB32);
    }
    watermark.hasOutline = true;
    const QImage outlined = stamped(grey, watermark);
    const QRect quarters[] = { QRect(0, 0, 400, 240), QRect(400, 0, 400, 240), QRect(0, 240, 400, 240),
        QRect(400, 240, 400, 240) };
    for (const QRect& quarter : quarters) {
        int dark = 0;
        int light = 0;
        for (int y = quarter.top(); y <= quarter.bottom(); ++y) {
            for (int x = quarter.left(); x <= quarter.right(); ++x) {
                dark += qGreen(outlined.pixel(x, y)) < 8;
                light += qGreen(outlined.pixel(x, y)) > 247;
            }
        }
        const bool isCovered = tiles || quarter.contains(400, 240) || quarter.contains(399, 239);
        if (isCovered)
            QVERIFY2(dark > 20 && light > 20, qPrintable(QStringLiteral("%1 dark, %2 light").arg(dark).arg(light)));
    }

    watermark.hasOutline = false;
    watermark.hasShadow = true;
    const QImage shadowed = stamped(grey, watermark);
    // The shadow is where the mark's light pixels, moved by the shadow's offset, best meet the dark.
    const QRect middle(200, 120, 400, 240);
    QPoint bestShift;
    qint64 bestMatch = -1;
    for (int dy = -8; dy <= 8; ++dy) {
        for (int dx = -8; dx <= 8; ++dx) {
            qint64 match = 0;
            for (int y = middle.top(); y <= middle.bottom(); ++y) {
                for (int x = middle.left(); x <= middle.right(); ++x) {
                    const int light = qMax(0, qGreen(shadowed.pixel(x - dx, y - dy)) - background);
                    match += light * qMax(0, background - qGreen(shadowed.pixel(x, y)));
                }
            }
            if (match > bestMatch) {
                bestMatch = match;
                bestShift = QPoint(dx, dy);
            }
        }
    }
    // A block's logo hides much of its own shadow, which pulls the best match along its edges: there
    // the shadow need only fall down and to the right.
    const int offset = markEffectSizesFor(QFontMetricsF(watermark.font, &grey).height()).shadowOffset;
    const int tolerance = withLogo ? offset : 1;
    QVERIFY2(qAbs(bestShift.x() - offset) <= tolerance && qAbs(bestShift.y() - offset) <= tolerance
            && bestShift.x() > 0 && bestShift.y() > 0,
        qPrintable(QStringLiteral("%1,%2 for %3").arg(bestShift.x()).arg(bestShift.y()).arg(offset)));

    watermark.hasShadow = false;
    watermark.choosesColour = true;
    watermark.size = { MarkSizeMode::PercentOfWidth, tiles ? 30 : 60 };
    const QImage white = filledImage(800, 480, Qt::white);
    const DrawnMark onFull = drawnMark(white, stamped(white, watermark));
    QVERIFY(contrastRatio(luminanceOf(onFull.colour), 1) >= readableContrast);
    const QImage reducedWhite = filledImage(200, 120, Qt::white);
    const DrawnMark onReduced = drawnMark(reducedWhite, stampedReduced(white, watermark, 4));
    QCOMPARE(QColor(onReduced.colour).name(), QColor(onFull.colour).name());
}

QTEST_MAIN(TestMarkEffects)
#include "tst_markeffects.moc"

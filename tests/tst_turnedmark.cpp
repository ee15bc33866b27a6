// Marks turned, repeated across the photo, and a logo with its text: where their pixels land, on
// flat and textured photos, and against the same marks drawn by ImageMagick.

#include "fixtures.h"
#include "watermark.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

#include <cmath>
#include <utility>
#include <vector>

namespace {

const QColor markRed(255, 0, 0);
const QColor markBlue(0, 0, 255);

// Little red and no bright blue in either photo, so that a red or blue mark's ink shows where it
// covers about half a pixel.
QImage flatPhoto(int width, int height) { return filledImage(width, height, QColor(30, 110, 150)); }

QImage texturedPhoto(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(quint32(width * 7 + height));
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(41)) - 20;
            line[x] = qRgb(int(random.bounded(61)), qBound(0, 60 + 150 * x / width + grain, 255),
                qBound(0, 150 - 100 * y / height + grain, 255));
        }
    }
    return image;
}

QImage photoOf(bool isTextured, int width, int height)
{
    return isTextured ? texturedPhoto(width, height) : flatPhoto(width, height);
}

bool isRedInk(QRgb pixel) { return qRed(pixel) > 142 && qBlue(pixel) < 120; }

bool isBlueInk(QRgb pixel) { return qBlue(pixel) > 212 && qRed(pixel) < 100; }

QList<QPointF> inkCentres(const QImage& image, bool (*isInk)(QRgb))
{
    QList<QPointF> centres;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isInk(image.pixel(x, y)))
                centres.append(QPointF(x + 0.5, y + 0.5));
        }
    }
    return centres;
}

QRectF boundsOf(const QList<QPointF>& points)
{
    if (points.isEmpty())
        return QRectF();
    qreal left = points.first().x(), right = left, top = points.first().y(), bottom = top;
    for (const QPointF& point : points) {
        left = qMin(left, point.x());
        right = qMax(right, point.x());
        top = qMin(top, point.y());
        bottom = qMax(bottom, point.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPointF centroidOf(const QList<QPointF>& points)
{
    QPointF sum;
    for (const QPointF& point : points)
        sum += point;
    return points.isEmpty() ? sum : sum / qreal(points.size());
}

QString describe(const QRectF& rect)
{
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(rect.left(), 0, 'f', 2)
        .arg(rect.top(), 0, 'f', 2)
        .arg(rect.right(), 0, 'f', 2)
        .arg(rect.bottom(), 0, 'f', 2);
}

bool isWithinPixel(const QRectF& one, const QRectF& other)
{
    return qAbs(one.left() - other.left()) <= 1 && qAbs(one.top() - other.top()) <= 1
        && qAbs(one.right() - other.right()) <= 1 && qAbs(one.bottom() - other.bottom()) <= 1;
}

QImage stamped(QImage photo, const Watermark& watermark)
{
    QPainter painter;
    if (!paintWatermark(painter, photo, watermark))
        return QImage();
    return photo.convertToFormat(QImage::Format_RGB32);
}

QImage solidLogo(const QSize& size, const QColor& color)
{
    return filledImage(size.width(), size.height(), color, QImage::Format_ARGB32);
}

QFont markFont(int pixels)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

Watermark centredMark(int degrees)
{
    Watermark watermark;
    watermark.anchor = Anchor::Center;
    watermark.angleDegrees = degrees;
    return watermark;
}

Watermark logoMark(const QImage& logo, int degrees)
{
    Watermark watermark = centredMark(degrees);
    watermark.logo = logo;
    return watermark;
}

// A red line of bold Liberation Sans 40 pixels high.
Watermark textMark(const QString& text, int degrees)
{
    Watermark watermark = centredMark(degrees);
    watermark.usesText = true;
    watermark.text = text;
    watermark.font = markFont(40);
    watermark.color = markRed;
    return watermark;
}

// The turned box of a mark of this size, in whole pixels, and its centre on the photo when the box
// goes where a logo of its size would go.
QPointF turnedCentre(Anchor anchor, const QSize& photo, const QSizeF& mark, int degrees, int margin = 0)
{
    const qreal radians = qDegreesToRadians(qreal(degrees));
    const qreal cosine = std::abs(std::cos(radians));
    const qreal sine = std::abs(std::sin(radians));
    const QSize box(qCeil(mark.width() * cosine + mark.height() * sine - 1e-6),
        qCeil(mark.width() * sine + mark.height() * cosine - 1e-6));
    return QPointF(logoPosition(anchor, photo, box, margin)) + QPointF(box.width(), box.height()) / 2;
}

QPointF turnedBy(const QPointF& point, int degrees)
{
    // Counter-clockwise on the photo, whose y axis points down.
    const qreal radians = qDegreesToRadians(qreal(degrees));
    return QPointF(point.x() * std::cos(radians) + point.y() * std::sin(radians),
        -point.x() * std::sin(radians) + point.y() * std::cos(radians));
}

// The ink of a level line of text, drawn on its own, relative to the centre of its line box.
QList<QPointF> levelTextInk(const QString& text, const QFont& font, const QImage& resolution)
{
    const QFontMetricsF metrics(font, &resolution);
    const QSizeF line(metrics.horizontalAdvance(text), metrics.height());
    QImage canvas = flatPhoto(qCeil(line.width()) + 40, qCeil(line.height()) + 40);
    // Turned glyphs are drawn from their outlines, which hinting does not move.
    QFont outlines = font;
    outlines.setHintingPreference(QFont::PreferNoHinting);
    canvas.setDotsPerMeterX(resolution.dotsPerMeterX());
    canvas.setDotsPerMeterY(resolution.dotsPerMeterY());
    QPainter painter(&canvas);
    painter.setFont(outlines);
    painter.setPen(markRed);
    painter.drawText(QPointF(20, 20 + metrics.ascent()), text);
    painter.end();
    QList<QPointF> ink = inkCentres(canvas, isRedInk);
    for (QPointF& point : ink)
        point -= QPointF(20, 20) + QPointF(line.width(), line.height()) / 2;
    return ink;
}

// The copies a tiled box makes on a photo, worked out from the rule: a copy at start, its row a
// step apart either way, rows a step apart up and down, every other one shifted by half a step.
QList<QRect> expectedCopies(const QPoint& start, const QSize& box, const QSize& step, const QSize& photo)
{
    QList<QRect> copies;
    const QRect photoRect(QPoint(0, 0), photo);
    for (int row = -200; row <= 200; ++row) {
        const int shift = (std::abs(row) % 2 == 1) ? step.width() / 2 : 0;
        for (int column = -200; column <= 200; ++column) {
            const QRect copy(
                QPoint(start.x() + shift + column * step.width(), start.y() + row * step.height()), box);
            if (copy.intersects(photoRect))
                copies.append(copy);
        }
    }
    return copies;
}

// The pieces of ink that touch each other, each as its points.
QList<QList<QPoint>> inkPieces(const QImage& image, bool (*isInk)(QRgb))
{
    QList<QList<QPoint>> pieces;
    std::vector<bool> seen(size_t(image.width()) * size_t(image.height()), false);
    const auto isNewInk = [&](const QPoint& point) {
        const size_t index = size_t(point.y()) * size_t(image.width()) + size_t(point.x());
        if (!image.rect().contains(point) || seen[index] || !isInk(image.pixel(point)))
            return false;
        seen[index] = true;
        return true;
    };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isNewInk(QPoint(x, y)))
                continue;
            QList<QPoint> piece;
            QList<QPoint> open { QPoint(x, y) };
            while (!open.isEmpty()) {
                const QPoint point = open.takeLast();
                piece.append(point);
                for (const QPoint& next : { point + QPoint(1, 0), point - QPoint(1, 0), point + QPoint(0, 1),
                         point - QPoint(0, 1) }) {
                    if (isNewInk(next))
                        open.append(next);
                }
            }
            pieces.append(piece);
        }
    }
    return pieces;
}

bool touchesEdge(const QList<QPoint>& piece, const QSize& photo)
{
    for (const QPoint& point : piece) {
        if (point.x() == 0 || point.y() == 0 || point.x() == photo.width() - 1
            || point.y() == photo.height() - 1)
            return true;
    }
    return false;
}

// The pixels of two stamped copies of the photo where either changed it, side by side.
QList<std::pair<QRgb, QRgb>> markPixels(const QImage& one, const QImage& other, const QImage& photo)
{
    const QImage photoPixels = photo.convertToFormat(QImage::Format_RGB32);
    QList<std::pair<QRgb, QRgb>> pixels;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb base = photoPixels.pixel(x, y);
            if (one.pixel(x, y) != base || other.pixel(x, y) != base)
                pixels.append({ one.pixel(x, y), other.pixel(x, y) });
        }
    }
    return pixels;
}

// Each pixel's largest difference in a channel, averaged over the pixels either image changed.
double meanDifferenceOverMark(const QImage& one, const QImage& other, const QImage& photo)
{
    const QList<std::pair<QRgb, QRgb>> pixels = markPixels(one, other, photo);
    double sum = 0;
    for (const auto& [a, b] : pixels) {
        sum += qMax(qAbs(qRed(a) - qRed(b)), qMax(qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))));
    }
    return pixels.isEmpty() ? 0 : sum / pixels.size();
}

// Whether our mark lies nearer the reference than the reference moved by one pixel does, by half.
bool isCloserThanAShift(const QImage& ours, const QImage& reference, const QImage& shifted, const QImage& photo)
{
    const double difference = meanDifferenceOverMark(ours, reference, photo);
    const double shiftDifference = meanDifferenceOverMark(shifted, reference, photo);
    if (difference < shiftDifference / 2)
        return true;
    qWarning("%f against a shift's %f", difference, shiftDifference);
    return false;
}

// Stripes and a gradient, so that a logo put one pixel off shows over all of it.
QImage texturedLogo(const QSize& size)
{
    QImage logo(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            logo.setPixel(x, y,
                ((x / 3 + y / 4) % 2) ? qRgba(250, 240, 20, 255) : qRgba(20 + 4 * x, 10, 60 + 5 * y, 255));
    }
    return logo;
}

// ImageMagick's picture, its point source put at centre on a transparent canvas of this size,
// scaled and turned counter-clockwise about it through the filter given (ImageMagick's own when
// empty).
QStringList turnedAndScaledByImageMagick(const QString& path, const QPointF& source, qreal scale, int degrees,
    const QSize& canvas, const QPointF& centre, const QString& filter = QString())
{
    QStringList arguments { QStringLiteral("("), path };
    if (!filter.isEmpty())
        arguments += { QStringLiteral("-filter"), filter };
    return arguments
        + QStringList { QStringLiteral("-background"), QStringLiteral("none"),
              QStringLiteral("-virtual-pixel"), QStringLiteral("transparent"), QStringLiteral("-set"),
              QStringLiteral("option:distort:viewport"),
              QStringLiteral("%1x%2+0+0").arg(canvas.width()).arg(canvas.height()),
              QStringLiteral("-distort"), QStringLiteral("SRT"),
              QStringLiteral("%1,%2 %3 %4 %5,%6")
                  .arg(source.x())
                  .arg(source.y())
                  .arg(scale)
                  .arg(-degrees)
                  .arg(centre.x())
                  .arg(centre.y()),
              QStringLiteral(")") };
}

// A studio's logo cut from a photo: grain, fine stripes and broad shapes, with transparent corners
// and a transparent slot whose edges cross the texture.
QImage finelyDetailedLogo(const QSize& size)
{
    QImage logo(size, QImage::Format_ARGB32);
    QRandomGenerator random(quint32(size.width()));
    const QRect slot(size.width() * 45 / 100, size.height() / 4, size.width() / 10, size.height() / 2);
    const int corner = size.height() / 5;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(logo.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int grain = int(random.bounded(61)) - 30;
            const int stripe = ((x + y) / 2) % 2 ? 70 : -70;
            const int shape = ((x / 40 + y / 40) % 2) ? 50 : -50;
            const bool isCorner = qMin(x, size.width() - 1 - x) + qMin(y, size.height() - 1 - y) < corner;
            const int alpha = isCorner || slot.contains(x, y) ? 0 : 255;
            line[x] = qRgba(qBound(0, 128 + grain + stripe + shape, 255), qBound(0, 90 + grain - stripe, 255),
                qBound(0, 60 + 150 * x / size.width() + shape, 255), alpha);
        }
    }
    return logo;
}

// The peak signal-to-noise ratio of a mark's premultiplied pixels against a reference's, over every
// pixel that either covers, in decibels.
double premultipliedPsnrOverMark(const QImage& mark, const QImage& reference)
{
    const QImage ours = mark.convertToFormat(QImage::Format_RGBA64_Premultiplied);
    const QImage theirs = reference.convertToFormat(QImage::Format_RGBA64);
    double squaredErrors = 0;
    qint64 samples = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const auto* ourRow = reinterpret_cast<const QRgba64*>(ours.constScanLine(y));
        const auto* theirRow = reinterpret_cast<const QRgba64*>(theirs.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            const QRgba64 our = ourRow[x];
            const QRgba64 their = theirRow[x];
            const double alpha = their.alpha() / 65535.0;
            if (our.alpha() == 0 && their.alpha() < 128)
                continue;
            const double theirValues[4]
                = { their.red() * alpha, their.green() * alpha, their.blue() * alpha, double(their.alpha()) };
            const double ourValues[4]
                = { double(our.red()), double(our.green()), double(our.blue()), double(our.alpha()) };
            for (int channel = 0; channel < 4; ++channel) {
                const double error = (ourValues[channel] - theirValues[channel]) / 65535.0;
                squaredErrors += error * error;
            }
            samples += 4;
        }
    }
    return samples == 0 || squaredErrors == 0 ? 100 : 10 * std::log10(samples / squaredErrors);
}

// ImageMagick's logo turned counter-clockwise about its centre onto a transparent canvas of this
// size, its centre put at the point given.
QStringList turnedByImageMagick(
    const QString& logoPath, const QSize& logo, int degrees, const QSize& canvas, const QPointF& centre)
{
    return turnedAndScaledByImageMagick(
        logoPath, QPointF(logo.width(), logo.height()) / 2, 1, degrees, canvas, centre);
}

// A photograph's texture: ImageMagick's fractal plasma with grain, written to the path.
bool savesPlasmaPhoto(const QString& path, const QSize& size)
{
    return runsConvert({ QStringLiteral("-size"),
        QStringLiteral("%1x%2").arg(size.width()).arg(size.height()), QStringLiteral("-seed"),
        QStringLiteral("4"), QStringLiteral("plasma:fractal"), QStringLiteral("-attenuate"),
        QStringLiteral("0.4"), QStringLiteral("+noise"), QStringLiteral("Gaussian"), path });
}

// The peak signal-to-noise ratio of one image against the other over the pixels either changed
// from the photo, in decibels; 100 where they agree.
double psnrOverMark(const QImage& one, const QImage& other, const QImage& photo)
{
    const QList<std::pair<QRgb, QRgb>> pixels = markPixels(one, other, photo);
    double squaredErrors = 0;
    for (const auto& [a, b] : pixels) {
        const int red = qRed(a) - qRed(b);
        const int green = qGreen(a) - qGreen(b);
        const int blue = qBlue(a) - qBlue(b);
        squaredErrors += red * red + green * green + blue * blue;
    }
    const double meanSquaredError = pixels.isEmpty() ? 0 : squaredErrors / (3.0 * pixels.size());
    return meanSquaredError == 0 ? 100 : 10 * std::log10(255.0 * 255.0 / meanSquaredError);
}

} // namespace

class TestTurnedMark : public QObject {
    Q_OBJECT

private slots:
    void turnedMarkLiesWhereTheTurnPutsIt_data();
    void turnedMarkLiesWhereTheTurnPutsIt();
    void turnedBoxGoesToTheAnchorWithTheMargin_data();
    void turnedBoxGoesToTheAnchorWithTheMargin();
    void relativeSizeIsTheUnturnedMarks();
    void repeatedMarkCoversThePhoto_data();
    void repeatedMarkCoversThePhoto();
    void logoWithTextKeepsItsArrangement_data();
    void logoWithTextKeepsItsArrangement();
    void turnedLogoMatchesImageMagick_data();
    void turnedLogoMatchesImageMagick();
    void repeatedTurnedLogoMatchesImageMagick();
    void turnedTextMatchesImageMagick_data();
    void turnedTextMatchesImageMagick();
    void shrunkTurnedLogoMatchesImageMagick_data();
    void shrunkTurnedLogoMatchesImageMagick();
};

void TestTurnedMark::turnedMarkLiesWhereTheTurnPutsIt_data()
{
    QTest::addColumn<bool>("isText");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<bool>("isTextured");
    for (const bool isText : { false, true }) {
        for (const int degrees : { 30, 45, 90, -60, 180 }) {
            for (const bool isTextured : { false, true }) {
                QTest::addRow(
                    "%s, %d°, %s", isText ? "text" : "logo", degrees, isTextured ? "textured" : "flat")
                    << isText << degrees << isTextured;
            }
        }
    }
}

// The ink's bounding box and centre are those of the level mark's ink turned about the mark's
// centre, which lies at the centre of the turned box placed at the anchor.
void TestTurnedMark::turnedMarkLiesWhereTheTurnPutsIt()
{
    QFETCH(bool, isText);
    QFETCH(int, degrees);
    QFETCH(bool, isTextured);
    const QImage photo = photoOf(isTextured, 420, 320);
    const QString text = QStringLiteral("Hanna 24");
    QList<QPointF> levelInk;
    QSizeF markSize;
    Watermark watermark;
    if (isText) {
        watermark = textMark(text, degrees);
        const QFontMetricsF metrics(watermark.font, &photo);
        markSize = QSizeF(metrics.horizontalAdvance(text), metrics.height());
        levelInk = levelTextInk(text, watermark.font, photo);
    } else {
        const QSize logo(150, 44);
        watermark = logoMark(solidLogo(logo, markRed), degrees);
        markSize = logo;
        for (int y = 0; y < logo.height(); ++y) {
            for (int x = 0; x < logo.width(); ++x)
                levelInk.append(QPointF(x + 0.5, y + 0.5) - QPointF(logo.width(), logo.height()) / 2);
        }
    }
    const QPointF centre = turnedCentre(Anchor::Center, photo.size(), markSize, degrees);
    QList<QPointF> expected;
    for (const QPointF& point : levelInk)
        expected.append(centre + turnedBy(point, degrees));

    const QList<QPointF> ink = inkCentres(stamped(photo, watermark), isRedInk);
    QVERIFY(ink.size() > 200);
    const QRectF bounds = boundsOf(ink);
    const QRectF expectedBounds = boundsOf(expected);
    QVERIFY2(isWithinPixel(bounds, expectedBounds),
        qPrintable(describe(bounds) + " against " + describe(expectedBounds)));
    const QPointF offCentre = centroidOf(ink) - centroidOf(expected);
    QVERIFY2(std::hypot(offCentre.x(), offCentre.y()) <= 1,
        qPrintable(QStringLiteral("centre off by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
    // As much ink as the level mark has: turned, not cut or smeared.
    QVERIFY2(qAbs(ink.size() - levelInk.size()) <= levelInk.size() / 10,
        qPrintable(QStringLiteral("%1 against %2").arg(ink.size()).arg(levelInk.size())));
}

void TestTurnedMark::turnedBoxGoesToTheAnchorWithTheMargin_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("degrees");
    QTest::newRow("upper left, 30°") << int(Anchor::UpperLeft) << 30;
    QTest::newRow("lower right, -60°") << int(Anchor::LowerRight) << -60;
    QTest::newRow("upper center, 90°") << int(Anchor::UpperCenter) << 90;
    QTest::newRow("center right, 45°") << int(Anchor::CenterRight) << 45;
}

// The turned box sits where a logo of its size would, the margin from the edges its place touches.
void TestTurnedMark::turnedBoxGoesToTheAnchorWithTheMargin()
{
    QFETCH(int, anchor);
    QFETCH(int, degrees);
    const QImage photo = texturedPhoto(400, 300);
    const QSize logo(120, 40);
    Watermark watermark = logoMark(solidLogo(logo, markRed), degrees);
    watermark.anchor = Anchor(anchor);
    watermark.marginPercent = 5;
    const QPointF centre = turnedCentre(watermark.anchor, photo.size(), logo, degrees, 15);
    const QRectF bounds = boundsOf(inkCentres(stamped(photo, watermark), isRedInk));
    const QSizeF turned(logo.width() * std::abs(std::cos(qDegreesToRadians(qreal(degrees))))
            + logo.height() * std::abs(std::sin(qDegreesToRadians(qreal(degrees)))),
        logo.width() * std::abs(std::sin(qDegreesToRadians(qreal(degrees))))
            + logo.height() * std::abs(std::cos(qDegreesToRadians(qreal(degrees)))));
    const QRectF expected(
        centre - QPointF(turned.width(), turned.height()) / 2 + QPointF(0.5, 0.5), turned - QSizeF(1, 1));
    QVERIFY2(
        isWithinPixel(bounds, expected), qPrintable(describe(bounds) + " against " + describe(expected)));
    if (watermark.anchor == Anchor::UpperLeft) {
        QVERIFY(qAbs(bounds.left() - 15.5) <= 1);
        QVERIFY(qAbs(bounds.top() - 15.5) <= 1);
    }
}

// A mark at a share of the photo's width keeps, turned, the size it has level.
void TestTurnedMark::relativeSizeIsTheUnturnedMarks()
{
    const QImage photo = flatPhoto(500, 400);
    Watermark watermark = logoMark(solidLogo(QSize(100, 50), markRed), 90);
    watermark.size = { MarkSizeMode::PercentOfWidth, 30 };
    const QRectF bounds = boundsOf(inkCentres(stamped(photo, watermark), isRedInk));
    // Turned a quarter, the 150 x 75 mark stands 75 wide and 150 high.
    QVERIFY2(qAbs(bounds.width() + 1 - 75) <= 1 && qAbs(bounds.height() + 1 - 150) <= 1,
        qPrintable(describe(bounds)));
}

void TestTurnedMark::repeatedMarkCoversThePhoto_data()
{
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<bool>("isTextured");
    QTest::newRow("center, level, flat") << int(Anchor::Center) << 0 << 50 << false;
    QTest::newRow("center, level, textured") << int(Anchor::Center) << 0 << 50 << true;
    QTest::newRow("upper left, level, wide gaps") << int(Anchor::UpperLeft) << 0 << 150 << true;
    QTest::newRow("lower right, 30°, textured") << int(Anchor::LowerRight) << 30 << 50 << true;
    QTest::newRow("center, -45°, flat") << int(Anchor::Center) << -45 << 20 << false;
}

// Copies in rows over the whole photo: every cell of a grid of the step holds ink, the whole
// copies are as many as the rule gives, and those at the edges are cut there, not moved in.
void TestTurnedMark::repeatedMarkCoversThePhoto()
{
    QFETCH(int, anchor);
    QFETCH(int, degrees);
    QFETCH(int, spacing);
    QFETCH(bool, isTextured);
    const QImage photo = photoOf(isTextured, 380, 260);
    const QSize logo(44, 18);
    Watermark watermark = logoMark(solidLogo(logo, markRed), degrees);
    watermark.anchor = Anchor(anchor);
    watermark.tiles = true;
    watermark.tileSpacingPercent = spacing;
    watermark.marginPercent = 4;
    const QPointF centre = turnedCentre(watermark.anchor, photo.size(), logo, degrees, 10);
    const qreal radians = qDegreesToRadians(qreal(degrees));
    const QSize box(qCeil(logo.width() * std::abs(std::cos(radians))
                        + logo.height() * std::abs(std::sin(radians)) - 1e-6),
        qCeil(
            logo.width() * std::abs(std::sin(radians)) + logo.height() * std::abs(std::cos(radians)) - 1e-6));
    const QSize step(
        qRound(box.width() * (1 + spacing / 100.0)), qRound(box.height() * (1 + spacing / 100.0)));
    const QPoint start = (centre - QPointF(box.width(), box.height()) / 2).toPoint();
    const QList<QRect> copies = expectedCopies(start, box, step, photo.size());
    const QImage result = stamped(photo, watermark);

    for (int y = 0; y + step.height() <= photo.height(); y += step.height()) {
        for (int x = 0; x + step.width() <= photo.width(); x += step.width()) {
            bool holdsInk = false;
            for (int cellY = y; cellY < y + step.height() && !holdsInk; ++cellY) {
                for (int cellX = x; cellX < x + step.width() && !holdsInk; ++cellX)
                    holdsInk = isRedInk(result.pixel(cellX, cellY));
            }
            QVERIFY2(holdsInk, qPrintable(QStringLiteral("no ink in the cell at %1, %2").arg(x).arg(y)));
        }
    }

    const QRect photoRect = photo.rect();
    int wholeCopies = 0;
    for (const QRect& copy : copies)
        wholeCopies += photoRect.contains(copy) && copy.left() > 0 && copy.top() > 0
                && copy.right() < photoRect.right() && copy.bottom() < photoRect.bottom()
            ? 1
            : 0;
    const QList<QList<QPoint>> pieces = inkPieces(result, isRedInk);
    int wholePieces = 0;
    for (const QList<QPoint>& piece : pieces)
        wholePieces += touchesEdge(piece, photo.size()) ? 0 : 1;
    QVERIFY(wholeCopies >= 6);
    QCOMPARE(wholePieces, wholeCopies);
    // Every piece is one copy's ink, where that copy's box lies, cut at the photo's edges.
    QCOMPARE(pieces.size(), copies.size());
    for (const QList<QPoint>& piece : pieces) {
        QRect bounds;
        for (const QPoint& point : piece)
            bounds |= QRect(point, QSize(1, 1));
        bool isInACopy = false;
        for (const QRect& copy : copies) {
            const QRect cut = copy.intersected(photoRect);
            if (degrees == 0 ? bounds == cut
                             : cut.adjusted(-1, -1, 1, 1).contains(bounds) && cut.contains(bounds.center()))
                isInACopy = true;
        }
        QVERIFY2(isInACopy, qPrintable(describe(QRectF(bounds))));
    }
}

void TestTurnedMark::logoWithTextKeepsItsArrangement_data()
{
    QTest::addColumn<int>("placement");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<bool>("isTextured");
    QTest::newRow("below, flat") << int(TextPlacement::BelowLogo) << 0 << false;
    QTest::newRow("below, textured") << int(TextPlacement::BelowLogo) << 0 << true;
    QTest::newRow("beside, flat") << int(TextPlacement::BesideLogo) << 0 << false;
    QTest::newRow("beside, textured") << int(TextPlacement::BesideLogo) << 0 << true;
    QTest::newRow("below, turned a quarter") << int(TextPlacement::BelowLogo) << 90 << false;
}

// One block: the logo's colour and the text's ink apart by a gap in proportion to the text, the
// text centred under the logo or beside it, and the block centred at the anchor as a whole.
void TestTurnedMark::logoWithTextKeepsItsArrangement()
{
    QFETCH(int, placement);
    QFETCH(int, degrees);
    QFETCH(bool, isTextured);
    const QImage photo = photoOf(isTextured, 480, 360);
    Watermark watermark = textMark(QStringLiteral("HOLM"), degrees);
    watermark.usesLogoWithText = true;
    watermark.textPlacement = TextPlacement(placement);
    watermark.logo = solidLogo(QSize(80, 40), markRed);
    watermark.color = markBlue;
    const QImage result = stamped(photo, watermark);
    QRectF logo = boundsOf(inkCentres(result, isRedInk));
    QRectF text = boundsOf(inkCentres(result, isBlueInk));
    QVERIFY(!logo.isEmpty() && !text.isEmpty());
    if (degrees == 90) {
        // Turned a quarter counter-clockwise, what was below lies to the right.
        const QTransform back = QTransform().translate(240, 180).rotate(90).translate(-240, -180);
        logo = back.mapRect(logo);
        text = back.mapRect(text);
    }
    QVERIFY2(
        qAbs(logo.width() + 1 - 80) <= 1 && qAbs(logo.height() + 1 - 40) <= 1, qPrintable(describe(logo)));
    const qreal lineHeight = QFontMetricsF(watermark.font, &photo).height();
    if (watermark.textPlacement == TextPlacement::BelowLogo) {
        QVERIFY2(text.top() > logo.bottom() && text.top() - logo.bottom() < lineHeight,
            qPrintable(describe(logo) + " over " + describe(text)));
        QVERIFY(qAbs(text.center().x() - logo.center().x()) <= 1.5);
    } else {
        QVERIFY2(text.left() > logo.right() && text.left() - logo.right() < lineHeight,
            qPrintable(describe(logo) + " beside " + describe(text)));
        QVERIFY(text.top() > logo.top() && text.bottom() < logo.bottom());
    }
    const QPointF blockCentre = (logo | text).center();
    QVERIFY2(std::hypot(blockCentre.x() - 240, blockCentre.y() - 180) <= lineHeight / 2,
        qPrintable(describe(logo | text)));
}

void TestTurnedMark::turnedLogoMatchesImageMagick_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("anchor");
    QTest::newRow("30°, center") << 30 << int(Anchor::Center);
    QTest::newRow("-60°, upper left") << -60 << int(Anchor::UpperLeft);
    QTest::newRow("90°, lower right") << 90 << int(Anchor::LowerRight);
}

// The same logo turned by ImageMagick and laid over the textured photo at the same centre: closer
// to ours than to itself one pixel off.
void TestTurnedMark::turnedLogoMatchesImageMagick()
{
    QFETCH(int, degrees);
    QFETCH(int, anchor);
    QTemporaryDir folder;
    const QImage photo = texturedPhoto(300, 220);
    const QSize logoSize(90, 36);
    const QImage logo = texturedLogo(logoSize);
    const QString photoPath = folder.filePath(QStringLiteral("photo.png"));
    const QString logoPath = folder.filePath(QStringLiteral("logo.png"));
    saveFixture(photo, photoPath);
    saveFixture(logo, logoPath);
    Watermark watermark = logoMark(logo, degrees);
    watermark.anchor = Anchor(anchor);
    const QImage ours = stamped(photo, watermark);
    const QPointF centre = turnedCentre(watermark.anchor, photo.size(), logoSize, degrees);

    const auto byImageMagick = [&](const QPointF& at, const QString& name) {
        const QString path = folder.filePath(name);
        const bool ran = runsConvert(QStringList { photoPath }
            + turnedByImageMagick(logoPath, logoSize, degrees, photo.size(), at)
            + QStringList { QStringLiteral("-composite"), path });
        return ran ? QImage(path).convertToFormat(QImage::Format_RGB32) : QImage();
    };
    const QImage reference = byImageMagick(centre, QStringLiteral("reference.png"));
    const QImage shifted = byImageMagick(centre + QPointF(1, 0), QStringLiteral("shifted.png"));
    QVERIFY(!reference.isNull() && !shifted.isNull());
    QVERIFY(isCloserThanAShift(ours, reference, shifted, photo));
}

// Copies of the turned logo laid by ImageMagick at each place the rule gives.
void TestTurnedMark::repeatedTurnedLogoMatchesImageMagick()
{
    QTemporaryDir folder;
    const QImage photo = texturedPhoto(320, 240);
    const QSize logoSize(40, 16);
    const int degrees = 30;
    const QImage logo = texturedLogo(logoSize);
    const QString photoPath = folder.filePath(QStringLiteral("photo.png"));
    const QString logoPath = folder.filePath(QStringLiteral("logo.png"));
    saveFixture(photo, photoPath);
    saveFixture(logo, logoPath);
    Watermark watermark = logoMark(logo, degrees);
    watermark.tiles = true;
    watermark.tileSpacingPercent = 60;
    const QImage ours = stamped(photo, watermark);

    const qreal radians = qDegreesToRadians(qreal(degrees));
    const QSize box(qCeil(logoSize.width() * std::cos(radians) + logoSize.height() * std::sin(radians)),
        qCeil(logoSize.width() * std::sin(radians) + logoSize.height() * std::cos(radians)));
    const QSize step(qRound(box.width() * 1.6), qRound(box.height() * 1.6));
    const QPoint start = logoPosition(Anchor::Center, photo.size(), box, 0);
    const QList<QRect> copies = expectedCopies(start, box, step, photo.size());
    const auto byImageMagick = [&](const QPoint& shift, const QString& name) {
        const QString copyPath = folder.filePath(QStringLiteral("copy.png"));
        if (!runsConvert(
                turnedByImageMagick(logoPath, logoSize, degrees, box, QPointF(box.width(), box.height()) / 2)
                    .mid(1, 11)
                + QStringList { copyPath }))
            return QImage();
        QStringList arguments { photoPath };
        for (const QRect& copy : copies) {
            arguments += { QStringLiteral("-draw"),
                QStringLiteral("image over %1,%2 0,0 '%3'")
                    .arg(copy.x() + shift.x())
                    .arg(copy.y() + shift.y())
                    .arg(copyPath) };
        }
        const QString path = folder.filePath(name);
        return runsConvert(arguments + QStringList { path })
            ? QImage(path).convertToFormat(QImage::Format_RGB32)
            : QImage();
    };
    const QImage reference = byImageMagick(QPoint(0, 0), QStringLiteral("reference.png"));
    const QImage shifted = byImageMagick(QPoint(1, 0), QStringLiteral("shifted.png"));
    QVERIFY(!reference.isNull() && !shifted.isNull());
    QVERIFY(isCloserThanAShift(ours, reference, shifted, photo));
}

void TestTurnedMark::turnedTextMatchesImageMagick_data()
{
    QTest::addColumn<int>("degrees");
    QTest::addColumn<int>("opacity");
    for (const int degrees : { 30, 45, -60, 90, 180 }) {
        for (const int opacity : { 100, 50 })
            QTest::addRow("%d°, opacity %d", degrees, opacity) << degrees << opacity;
    }
}

// Our level text, turned about its centre by ImageMagick and laid over a textured photo where the
// turn puts it, is our turned text within what filtering the level pixels costs (36 to 38 dB over
// the mark opaque, 39.5 to 41 at half opacity), far from the 17 to 25 dB of a mark one pixel off or
// 19 to 25 of one turned a degree too far. The level text is drawn at twice its size, which the
// painter fills from its outlines as a turned text is filled, and ImageMagick halves it as it turns
// it: at its own size, the painter puts level glyphs at whole pixels and hints them.
void TestTurnedMark::turnedTextMatchesImageMagick()
{
    QFETCH(int, degrees);
    QFETCH(int, opacity);
    QTemporaryDir folder;
    const QString photoPath = folder.filePath(QStringLiteral("photo.png"));
    QVERIFY2(savesPlasmaPhoto(photoPath, QSize(320, 240)),
        "ImageMagick's convert is needed: tools/install-deps test installs it");
    const QImage photo = QImage(photoPath).convertToFormat(QImage::Format_RGB32);
    const QString text = QStringLiteral("Hanna 24");
    Watermark watermark = textMark(text, degrees);
    watermark.opacityPercent = opacity;
    const QImage ours = stamped(photo, watermark);

    const int enlargement = 2;
    Watermark level = watermark;
    level.angleDegrees = 0;
    level.font.setPixelSize(watermark.font.pixelSize() * enlargement);
    QImage levelLayer(photo.size() * enlargement, QImage::Format_ARGB32_Premultiplied);
    levelLayer.fill(Qt::transparent);
    QPainter painter;
    QVERIFY(paintWatermark(painter, levelLayer, level));
    const QString levelPath = folder.filePath(QStringLiteral("level.png"));
    saveFixture(levelLayer, levelPath);

    const QFontMetricsF metrics(watermark.font, &photo);
    const QSizeF line(metrics.horizontalAdvance(text), metrics.height());
    const QPointF centre = turnedCentre(watermark.anchor, photo.size(), line, degrees);
    const auto byImageMagick = [&](const QPointF& at, const QString& name) {
        const QString path = folder.filePath(name);
        const bool ran = runsConvert(QStringList { photoPath }
            + turnedAndScaledByImageMagick(levelPath, QPointF(levelLayer.width(), levelLayer.height()) / 2,
                1.0 / enlargement, degrees, photo.size(), at, QStringLiteral("Lanczos"))
            + QStringList { QStringLiteral("-composite"), path });
        return ran ? QImage(path).convertToFormat(QImage::Format_RGB32) : QImage();
    };
    const QImage reference = byImageMagick(centre, QStringLiteral("reference.png"));
    QVERIFY(!reference.isNull());
    const double minimum = 30;
    const double psnr = psnrOverMark(ours, reference, photo);
    QVERIFY2(psnr >= minimum, qPrintable(QStringLiteral("%1 dB over the mark").arg(psnr, 0, 'f', 2)));
    // The bound tells a pixel's shift, across or down, at this angle and opacity.
    for (const QPointF& shift : { QPointF(1, 0), QPointF(0, 1) }) {
        const QImage shifted = byImageMagick(centre + shift, QStringLiteral("shifted.png"));
        QVERIFY(!shifted.isNull());
        const double shiftedPsnr = psnrOverMark(shifted, reference, photo);
        QVERIFY2(shiftedPsnr < minimum,
            qPrintable(QStringLiteral("%1 dB one pixel off").arg(shiftedPsnr, 0, 'f', 2)));
    }
}

void TestTurnedMark::shrunkTurnedLogoMatchesImageMagick_data()
{
    QTest::addColumn<int>("photoWidth");
    QTest::addColumn<int>("degrees");
    QTest::newRow("three fifths, 30°") << 1920 << 30;
    QTest::newRow("a quarter, 30°") << 800 << 30;
    QTest::newRow("an eighth, 30°") << 400 << 30;
    QTest::newRow("an eighth, -60°") << 400 << -60;
}

// A large logo drawn at three fifths, a quarter or an eighth of its size and turned, on a transparent photo,
// against ImageMagick's turning and shrinking in one step through an elliptical Lanczos filter at 16 bits:
// turned with a bilinear filter at the photo's resolution, its texture aliases.
void TestTurnedMark::shrunkTurnedLogoMatchesImageMagick()
{
    QFETCH(int, photoWidth);
    QFETCH(int, degrees);
    QTemporaryDir folder;
    const QImage logo = finelyDetailedLogo(QSize(800, 320));
    const QString logoPath = folder.filePath(QStringLiteral("logo.png"));
    saveFixture(logo, logoPath);
    Watermark watermark = logoMark(logo, degrees);
    watermark.size = { MarkSizeMode::PercentOfWidth, 25 };
    QImage photo(photoWidth, photoWidth * 3 / 4, QImage::Format_ARGB32_Premultiplied);
    photo.fill(Qt::transparent);
    QPainter painter;
    QVERIFY(paintWatermark(painter, photo, watermark));

    const qreal scale = photoWidth / 4.0 / logo.width();
    const QSizeF drawn = QSizeF(logo.size()) * scale;
    const QPointF centre = turnedCentre(watermark.anchor, photo.size(), drawn, degrees);
    const QString referencePath = folder.filePath(QStringLiteral("reference.png"));
    QVERIFY(runsConvert({ logoPath, QStringLiteral("-depth"), QStringLiteral("16"),
        QStringLiteral("-background"), QStringLiteral("none"), QStringLiteral("-virtual-pixel"),
        QStringLiteral("transparent"), QStringLiteral("-filter"), QStringLiteral("Lanczos"),
        QStringLiteral("-set"), QStringLiteral("option:distort:viewport"),
        QStringLiteral("%1x%2+0+0").arg(photo.width()).arg(photo.height()), QStringLiteral("-distort"),
        QStringLiteral("SRT"),
        QStringLiteral("%1,%2 %3 %4 %5,%6")
            .arg(logo.width() / 2.0)
            .arg(logo.height() / 2.0)
            .arg(scale)
            .arg(-degrees)
            .arg(centre.x())
            .arg(centre.y()),
        QStringLiteral("PNG64:") + referencePath }));
    const QImage reference(referencePath);
    QCOMPARE(reference.size(), photo.size());
    // About 41 to 43.5 dB; about 17 to 20 dB when the logo is turned from its own size at the
    // photo's resolution.
    const double psnr = premultipliedPsnrOverMark(photo, reference);
    QVERIFY2(psnr >= 38, qPrintable(QStringLiteral("%1 dB").arg(psnr)));
}

QTEST_MAIN(TestTurnedMark)
#include "tst_turnedmark.moc"

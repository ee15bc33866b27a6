#include "fixtures.h"
#include "logoimage.h"
#include "scaledlogocache.h"
#include "watermark.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <thread>
#include <vector>

namespace {

// A black disc beside a black bar on a clear ground, 200 by 50 as declared.
const QByteArray discAndBar = "<?xml version='1.0' encoding='UTF-8'?>\n"
                              "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='50' "
                              "viewBox='0 0 200 50'>"
                              "<circle cx='25' cy='25' r='20' fill='#000000'/>"
                              "<rect x='60' y='5' width='130' height='40' fill='#000000'/></svg>";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The CRC-32 that a gzip stream ends with.
quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendLittleEndian(QByteArray& bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char((value >> shift) & 0xff);
}

// The bytes as a .svgz file holds them: a gzip stream. qCompress gives the same deflate data in a
// zlib stream, after a 4-byte length; built here so that no child process is needed, which the
// ThreadSanitizer tree cannot start.
QByteArray gzipped(const QByteArray& bytes)
{
    const QByteArray zlibStream = qCompress(bytes).mid(4);
    QByteArray gzip("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10); // deflate, no name or time, from Unix
    gzip += zlibStream.mid(2).chopped(4); // without the zlib header and Adler-32 trailer
    appendLittleEndian(gzip, crc32Of(bytes));
    appendLittleEndian(gzip, quint32(bytes.size()));
    return gzip;
}

// The pixels along a row, from left to right, that are neither the ground nor the mark's ink:
// how wide an edge's blur is.
int blurredPixels(const QImage& image, int y, int fromX, int toX)
{
    int blurred = 0;
    for (int x = fromX; x < toX; ++x) {
        const int grey = qGray(image.pixel(x, y));
        if (grey > 25 && grey < 230)
            ++blurred;
    }
    return blurred;
}

QImage stampedPhoto(const QSize& size, const LogoImage& logo, const MarkSize& markSize)
{
    Watermark watermark;
    watermark.logo = logo.image;
    watermark.logoSvg = logo.svg;
    watermark.size = markSize;
    QImage photo = filledImage(size.width(), size.height(), Qt::white);
    QPainter painter;
    if (!paintWatermark(painter, photo, watermark))
        return QImage();
    return photo;
}

} // namespace

class TestLogoImage : public QObject {
    Q_OBJECT

private slots:
    void init();

    void svgIsDrawnAtItsDeclaredSize();
    void svgStaysSharpAtLargeSizes();
    void svgReadsNothingOutsideItsFile_data();
    void svgReadsNothingOutsideItsFile();
    void svgKeepsWhatItCarries_data();
    void svgKeepsWhatItCarries();
    void unrenderableLogoIsUnreadable_data();
    void unrenderableLogoIsUnreadable();
    void rasterLogoIsReadAsBefore();
    void scaledLogoKeepsProportions();
    void eachWidthIsScaledOnce();
    void cacheDropsItsOldestLogosBeyondItsBytes();

private:
    QString path(const QString& name) const { return scratch->filePath(name); }
    std::unique_ptr<QTemporaryDir> scratch;
};

void TestLogoImage::init()
{
    scratch = std::make_unique<QTemporaryDir>();
    QVERIFY(scratch->isValid());
}

void TestLogoImage::svgIsDrawnAtItsDeclaredSize()
{
    QVERIFY(writeFile(path("logo.svg"), discAndBar));
    const LogoImage logo = readLogoImage(path("logo.svg"));
    QCOMPARE(logo.image.size(), QSize(200, 50));
    QCOMPARE(logo.image.pixelColor(25, 25), QColor(Qt::black));
    QCOMPARE(logo.image.pixelColor(120, 25), QColor(Qt::black));
    QCOMPARE(qAlpha(logo.image.pixel(50, 2)), 0);
    QVERIFY(!logo.svg.isEmpty());
}

// Stamped at 40% of a 6000-pixel photo the logo is twelve times its own size; drawn from its
// vector its edges blur over no more pixels than at its own size, where scaling the picture up
// would blur them over about twelve.
void TestLogoImage::svgStaysSharpAtLargeSizes()
{
    QVERIFY(writeFile(path("logo.svg"), discAndBar));
    const LogoImage logo = readLogoImage(path("logo.svg"));
    QVERIFY(!logo.image.isNull());

    const QImage ownSize = stampedPhoto(QSize(600, 400), logo, { MarkSizeMode::OwnSize, 20 });
    const QImage large = stampedPhoto(QSize(6000, 1000), logo, { MarkSizeMode::PercentOfWidth, 40 });
    QVERIFY(!ownSize.isNull() && !large.isNull());
    // The disc's left edge and the bar's left edge, across the disc's middle row.
    const int ownBlur = blurredPixels(ownSize, 25, 0, 40) + blurredPixels(ownSize, 25, 50, 70);
    const int largeBlur = blurredPixels(large, 300, 0, 480) + blurredPixels(large, 300, 600, 840);
    QVERIFY2(largeBlur <= ownBlur + 1, qPrintable(QString("%1 against %2").arg(largeBlur).arg(ownBlur)));
    QCOMPARE(large.pixelColor(300, 300), QColor(Qt::black));
    QCOMPARE(large.pixelColor(1400, 300), QColor(Qt::black));

    LogoImage raster = logo;
    raster.svg.clear();
    const QImage scaledUp = stampedPhoto(QSize(6000, 1000), raster, { MarkSizeMode::PercentOfWidth, 40 });
    QVERIFY(
        blurredPixels(scaledUp, 300, 0, 480) + blurredPixels(scaledUp, 300, 600, 840) > 4 * (ownBlur + 1));
}

void TestLogoImage::svgReadsNothingOutsideItsFile_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("absolute path") << "{dir}/red.png";
    QTest::newRow("file URL") << "file://{dir}/red.png";
    QTest::newRow("relative path") << "red.png";
    QTest::newRow("padded with blanks") << "  {dir}/red.png";
}

// Qt SVG draws an <image> from any file its link names; the logo is drawn without it.
void TestLogoImage::svgReadsNothingOutsideItsFile()
{
    QFETCH(QString, link);
    saveFixture(filledImage(10, 10, Qt::red), path("red.png"));
    link.replace("{dir}", scratch->path());
    const QByteArray svg
        = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
          "width='40' height='20'><rect x='20' width='20' height='20' fill='#00ff00'/>"
          "<image x='0' y='0' width='20' height='20' xlink:href='"
        + link.toUtf8() + "'/></svg>";
    QVERIFY(writeFile(path("linked.svg"), svg));

    // A relative link is looked up in the working folder: there it names the red picture.
    const WorkingDirectory besideThePicture(scratch->path());
    QVERIFY(besideThePicture.entered());
    const LogoImage logo = readLogoImage(path("linked.svg"));
    QCOMPARE(logo.image.size(), QSize(40, 20));
    QCOMPARE(qAlpha(logo.image.pixel(10, 10)), 0);
    QCOMPARE(logo.image.pixelColor(30, 10), QColor(Qt::green));
    QVERIFY(!logo.svg.contains("red.png"));
    const QImage larger = logoAtWidth(logo.image, logo.svg, 80);
    QCOMPARE(qAlpha(larger.pixel(20, 20)), 0);
}

void TestLogoImage::svgKeepsWhatItCarries_data()
{
    QTest::addColumn<QString>("element");
    const QString png = QString::fromLatin1(writtenByQt(filledImage(20, 20, Qt::red), "png").toBase64());
    const QString embedded = "<image width='20' height='20' xlink:href='data:image/png;base64," + png + "'/>";
    QTest::newRow("an embedded PNG") << embedded;
    QTest::newRow("a use of its own element") << "<use xlink:href='#red'/>";
}

// A picture carried in the document itself, and its own elements, are drawn, at every size.
void TestLogoImage::svgKeepsWhatItCarries()
{
    QFETCH(QString, element);
    const QByteArray svg
        = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
          "width='40' height='20'><defs><rect id='red' width='20' height='20' fill='#ff0000'/></defs>"
          "<rect x='20' width='20' height='20' fill='#00ff00'/>"
        + element.toUtf8() + "</svg>";
    QVERIFY(writeFile(path("carrying.svg"), svg));

    const LogoImage logo = readLogoImage(path("carrying.svg"));
    QCOMPARE(logo.image.size(), QSize(40, 20));
    QCOMPARE(logo.image.pixelColor(10, 10), QColor(Qt::red));
    QCOMPARE(logo.image.pixelColor(30, 10), QColor(Qt::green));
    const QImage larger = logoAtWidth(logo.image, logo.svg, 160);
    QCOMPARE(larger.size(), QSize(160, 80));
    QCOMPARE(larger.pixelColor(40, 40), QColor(Qt::red));
    QCOMPARE(larger.pixelColor(120, 40), QColor(Qt::green));
}

void TestLogoImage::unrenderableLogoIsUnreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("broken XML") << "broken.svg"
                                << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='4'");
    QTest::newRow("not SVG") << "page.svg" << QByteArray("<html><body>logo</body></html>");
    QTest::newRow("no size") << "empty.svg"
                             << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='0' height='0'/>");
    QTest::newRow("compressed SVG") << "logo.svgz" << gzipped(discAndBar);
    QTest::newRow("SVG named as PNG") << "logo.png" << QByteArray("<svg");
    QTest::newRow("text") << "logo.txt" << QByteArray("a logo");
    QTest::newRow("a size beyond the allocation limit")
        << "huge.svg"
        << QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>");
}

void TestLogoImage::unrenderableLogoIsUnreadable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QVERIFY(writeFile(path(name), bytes));
    QVERIFY(readLogoImage(path(name)).image.isNull());
    QVERIFY(readLogoImage(path("missing.svg")).image.isNull());
}

void TestLogoImage::rasterLogoIsReadAsBefore()
{
    QImage logo = noiseImage(30, 20).convertToFormat(QImage::Format_ARGB32);
    logo.setPixelColor(4, 4, QColor(10, 20, 30, 40));
    saveFixture(logo, path("logo.png"));
    const LogoImage read = readLogoImage(path("logo.png"));
    QCOMPARE(read.image, QImage(path("logo.png")));
    QVERIFY(read.svg.isEmpty());
}

void TestLogoImage::scaledLogoKeepsProportions()
{
    const QImage logo = filledImage(60, 25, Qt::red);
    QCOMPARE(logoAtWidth(logo, QByteArray(), 133).size(), QSize(133, 55));
    QCOMPARE(logoAtWidth(logo, QByteArray(), 1).size(), QSize(1, 1));
    QCOMPARE(logoAtWidth(logo, discAndBar, 333).size(), QSize(333, 139));
    QCOMPARE(logoAtWidth(logo, QByteArray(), 133).pixelColor(132, 54), QColor(Qt::red));
}

// Workers asking for the same width at once share one scaled logo: its data is the same image.
void TestLogoImage::eachWidthIsScaledOnce()
{
    const QImage logo = filledImage(60, 25, Qt::red);
    ScaledLogoCache cache;
    std::vector<QImage> logos(32);
    std::vector<std::thread> workers;
    for (size_t first = 0; first < 8; ++first) {
        workers.emplace_back([&, first] {
            for (size_t index = first; index < logos.size(); index += 8)
                logos[index] = cache.logoAtWidth(logo, QByteArray(), index % 2 ? 300 : 120);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (size_t index = 0; index < logos.size(); ++index) {
        QCOMPARE(logos[index].width(), index % 2 ? 300 : 120);
        QCOMPARE(logos[index].cacheKey(), logos[index % 2].cacheKey());
    }
    QVERIFY(logos[0].cacheKey() != logos[1].cacheKey());
}

void TestLogoImage::cacheDropsItsOldestLogosBeyondItsBytes()
{
    const QImage logo = filledImage(200, 200, Qt::red);
    // Room for the logos 100 and 99 wide, of 4 bytes a pixel, but not for a third.
    ScaledLogoCache cache(100 * 100 * 4 + 99 * 99 * 4);
    const qint64 first = cache.logoAtWidth(logo, QByteArray(), 100).cacheKey();
    const qint64 second = cache.logoAtWidth(logo, QByteArray(), 99).cacheKey();
    QCOMPARE(cache.logoAtWidth(logo, QByteArray(), 100).cacheKey(), first);
    const qint64 third = cache.logoAtWidth(logo, QByteArray(), 98).cacheKey();
    QCOMPARE(cache.logoAtWidth(logo, QByteArray(), 98).cacheKey(), third);
    QCOMPARE(cache.logoAtWidth(logo, QByteArray(), 99).cacheKey(), second);
    QVERIFY(cache.logoAtWidth(logo, QByteArray(), 100).cacheKey() != first);

    ScaledLogoCache tiny(1);
    const qint64 kept = tiny.logoAtWidth(logo, QByteArray(), 50).cacheKey();
    QCOMPARE(tiny.logoAtWidth(logo, QByteArray(), 50).cacheKey(), kept);
}

QTEST_MAIN(TestLogoImage)
#include "tst_logoimage.moc"

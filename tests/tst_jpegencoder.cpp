/*
 * Encodes pictures with encodeJpeg and demands the same bytes that jpegWrittenByQt returns for the
 * same image and quality. Qt Test runs a slot ending in _data first, and its namesake then fetches
 * one row at a time by column name. photoLike supplies the pixels and profileOverOneMarker an ICC
 * profile put together by hand, so the rows reach density, comment and profile segments as well as
 * picture data. The remaining slots check which pixel formats are taken and that a refused image
 * leaves the output buffer empty.
 */
#include "fixtures.h"
#include "jpegencoder.h"

#include <QColorSpace>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

namespace {

// A picture with detail in every channel, so that any difference in the pixels handed to the
// encoder shows in its output.
QImage photoLike(int width, int height, QImage::Format format)
{
    // Painted in ARGB32 whatever format was asked for, since setPixel stores the qRgba value there
    // as it is; the conversion comes last.
    QImage image(width, height, QImage::Format_ARGB32);
    // The fixed seed yields the same noise in each run, so a failing comparison can be repeated.
    QRandomGenerator noise(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // qMax keeps a picture one pixel wide or high from dividing by zero. At width 203 the
            // red ramp reaches 202 * 255 / 202 = 255 in the last column. Alpha stays within 64 to
            // 255, so no pixel loses its colour altogether when premultiplied.
            image.setPixel(x, y,
                qRgba((x * 255) / qMax(1, width - 1), (y * 255) / qMax(1, height - 1),
                    int(noise.bounded(256)), 64 + int(noise.bounded(192))));
        }
    }
    return image.convertToFormat(format);
}

// An sRGB profile with a private tag of 70,000 bytes added, too large for one JPEG marker.
QByteArray profileOverOneMarker()
{
    const QByteArray profile = QColorSpace(QColorSpace::SRgb).iccProfile();
    // An ICC profile has a 128-byte header, a big-endian tag count, then 12 bytes per tag:
    // signature, offset and size. With 10 tags the table would end at 132 + 120 = 252.
    const quint32 tagCount = qFromBigEndian<quint32>(profile.constData() + 128);
    const int tagTableEnd = 132 + 12 * int(tagCount);
    const QByteArray tagData = QByteArray("data", 4) + QByteArray(8, '\0') + QByteArray(70000, 'z');

    QByteArray larger = profile.left(128);
    // Holds the place of the tag count, which the next statement writes over these four bytes.
    larger += QByteArray(4, '\0');
    qToBigEndian(tagCount + 1, larger.data() + 128);
    for (quint32 tag = 0; tag < tagCount; ++tag) {
        QByteArray entry = profile.mid(132 + 12 * int(tag), 12);
        // The added table entry pushes the existing tag data back by 12 bytes, so each offset
        // grows by 12 while the size after it stays.
        qToBigEndian(qFromBigEndian<quint32>(entry.constData() + 4) + 12, entry.data() + 4);
        larger += entry;
    }
    QByteArray privateEntry("zzzz", 4);
    privateEntry += QByteArray(8, '\0');
    // After the longer table and the profile's own tags, on a four-byte boundary.
    const int privateOffset = (int(profile.size()) + 12 + 3) & ~3;
    qToBigEndian(quint32(privateOffset), privateEntry.data() + 4);
    qToBigEndian(quint32(tagData.size()), privateEntry.data() + 8);
    larger += privateEntry + profile.mid(tagTableEnd);
    // At this point the buffer is 12 bytes longer than the original profile. For an original of
    // 501 bytes that is 513, the offset is 516, and three zero bytes fill the gap.
    larger += QByteArray(privateOffset - larger.size(), '\0') + tagData;
    // The header's first field is the size of the whole profile, so it can be written only once
    // everything is appended.
    qToBigEndian(quint32(larger.size()), larger.data());
    return larger;
}

} // namespace

class TestJpegEncoder : public QObject {
    Q_OBJECT

private slots:
    void matchesQtWriter_data();
    void matchesQtWriter();
    void takesOnlyThirtyTwoBitImages_data();
    void takesOnlyThirtyTwoBitImages();
    void imageTooWideFails();
};

void TestJpegEncoder::matchesQtWriter_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("quality");

    const QImage photo = photoLike(203, 117, QImage::Format_RGB32);
    QTest::newRow("rgb32, q85") << photo << 85;
    QTest::newRow("rgb32, q0") << photo << 0;
    QTest::newRow("rgb32, q100") << photo << 100;
    QTest::newRow("rgb32, above 100") << photo << 150;
    QTest::newRow("argb32 writes colour only") << photoLike(64, 48, QImage::Format_ARGB32) << 85;
    QTest::newRow("premultiplied") << photoLike(64, 48, QImage::Format_ARGB32_Premultiplied) << 85;
    QTest::newRow("one pixel") << photoLike(1, 1, QImage::Format_RGB32) << 85;

    QImage inches = photo;
    // 300 dots per inch become 11811 per metre and 150 become 5906, both rounded.
    inches.setDotsPerMeterX(qRound(300 / 0.0254));
    inches.setDotsPerMeterY(qRound(150 / 0.0254));
    QTest::newRow("density in inches") << inches << 85;
    QImage centimetres = photo;
    // These are 50 and 120 dots per centimetre exactly, while 12000 per metre would be 304.8 per
    // inch.
    centimetres.setDotsPerMeterX(5000);
    centimetres.setDotsPerMeterY(12000);
    QTest::newRow("density in centimetres") << centimetres << 85;

    QImage texts = photo;
    texts.setText(QStringLiteral("Title"), QStringLiteral("Fl\u00fcgel am Meer"));
    texts.setText(QStringLiteral("Author"), QStringLiteral("Ana"));
    QTest::newRow("texts as comments") << texts << 85;
    QImage longText = photo;
    longText.setText(QStringLiteral("Description"), QString(70000, u'x'));
    QTest::newRow("comment cut to a marker") << longText << 85;

    QImage profiled = photo;
    profiled.setColorSpace(QColorSpace::DisplayP3);
    QTest::newRow("colour profile") << profiled << 85;
    QImage largeProfile = photo;
    QColorSpace gamma(QColorSpace::Primaries::AdobeRgb, 2.2f);
    largeProfile.setColorSpace(gamma);
    QTest::newRow("another profile") << largeProfile << 85;
    QImage overOneMarker = photo;
    overOneMarker.setColorSpace(QColorSpace::fromIccProfile(profileOverOneMarker()));
    // Shows that Qt accepted the enlarged profile and kept its size; otherwise the row below would
    // not need a second marker.
    QVERIFY(overOneMarker.colorSpace().iccProfile().size() > 65535);
    QTest::newRow("profile over two markers") << overOneMarker << 85;
}

void TestJpegEncoder::matchesQtWriter()
{
    QFETCH(QImage, image);
    QFETCH(int, quality);

    const QByteArray expected = jpegWrittenByQt(image, quality);
    QVERIFY(!expected.isEmpty());
    QByteArray encoded;
    QVERIFY(encodeJpeg(image, quality, encoded));
    // Comparing the sizes first makes a mismatch print two numbers instead of long dumps of bytes.
    QCOMPARE(encoded.size(), expected.size());
    QVERIFY(encoded == expected);
}

void TestJpegEncoder::takesOnlyThirtyTwoBitImages_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("taken");

    QTest::newRow("rgb32") << QImage::Format_RGB32 << true;
    QTest::newRow("argb32") << QImage::Format_ARGB32 << true;
    QTest::newRow("premultiplied") << QImage::Format_ARGB32_Premultiplied << true;
    QTest::newRow("rgb888") << QImage::Format_RGB888 << false;
    QTest::newRow("grey") << QImage::Format_Grayscale8 << false;
    QTest::newRow("rgba8888") << QImage::Format_RGBA8888 << false;
    QTest::newRow("palette") << QImage::Format_Indexed8 << false;
}

void TestJpegEncoder::takesOnlyThirtyTwoBitImages()
{
    QFETCH(QImage::Format, format);
    QFETCH(bool, taken);

    QImage image(8, 8, format);
    image.fill(0);
    // The format query and the encoder have to give the same answer, so both are held against the
    // row.
    QCOMPARE(encodesJpegDirectly(format), taken);
    QByteArray encoded;
    QCOMPARE(encodeJpeg(image, 85, encoded), taken);
    QCOMPARE(encoded.startsWith("\xff\xd8\xff"), taken);
}

// libjpeg refuses more than 65500 pixels a side; the refusal must come back as a failure.
void TestJpegEncoder::imageTooWideFails()
{
    QImage image(65501, 1, QImage::Format_RGB32);
    image.fill(Qt::red);
    // Old content in the buffer shows that a failed call clears it.
    QByteArray encoded = "left over";
    QVERIFY(!encodeJpeg(image, 85, encoded));
    QVERIFY(encoded.isEmpty());
    QVERIFY(jpegWrittenByQt(image, 85).isEmpty());
}

QTEST_MAIN(TestJpegEncoder)
#include "tst_jpegencoder.moc"

#include "embeddedpictures.h"
#include "fixtures.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

QByteArray randomBytes(int size)
{
    QRandomGenerator random(2024);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// The JPEG with this many fill bytes before each of its markers up to its frame header.
QByteArray withFillBytes(const QByteArray& jpeg, int fillBytes)
{
    QByteArray filled = jpeg.left(2);
    for (int at = 2;;) {
        filled += QByteArray(fillBytes, '\xff');
        if (quint8(jpeg[at + 1]) == 0xc0)
            return filled + jpeg.mid(at);
        const int length = quint8(jpeg[at + 2]) << 8 | quint8(jpeg[at + 3]);
        filled += jpeg.mid(at, 2 + length);
        at += 2 + length;
    }
}

// Starts of JPEGs, each with an application segment whose length leads to the same long run of
// fill bytes, after which the value ends: none is a picture.
QByteArray jpegStartsIntoOneFillRun(int starts, int fillBytes)
{
    const int runStart = 6 * starts;
    QByteArray bytes;
    for (int start = 0; start < starts; ++start) {
        const int length = runStart - (bytes.size() + 4);
        bytes += QByteArray::fromHex("ffd8ffe0") + char(length >> 8) + char(length & 0xff);
    }
    return bytes + QByteArray(fillBytes, '\xff');
}

bool holdsPicture(const QByteArray& bytes)
{
    return ::holdsPicture(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

bool textHoldsPicture(const QByteArray& text) { return ::textHoldsPicture(text.toStdString()); }

} // namespace

class TestEmbeddedPictures : public QObject {
    Q_OBJECT

private slots:
    void findsPicture_data();
    void findsPicture();
    void findsPictureAnywhere_data();
    void findsPictureAnywhere();
};

void TestEmbeddedPictures::findsPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("isFound");
    // Base64 counts only in a text.
    QTest::addColumn<bool>("isBase64");

    const QImage photo = filledImage(30, 20, Qt::darkGreen);
    const QByteArray jpeg = writtenByQt(photo, "jpeg");
    QTest::newRow("JPEG") << jpeg << true << false;
    QTest::newRow("PNG") << writtenByQt(photo, "png") << true << false;
    QTest::newRow("TIFF") << writtenByQt(photo, "tiff") << true << false;
    const QByteArray bigEndian = bigEndianTiff(30, 20);
    QCOMPARE(QImage::fromData(bigEndian).size(), QSize(30, 20));
    QTest::newRow("big-endian TIFF") << bigEndian << true << false;
    QTest::newRow("BMP") << writtenByQt(photo, "bmp") << true << false;
    QTest::newRow("WebP") << writtenByQt(photo, "webp") << true << false;
    QTest::newRow("GIF") << QByteArray::fromHex(
        "47494638396101000100800000ffffff00000021f90401000000002c000000"
        "00010001000002024401003b")
                         << true << false;
    QTest::newRow("HEIF") << QByteArray::fromHex("00000018667479706865696300000000") + "mif1heic" << true
                          << false;
    QTest::newRow("JPEG 2000") << QByteArray::fromHex("0000000c6a5020200d0a870a00000014667479706a703220")
                               << true << false;
    QTest::newRow("JPEG 2000 codestream")
        << QByteArray::fromHex("ff4fff510029000000000040000000400000") << true << false;
    QTest::newRow("JPEG XL") << QByteArray::fromHex("0000000c4a584c200d0a870a") << true << false;
    QTest::newRow("Photoshop") << QByteArray::fromHex("38425053000100000000000000030000001400000020") << true
                               << false;
    QTest::newRow("JPEG with fill bytes before its markers") << withFillBytes(jpeg, 8) << true << false;
    QTest::newRow("base64 JPEG") << jpeg.toBase64() << true << true;
    QTest::newRow("base64 PNG in lines")
        << writtenByQt(photo, "png").toBase64().replace("A", "A\n") << true << true;

    QTest::newRow("nothing") << QByteArray() << false << false;
    QTest::newRow("random bytes") << randomBytes(1 << 16) << false << false;
    QTest::newRow("text") << QByteArray("BMW ftyp II* MM GIF8 8BPS \xff\xd8\xff Jane Doe, 2024") << false
                          << false;
    QTest::newRow("base64 of text") << QByteArray("A lake at dawn, from the jetty, by Jane Doe").toBase64()
                                    << false << true;
    QTest::newRow("document identifiers")
        << QByteArray("uuid:faf5bdd5-ba3d-11da-ad31-d33d75182f1b xmp.did:0180117407206811822AB1A9A1A5F4C2")
        << false << false;
    // A JPEG's start and application segment, cut before its frame header.
    QTest::newRow("JPEG cut short") << jpeg.left(20) << false << false;
    // A maker note laid out as TIFF, whose tags describe the camera, not pixels.
    QTest::newRow("TIFF structure without pixels")
        << QByteArray::fromHex("4d4d002a000000080002000100070000000430323130000200030000000100000000")
        << false << false;
    QTest::newRow("TIFF header alone") << QByteArray::fromHex("49492a0008000000") << false << false;
    // More fill bytes than writers put are not walked to their end, whatever follows them.
    QTest::newRow("JPEG with a long run of fill bytes") << withFillBytes(jpeg, 100) << false << false;
    QTest::newRow("JPEG starts leading into one run of fill bytes")
        << jpegStartsIntoOneFillRun(2000, 4096) << false << false;
}

// Every kind of picture is told from its bytes, and bytes that only share a few of a signature's
// characters are not taken for one.
void TestEmbeddedPictures::findsPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, isFound);
    QFETCH(bool, isBase64);
    QCOMPARE(textHoldsPicture(bytes), isFound);
    QCOMPARE(holdsPicture(bytes), isFound && !isBase64);
}

void TestEmbeddedPictures::findsPictureAnywhere_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<bool>("isBase64");
    const QByteArray jpeg = writtenByQt(filledImage(30, 20, Qt::darkGreen), "jpeg");
    const QByteArray tiff = writtenByQt(filledImage(30, 20, Qt::darkGreen), "tiff");
    QTest::newRow("JPEG after a maker note's header") << QByteArray("LAKESIDE\0\x01\0", 11) << jpeg << false;
    QTest::newRow("JPEG after random bytes") << randomBytes(4097) << jpeg << false;
    QTest::newRow("TIFF after random bytes") << randomBytes(333) << tiff << false;
    QTest::newRow("big-endian TIFF after random bytes") << randomBytes(333) << bigEndianTiff(30, 20) << false;
    // Base64 right after other characters of its alphabet, so that its groups of four begin one, two
    // and three characters out of step with the run's.
    QTest::newRow("base64 one out of step") << QByteArray("Photo") << jpeg.toBase64() << true;
    QTest::newRow("base64 two out of step") << QByteArray("Photos") << jpeg.toBase64() << true;
    QTest::newRow("base64 three out of step") << QByteArray("Photoss") << jpeg.toBase64() << true;
    // Words and identifiers long enough to be decoded, none of them a picture, come first.
    QTest::newRow("base64 after long runs of its alphabet")
        << QByteArray("Exported by LakesideStudio2024 as xmp.did:0180117407206811822AB1A9A1A5F4C2 with ")
        << jpeg.toBase64() << true;
}

// A picture is found wherever it starts in the bytes, whatever comes before and after it.
void TestEmbeddedPictures::findsPictureAnywhere()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, picture);
    QFETCH(bool, isBase64);
    const auto holds = [isBase64](const QByteArray& bytes) {
        return isBase64 ? textHoldsPicture(bytes) : holdsPicture(bytes);
    };
    QVERIFY(!holds(before));
    QVERIFY(holds(before + picture));
    QVERIFY(holds(before + picture + randomBytes(100)));
}

QTEST_MAIN(TestEmbeddedPictures)
#include "tst_embeddedpictures.moc"

#include "imagefiles.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

class TestImageFiles : public QObject {
    Q_OBJECT

private slots:
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void writeChoosesFormatBySuffix_data();
    void writeChoosesFormatBySuffix();
    void allocationLimitIsRaised();
};

void TestImageFiles::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QImage>("image");

    QTest::newRow("no writer for the suffix") << "old.nosuchformat" << filledImage(8, 8, Qt::red);
    QTest::newRow("empty picture") << "old.png" << QImage();
}

void TestImageFiles::failedWriteKeepsOldFile()
{
    QFETCH(QString, name);
    QFETCH(QImage, image);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile old(folder.filePath(name));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("earlier contents") > 0);
    old.close();

    QVERIFY(!writeImage(image, old.fileName(), 85));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("earlier contents"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList { name });
}

void TestImageFiles::writeChoosesFormatBySuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signature");

    QTest::newRow("png") << "a.png" << QByteArray("\x89PNG");
    QTest::newRow("upper-case jpeg") << "a.JPEG" << QByteArray("\xff\xd8\xff");
    QTest::newRow("bmp") << "a.bmp" << QByteArray("BM");
    QTest::newRow("tiff") << "a.tiff" << QByteArray("II*");
    QTest::newRow("ppm") << "a.ppm" << QByteArray("P6");
}

void TestImageFiles::writeChoosesFormatBySuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signature);

    QTemporaryDir folder;
    QVERIFY(writeImage(filledImage(8, 8, Qt::red), folder.filePath(name), 85));
    QFile written(folder.filePath(name));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith(signature));
    QVERIFY(isCloseColor(readImage(folder.filePath(name)).pixel(4, 4), qRgb(255, 0, 0), 4));
}

void TestImageFiles::allocationLimitIsRaised()
{
    raiseImageAllocationLimit();
    QCOMPARE(QImageReader::allocationLimit(), 2048);
}

QTEST_MAIN(TestImageFiles)
#include "tst_imagefiles.moc"

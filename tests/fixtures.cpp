#include "fixtures.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

QImage filledImage(int width, int height, const QColor& color, QImage::Format format)
{
    QImage image(width, height, format);
    image.fill(color);
    const int dotsPerMeter = qRound(72 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

QImage noiseImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(2024);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    }
    return image;
}

void saveFixture(const QImage& image, const QString& path)
{
    if (!image.save(path))
        QTest::qFail(qPrintable(QStringLiteral("cannot write fixture %1").arg(path)), __FILE__, __LINE__);
}

void savePhotoCopies(const QImage& photo, const QString& folder, int count)
{
    const auto pathOf = [&](int index) {
        return QDir(folder).filePath(QStringLiteral("photo-%1.png").arg(index, 2, 10, QLatin1Char('0')));
    };
    saveFixture(photo, pathOf(0));
    for (int index = 1; index < count; ++index) {
        if (!QFile::copy(pathOf(0), pathOf(index)))
            QTest::qFail(
                qPrintable(QStringLiteral("cannot copy to %1").arg(pathOf(index))), __FILE__, __LINE__);
    }
}

void verifyStoppedRunOutputs(const QString& folder, int photoCount, const QSize& photoSize)
{
    static const QRegularExpression outputName(QStringLiteral("^photo-\\d\\d\\.png$"));
    const QStringList outputs = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (outputs.size() >= photoCount)
        QTest::qFail("the run wrote every photo, so it was not stopped", __FILE__, __LINE__);
    for (const QString& name : outputs) {
        if (!outputName.match(name).hasMatch() || QImage(QDir(folder).filePath(name)).size() != photoSize)
            QTest::qFail(qPrintable(QStringLiteral("left behind: %1").arg(name)), __FILE__, __LINE__);
    }
}

QMap<QString, QByteArray> folderDigest(const QString& folder)
{
    QMap<QString, QByteArray> digests;
    const QDir directory(folder);
    const QStringList names = directory.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        QFile file(directory.filePath(name));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (file.open(QIODevice::ReadOnly))
            hash.addData(&file);
        digests.insert(name, hash.result());
    }
    return digests;
}

QByteArray writtenByQt(const QImage& image, const char* format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray jpegWrittenByQt(const QImage& image, int quality) { return writtenByQt(image, "jpeg", quality); }

QByteArray withExifOrientation(const QByteArray& jpeg, quint16 orientation)
{
    QByteArray tiff("MM\0*\0\0\0\x08", 8);
    tiff += QByteArray("\0\x01", 2); // one entry
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, count 1
    tiff += char(orientation >> 8);
    tiff += char(orientation & 0xff);
    tiff += QByteArray(6, '\0'); // value padding, then no next IFD
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    const int length = payload.size() + 2;
    segment += char(length >> 8);
    segment += char(length & 0xff);
    segment += payload;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

bool isCloseColor(QRgb actual, QRgb expected, int tolerance)
{
    return qAbs(qRed(actual) - qRed(expected)) <= tolerance
        && qAbs(qGreen(actual) - qGreen(expected)) <= tolerance
        && qAbs(qBlue(actual) - qBlue(expected)) <= tolerance
        && qAbs(qAlpha(actual) - qAlpha(expected)) <= tolerance;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &previousLimit);
    struct sigaction ignore { };
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previousAction);
    // Only the soft limit is lowered: anyone may raise it again up to the hard one.
    const struct rlimit limit = { bytes, previousLimit.rlim_max };
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        QTest::qFail("cannot limit the size of files", __FILE__, __LINE__);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    sigaction(SIGXFSZ, &previousAction, nullptr);
}

ListingGate::ListingGate(const QString& heldFolder)
    : heldFolder(heldFolder)
{
}

std::function<QList<ListedFile>(const QString& folder)> ListingGate::lister() const
{
    return [state = state, heldFolder = heldFolder](const QString& folder) {
        if (folder == heldFolder) {
            std::unique_lock<std::mutex> lock(state->mutex);
            state->opened.wait(lock, [&] { return state->isOpen; });
        }
        return listImageFiles(folder, imageNamePatterns);
    };
}

void ListingGate::open()
{
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->isOpen = true;
    }
    state->opened.notify_all();
}

int folderListingThreadCount()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        count += name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "folder listing";
    }
    return count;
}

#pragma once

#include <QColor>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QString>

#include <csignal>

#include <sys/resource.h>

// Moves the process into a folder for one test and back out, also when the test fails early.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const QString& folder)
        : previous(QDir::currentPath())
        , isEntered(QDir::setCurrent(folder))
    {
    }
    ~WorkingDirectory() { QDir::setCurrent(previous); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    bool entered() const { return isEntered; }

private:
    QString previous;
    bool isEntered;
};

// Draws a fixture image of one colour with a stated DPI, so text sizes are predictable.
QImage filledImage(int width, int height, const QColor& color, QImage::Format format = QImage::Format_RGB32);

// A fixture of random pixels, which no image format compresses much.
QImage noiseImage(int width, int height);

// Writes an image and fails the calling test if it cannot be written.
void saveFixture(const QImage& image, const QString& path);

// SHA-256 of every file in a folder, by name, to show that nothing in it changed.
QMap<QString, QByteArray> folderDigest(const QString& folder);

// The bytes of Qt's own JPEG writer at a quality, which the program's encoder matches byte for
// byte; empty when Qt cannot write the image.
QByteArray jpegWrittenByQt(const QImage& image, int quality);

// Whether two colours agree within a tolerance on every channel.
bool isCloseColor(QRgb actual, QRgb expected, int tolerance = 2);

// While it lives, this process cannot make a file longer than the limit: a write past it fails
// with EFBIG, as when the disk fills up midway through a file, also for root, whom permissions
// do not stop. SIGXFSZ is ignored meanwhile, so the write fails instead of killing the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit previousLimit { };
    struct sigaction previousAction { };
};

#pragma once

#include "imprinta.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QQueue>
#include <QString>
#include <QTimer>
#include <QVariant>

#include <csignal>

#include <sys/resource.h>

// Reaches the window's state that only the window itself writes.
class ImprintaProbe {
public:
    static QStringList& sourceFiles(Imprinta& window) { return window.sourceFiles; }
    static QColor& textColor(Imprinta& window) { return window.textColor; }
    static Ui_MainWindow& ui(Imprinta& window) { return window.ui; }
    static bool stampImage(Imprinta& window, QImage& image, const QImage& logo, const QString& text)
    {
        QPainter painter;
        return window.stampImage(painter, image, logo, text);
    }
    static bool resizeImage(Imprinta& window, QImage& image, int width, int height)
    {
        return window.resizeImage(image, width, height);
    }
};

struct ShownMessage {
    QString title;
    QString text;
    QString kind; // "information", "warning", "about" or "other"
};

// While it lives, answers every modal dialog the code under test opens: message boxes are
// recorded and closed with OK (About boxes with their only button); file and colour dialogs are
// answered from a queue, and cancelled when the queue is empty.
class ModalAnswerer : public QObject {
    Q_OBJECT

public:
    ModalAnswerer();

    // Answers the next file dialog with this path; an empty path cancels it.
    void answerFileDialog(const QString& path);
    // Answers the next colour dialog with this colour; an invalid colour cancels it.
    void answerColorDialog(const QColor& color);

    const QList<ShownMessage>& messages() const { return shownMessages; }
    QStringList messageTexts() const;
    // The titles of the file dialogs answered so far, and the filters they offered.
    QStringList fileDialogTitles;
    QList<QStringList> fileDialogFilters;
    QList<QColor> colorDialogInitialColors;
    int pendingAnswers() const { return fileAnswers.size() + colorAnswers.size(); }

private:
    void answerActiveModal();

    QTimer poll;
    QQueue<QString> fileAnswers;
    QQueue<QColor> colorAnswers;
    QList<ShownMessage> shownMessages;
};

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

// Drives the real folder dialog of the window's source picker.
void pickSourceFolder(Imprinta& window, const QString& folder);

// Runs the window's Start and returns the messages it showed, in order.
QList<ShownMessage> runStart(Imprinta& window);
// Each message as "title: text".
QStringList titlesAndTexts(const QList<ShownMessage>& messages);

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

#include "testsupport.h"
#include "metadatalibrary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImageWriter>
#include <QLineEdit>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QTest>

ModalAnswerer::ModalAnswerer()
{
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    connect(&poll, &QTimer::timeout, this, &ModalAnswerer::answerActiveModal);
    poll.start(10);
}

void ModalAnswerer::answerFileDialog(const QString& path) { fileAnswers.enqueue(path); }

void ModalAnswerer::answerColorDialog(const QColor& color) { colorAnswers.enqueue(color); }

QStringList ModalAnswerer::messageTexts() const
{
    QStringList texts;
    for (const ShownMessage& message : shownMessages)
        texts.append(message.text);
    return texts;
}

void ModalAnswerer::answerActiveModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        QString kind = QStringLiteral("other");
        if (box->icon() == QMessageBox::Information)
            kind = QStringLiteral("information");
        else if (box->icon() == QMessageBox::Warning)
            kind = QStringLiteral("warning");
        else if (box->buttons().size() == 1 && box->icon() == QMessageBox::NoIcon)
            kind = QStringLiteral("about");
        shownMessages.append({ box->windowTitle(), box->text(), kind });
        QAbstractButton* button = box->button(QMessageBox::Ok);
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().first();
        if (button)
            button->click();
        return;
    }
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        fileDialogTitles.append(dialog->windowTitle());
        fileDialogFilters.append(dialog->nameFilters());
        const QString answer = fileAnswers.isEmpty() ? QString() : fileAnswers.dequeue();
        if (answer.isEmpty()) {
            dialog->reject();
            return;
        }
        if (dialog->fileMode() == QFileDialog::Directory) {
            dialog->setDirectory(answer);
        } else if (auto* nameField = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            nameField->setText(answer);
        }
        static_cast<QDialog*>(dialog)->accept();
        return;
    }
    if (auto* dialog = qobject_cast<QColorDialog*>(modal)) {
        colorDialogInitialColors.append(dialog->currentColor());
        const QColor answer = colorAnswers.isEmpty() ? QColor() : colorAnswers.dequeue();
        if (!answer.isValid()) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(answer);
        dialog->accept();
    }
}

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

void pickSourceFolder(Imprinta& window, const QString& folder)
{
    ModalAnswerer answerer;
    answerer.answerFileDialog(folder);
    window.selectSourceFolder();
}

QList<ShownMessage> runStart(Imprinta& window)
{
    // As the program's main does before any photo is worked on.
    prepareMetadataLibrary();
    ModalAnswerer answerer;
    window.doWatermark();
    return answerer.messages();
}

QStringList titlesAndTexts(const QList<ShownMessage>& messages)
{
    QStringList shown;
    for (const ShownMessage& message : messages)
        shown.append(message.title + QLatin1String(": ") + message.text);
    return shown;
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

QByteArray jpegWrittenByQt(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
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

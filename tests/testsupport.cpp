#include "testsupport.h"
#include "metadatalibrary.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

// By its size, which is what the window can choose; where it is placed is the platform's affair.
bool fitsItsScreen(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return false;
    const QSize free = screen->availableGeometry().size();
    const QSize size = window.frameGeometry().size();
    return size.width() <= free.width() && size.height() <= free.height();
}

} // namespace

ModalAnswerer::ModalAnswerer()
{
    // The answers are given through Qt's own dialog widgets, which a native dialog would not
    // offer. The setting is application-wide and outlasts this object.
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
        QCheckBox* checkBox = box->checkBox();
        if (checkBox && messagesToTick.contains(int(shownMessages.size())))
            checkBox->setChecked(true);
        shownMessages.append({ box->windowTitle(), box->text(), kind, checkBox ? checkBox->text() : QString(),
            box->informativeText(), fitsItsScreen(*box) });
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
    if (modal->objectName() == QLatin1String("FailedImagesDialog")) {
        const auto* label = modal->findChild<QLabel*>(QStringLiteral("failedImagesLabel"));
        const auto* list = modal->findChild<QPlainTextEdit*>(QStringLiteral("failedImagesTextEdit"));
        shownMessages.append({ modal->windowTitle(),
            (label ? label->text() : QString()) + QLatin1Char('\n') + (list ? list->toPlainText() : QString()),
            QStringLiteral("list"), QString(), QString(), fitsItsScreen(*modal) });
        static_cast<QDialog*>(modal)->accept();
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

bool waitForSourceList(Imprinta& window)
{
    // A loop of its own rather than QTest::qWaitFor, which sleeps between its turns, so that the
    // benchmark's stall meter sees only what the window holds up.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (!ImprintaProbe::isListingSource(window))
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    poll.start(1);
    if (ImprintaProbe::isListingSource(window))
        loop.exec();
    // Asked afresh, because the loop ends both when the list has come and when the minute is over.
    return !ImprintaProbe::isListingSource(window);
}

bool pickSourceFolder(Imprinta& window, const QString& folder)
{
    {
        // The inner block ends the answerer before the wait, so no dialog is answered during it.
        ModalAnswerer answerer;
        answerer.answerFileDialog(folder);
        window.selectSourceFolder();
    }
    return waitForSourceList(window);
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

/*
 * Walks a running application through its windows and writes the texts they show to a file, one
 * tab-separated line each, along with controls too small for their content. A timer drives step(),
 * which looks at the current stage, acts once the awaited window is there and moves to the next
 * stage. The path goes from the main window to the preview, a message box and the source folder
 * dialog, after which the main window is closed. Timers also fire in the nested event loop of a
 * modal box, which is how the probe can read and close one.
 */
#include "textprobe.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

TextProbe::TextProbe(const QString& outputPath)
    : output(outputPath)
{
    // Without its output the probe is useless, so qFatal ends the process.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        qFatal("The text probe cannot write %s", qPrintable(outputPath));
    lines.setDevice(&output);
    connect(&poll, &QTimer::timeout, this, &TextProbe::step);
    // Polling every 20 ms spares the probe any connection to the windows it waits for.
    poll.start(20);
}

void TextProbe::step()
{
    // One call handles at most one stage. A waiting stage that finds nothing returns unchanged and
    // looks again at the next tick, with no limit on the wait.
    switch (stage) {
    case Stage::WaitingForWindow:
        if (QWidget* window = mainWindow()) {
            // Controls are most likely to be cut off at the smallest size. Measuring is left to
            // the next tick, so the event loop can carry out the resize and its layout first.
            window->resize(window->minimumSize());
            stage = Stage::AtMinimumSize;
        }
        return;
    case Stage::AtMinimumSize:
        recordWindow(mainWindow());
        recordClippedControls(mainWindow());
        // The press is only queued, so the stage below is set before the preview opens.
        pressLater(mainWindow(), QStringLiteral("previewPushButton"));
        stage = Stage::WaitingForPreview;
        return;
    case Stage::WaitingForPreview:
        // Its reason comes from a thread of its own, a moment after it opens.
        if (QWidget* preview = previewWindow()) {
            const auto* reason = preview->findChild<QLabel*>(QStringLiteral("problemLabel"));
            // An empty label means that no result has come yet. The probe goes on only once there
            // is a reason, so the preview has to be opened with a form that yields one.
            if (reason && !reason->text().isEmpty()) {
                preview->resize(preview->minimumSize());
                stage = Stage::PreviewAtMinimumSize;
            }
        }
        return;
    case Stage::PreviewAtMinimumSize:
        // recordChildTexts covers only the widgets inside a window, so the window's own title is
        // recorded apart.
        record(QStringLiteral("preview"), previewWindow()->objectName(), QStringLiteral("windowTitle"),
            previewWindow()->windowTitle());
        recordChildTexts(QStringLiteral("preview"), previewWindow());
        recordClippedControls(previewWindow());
        // The preview stays open; the start button belongs to the main window.
        pressLater(mainWindow(), QStringLiteral("startPushButton"));
        stage = Stage::WaitingForBox;
        return;
    case Stage::WaitingForBox:
        // With no modal widget the cast gives null, as it does for one of another class, and the
        // stage goes on waiting.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            record(QStringLiteral("box"), QString(), QStringLiteral("windowTitle"), box->windowTitle());
            record(QStringLiteral("box"), QString(), QStringLiteral("text"), box->text());
            for (QAbstractButton* button : box->buttons())
                record(
                    QStringLiteral("box"), QStringLiteral("button"), QStringLiteral("text"), button->text());
            // The first button closes the box so that the click on the start button can return.
            // The next press is queued rather than made from within this call.
            box->buttons().constFirst()->click();
            pressLater(mainWindow(), QStringLiteral("sourcePushButton"));
            stage = Stage::WaitingForDialog;
        }
        return;
    case Stage::WaitingForDialog:
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            record(QStringLiteral("dialog"), QString(), QStringLiteral("windowTitle"), dialog->windowTitle());
            recordChildTexts(QStringLiteral("dialog"), dialog);
            // Rejecting the dialog cancels it, so no folder is picked.
            dialog->reject();
            // The stream buffers its text, so it is flushed before the file under it is closed.
            // Nothing may be recorded after this.
            lines.flush();
            output.close();
            stage = Stage::Done;
            // Closing is queued, so this call returns to the dialog's event loop before the main
            // window closes.
            QTimer::singleShot(0, mainWindow(), &QWidget::close);
        }
        return;
    case Stage::Done:
        poll.stop();
        return;
    }
}

QWidget* TextProbe::mainWindow() const
{
    // Top-level widgets include hidden windows and pop-ups, hence both tests. Null until the main
    // window is shown.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

QWidget* TextProbe::previewWindow() const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Found by its object name, so the probe needs no header of the window's class; renaming
        // the object would leave the probe waiting.
        if (widget->objectName() == QLatin1String("previewWindow") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void TextProbe::recordWindow(QWidget* window)
{
    record(
        QStringLiteral("window"), window->objectName(), QStringLiteral("windowTitle"), window->windowTitle());
    // The menus of the menu bar, and not the bar's own pop-up for entries that do not fit.
    for (const QAction* entry : window->findChild<QMenuBar*>()->actions()) {
        // Every entry of the bar has to carry a menu, since menu() is null for a plain action.
        const QMenu* menu = entry->menu();
        record(QStringLiteral("window"), menu->objectName(), QStringLiteral("title"), menu->title());
        // Separators are actions too and give lines with an empty text.
        for (const QAction* action : menu->actions())
            record(QStringLiteral("window"), action->objectName(), QStringLiteral("text"), action->text());
    }
    recordChildTexts(QStringLiteral("window"), window);
    recordComboBoxItems(window);
}

// The window fills some lists itself, with its own texts; a font list holds the fonts installed.
void TextProbe::recordComboBoxItems(QWidget* window)
{
    for (const QComboBox* comboBox : window->findChildren<QComboBox*>()) {
        if (qobject_cast<const QFontComboBox*>(comboBox))
            continue;
        // The index goes into the property column: the first entry is "item 0".
        for (int index = 0; index < comboBox->count(); ++index)
            record(QStringLiteral("items"), comboBox->objectName(), QStringLiteral("item %1").arg(index),
                comboBox->itemText(index));
    }
}

void TextProbe::recordChildTexts(const QString& where, QWidget* parent)
{
    // findChildren searches the whole tree below the parent, not just its direct children. Widgets
    // of other kinds are skipped along with their tool tips. An empty text still gives a line, an
    // empty tool tip does not.
    for (const QWidget* widget : parent->findChildren<QWidget*>()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            record(where, group->objectName(), QStringLiteral("title"), group->title());
        else if (const auto* label = qobject_cast<const QLabel*>(widget))
            record(where, label->objectName(), QStringLiteral("text"), label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            record(where, button->objectName(), QStringLiteral("text"), button->text());
        else
            continue;
        if (!widget->toolTip().isEmpty())
            record(where, widget->objectName(), QStringLiteral("toolTip"), widget->toolTip());
    }
}

void TextProbe::recordClippedControls(QWidget* window)
{
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // Group boxes, labels, buttons, spin boxes and combo boxes are measured. Font lists are
        // left out, since their width depends on the fonts installed.
        const bool showsText = qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QLabel*>(widget)
            || qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
            || (qobject_cast<const QComboBox*>(widget) && !qobject_cast<const QFontComboBox*>(widget));
        // A widget inside a hidden parent is not visible either, and may never have been laid out,
        // so its size would mean nothing.
        if (!widget->isVisible() || !showsText)
            continue;
        // Some widgets have no minimum size hint, which shows as an invalid size; the preferred
        // size stands in for it.
        const QSize needed
            = widget->minimumSizeHint().isValid() ? widget->minimumSizeHint() : widget->sizeHint();
        // Being short in one direction is enough. A button of 60x24 that needs 72x24 in a window
        // of 640x480 gives "60x24 of 72x24 in a window of 640x480".
        if (widget->width() < needed.width() || widget->height() < needed.height())
            record(QStringLiteral("clipped"), widget->objectName(), QStringLiteral("size"),
                QStringLiteral("%1x%2 of %3x%4 in a window of %5x%6")
                    .arg(widget->width())
                    .arg(widget->height())
                    .arg(needed.width())
                    .arg(needed.height())
                    .arg(window->width())
                    .arg(window->height()));
    }
}

void TextProbe::record(
    const QString& where, const QString& object, const QString& property, const QString& text)
{
    QString oneLine = text;
    // A line break in a text is written as a backslash and an n, so that each record stays on one
    // line.
    oneLine.replace(u'\n', QStringLiteral("\\n"));
    lines << where << '\t' << object << '\t' << property << '\t' << oneLine << '\n';
}

// Later, from the event loop: a button that opens a modal box or dialog returns only once it is
// closed, and the probe has to see it open first.
void TextProbe::pressLater(QWidget* window, const QString& buttonName)
{
    // A missing button ends the process at once, as the probe would otherwise wait forever for the
    // window it opens.
    auto* button = window->findChild<QAbstractButton*>(buttonName);
    if (!button)
        qFatal("The text probe finds no button %s", qPrintable(buttonName));
    // The button is the timer's context, so the click is dropped if the button is destroyed first.
    // click() does nothing on a disabled button, so the button has to be enabled by then.
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

#pragma once

#include <QFile>
#include <QObject>
#include <QTextStream>
#include <QTimer>

class QWidget;

// Loaded into the real program as a Qt plug-in, it writes down every text that the main window,
// its preview (with the reason it shows for an empty form), the box of a Start with an empty form
// and the source folder's dialog show, each as one line
// "where<TAB>object<TAB>property<TAB>text", and every control of the window that is smaller than
// its text needs once the window, and then the preview, is at its minimum size. It then closes the window, so
// the program ends as after Quit. It only reads and presses; nothing of the program is changed.
class TextProbe : public QObject {
    Q_OBJECT

public:
    explicit TextProbe(const QString& outputPath);

private:
    void step();
    QWidget* mainWindow() const;
    QWidget* previewWindow() const;
    void recordWindow(QWidget* window);
    void recordClippedControls(QWidget* window);
    void recordComboBoxItems(QWidget* window);
    void recordChildTexts(const QString& where, QWidget* parent);
    void record(const QString& where, const QString& object, const QString& property, const QString& text);
    void pressLater(QWidget* window, const QString& buttonName);

    enum class Stage {
        WaitingForWindow,
        AtMinimumSize,
        WaitingForPreview,
        PreviewAtMinimumSize,
        WaitingForBox,
        WaitingForDialog,
        Done
    };
    Stage stage = Stage::WaitingForWindow;
    QTimer poll;
    QFile output;
    QTextStream lines;
};

#pragma once

#include "backgroundlisting.h"
#include "fixtures.h"
#include "imprinta.h"
#include "photopreview.h"
#include "previewwindow.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QQueue>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QVariant>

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
    static PreviewWindow* preview(Imprinta& window) { return window.preview; }
    // What the preview is given: the run's settings as Start makes them, the logo not yet read.
    static PreviewForm previewForm(Imprinta& window) { return window.previewForm(); }
    static bool isListingSource(Imprinta& window) { return window.sourceListing->isListing(); }
    // From now on the window lists source folders with this, in place of its own listing.
    static void listSourceFoldersWith(Imprinta& window, const BackgroundListing::Lister& lister)
    {
        window.listSourceFoldersWith(lister);
    }
};

// Reaches what the preview shows and asks for.
class PreviewProbe {
public:
    static Ui_PreviewWindow& ui(PreviewWindow& preview) { return preview.ui; }
    static int photoIndex(PreviewWindow& preview) { return preview.photoIndex; }
    // Whether the picture shown answers the newest request.
    static bool isUpToDate(PreviewWindow& preview)
    {
        return preview.shownGeneration == preview.requestedGeneration && preview.requestedGeneration > 0;
    }
    static quint64 requestedGeneration(PreviewWindow& preview) { return preview.requestedGeneration; }
    // As the renderer hands a result over, whenever the test says it comes.
    static void showResult(PreviewWindow& preview, const PreviewResult& result)
    {
        preview.showResult(result);
    }
    // The picture shown; null while a reason is shown instead.
    static QImage picture(PreviewWindow& preview)
    {
        return preview.ui.pictureStack->currentWidget() == preview.ui.pictureScrollArea
            ? preview.ui.pictureCanvas->picture()
            : QImage();
    }
    // The reason shown instead of a picture; empty while a picture is shown.
    static QString reason(PreviewWindow& preview)
    {
        return preview.ui.pictureStack->currentWidget() == preview.ui.problemLabel
            ? preview.ui.problemLabel->text()
            : QString();
    }
};

struct ShownMessage {
    QString title;
    QString text;
    QString kind; // "information", "warning", "about", "list" or "other"
    QString checkBoxText; // empty when the box has no check box
    QString informativeText; // the box's second text, empty when it has none
    bool fitsScreen = true; // whether it is no wider and no higher than its screen's free area
};

// While it lives, answers every modal dialog the code under test opens: message boxes are
// recorded and closed with OK (About boxes with their only button), as is the list of images
// without a result (its text is its label and its lines); file and colour dialogs are answered
// from a queue, and cancelled when the queue is empty.
class ModalAnswerer : public QObject {
    Q_OBJECT

public:
    ModalAnswerer();

    // Answers the next file dialog with this path; an empty path cancels it.
    void answerFileDialog(const QString& path);
    // Answers the next colour dialog with this colour; an invalid colour cancels it.
    void answerColorDialog(const QColor& color);
    // Ticks the check box of the message with this place among those shown (from 0) before OK.
    void tickCheckBoxOfMessage(int place) { messagesToTick.insert(place); }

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
    QSet<int> messagesToTick;
};

// Turns the event loop until the window has its source folder's list, at most a minute; false
// when the list did not come.
bool waitForSourceList(Imprinta& window);

// Drives the real folder dialog of the window's source picker, and waits for the folder's list.
bool pickSourceFolder(Imprinta& window, const QString& folder);

// Runs the window's Start and returns the messages it showed, in order.
QList<ShownMessage> runStart(Imprinta& window);
// Each message as "title: text".
QStringList titlesAndTexts(const QList<ShownMessage>& messages);

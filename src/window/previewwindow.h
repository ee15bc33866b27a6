#pragma once

#include "photopreview.h"
#include "previewrenderer.h"
#include "ui_previewwindow.h"

#include <QTimer>
#include <QWidget>

class PreviewProbe;

// Shows one photo of the source folder as the run would write it with the form as it is now,
// made off the window's thread by the run's own functions, and steps through the folder.
class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget* parent = nullptr);
    ~PreviewWindow() override;

    // The form as Start would read it now. The picture follows it once made; meanwhile the one
    // before stays.
    void showForm(const PreviewForm& form);

    void showPrevious();
    void showNext();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Asks for the picture anew; a restamp is needed unless only the way it is shown changed.
    void requestPicture(bool needsRestamp);
    void refit();
    void showResult(const PreviewResult& result);
    void showPlace();
    QString problemText(const PreviewResult& result) const;
    QSize fitSize() const;

    Ui_PreviewWindow ui;
    PreviewForm form;
    int photoIndex = 0;
    quint64 stampVersion = 0;
    quint64 requestedGeneration = 0;
    quint64 shownGeneration = 0;
    // Gathers the resize events of one turn of the event loop into one request.
    QTimer refitTimer;
    // Last, so that its thread is stopped before anything it reports to goes.
    PreviewRenderer renderer;

    friend class PreviewProbe;
};

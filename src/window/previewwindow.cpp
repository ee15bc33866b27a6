#include "previewwindow.h"
#include "photomessages.h"

#include <QShortcut>

#include <algorithm>

PreviewWindow::PreviewWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    ui.setupUi(this);
    connect(ui.previousPushButton, &QPushButton::clicked, this, &PreviewWindow::showPrevious);
    connect(ui.nextPushButton, &QPushButton::clicked, this, &PreviewWindow::showNext);
    // Switching between fitted and full size leaves the stamp as it is, so no restamp is asked
    // for.
    connect(ui.actualSizePushButton, &QPushButton::toggled, this, [this] { requestPicture(false); });
    connect(&renderer, &PreviewRenderer::rendered, this, &PreviewWindow::showResult);
    // Window-wide, so that the arrows step through the folder whichever button has the focus.
    auto* previous = new QShortcut(QKeySequence(Qt::Key_Left), this);
    connect(previous, &QShortcut::activated, this, &PreviewWindow::showPrevious);
    auto* next = new QShortcut(QKeySequence(Qt::Key_Right), this);
    connect(next, &QShortcut::activated, this, &PreviewWindow::showNext);
    refitTimer.setSingleShot(true);
    // An interval of 0 fires once the pending events are handled, so several resizes in a row lead
    // to one refit.
    refitTimer.setInterval(0);
    connect(&refitTimer, &QTimer::timeout, this, &PreviewWindow::refit);
    showPlace();
}

PreviewWindow::~PreviewWindow() = default;

// A new list keeps the photo shown when it still holds it, so that listing the folder anew does
// not send the user back to its first photo.
void PreviewWindow::showForm(const PreviewForm& newForm)
{
    const QStringList& names = form.settings.fileNames;
    // A copy, since names refers into form, which the next line overwrites.
    const QString shownName = photoIndex < names.size() ? names.at(photoIndex) : QString();
    form = newForm;
    // With "b" shown at place 1 of a, b, c, a new list b, c has "c" there, so "b" is looked up and
    // the place becomes 0. A name that is gone gives -1, which becomes 0, the first photo.
    if (form.settings.fileNames.value(photoIndex) != shownName)
        photoIndex = std::max(0, int(form.settings.fileNames.indexOf(shownName)));
    showPlace();
    requestPicture(true);
}

void PreviewWindow::showPrevious()
{
    // The arrow shortcuts call this directly, even while the button is disabled, so the end of the
    // list is checked here too.
    if (photoIndex <= 0)
        return;
    --photoIndex;
    showPlace();
    requestPicture(true);
}

void PreviewWindow::showNext()
{
    if (photoIndex + 1 >= form.settings.fileNames.size())
        return;
    ++photoIndex;
    showPlace();
    requestPicture(true);
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Requests made while hidden were not sent. openPreview calls showForm before show(), so a new
    // preview gets its first picture from here.
    requestPicture(false);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    refitTimer.start();
}

void PreviewWindow::refit()
{
    // A picture at full size does not depend on the window's size.
    if (!ui.actualSizePushButton->isChecked())
        requestPicture(false);
}

// A change while hidden still counts, so that the picture made when it shows again is new.
void PreviewWindow::requestPicture(bool needsRestamp)
{
    // Two form changes while hidden take the version from 4 to 6, and the request made on showing
    // carries 6.
    if (needsRestamp)
        ++stampVersion;
    if (!isVisible())
        return;
    PreviewRequest request;
    request.form = form;
    request.photoIndex = photoIndex;
    request.stampVersion = stampVersion;
    request.fitSize = fitSize();
    request.wantsFullSize = ui.actualSizePushButton->isChecked();
    requestedGeneration = renderer.request(request);
}

QSize PreviewWindow::fitSize() const
{
    // In device pixels, as the canvas divides by the same ratio when it paints: a viewport of 800
    // by 600 at a ratio of 1.5 asks for 1200 by 900.
    return (QSizeF(ui.pictureScrollArea->viewport()->size()) * devicePixelRatioF()).toSize();
}

void PreviewWindow::showResult(const PreviewResult& result)
{
    shownGeneration = result.generation;
    // Given back once replaced, so that its memory is freed away from this thread.
    QImage shownBefore = ui.pictureCanvas->picture();
    if (result.problem != PreviewProblem::None) {
        ui.problemLabel->setText(problemText(result));
        ui.pictureStack->setCurrentWidget(ui.problemLabel);
        // QImage shares its pixels between copies, so the canvas has to let go of the picture
        // before it is handed to recycle.
        ui.pictureCanvas->showFitted(QImage());
        renderer.recycle(std::move(shownBefore));
        return;
    }
    ui.pictureStack->setCurrentWidget(ui.pictureScrollArea);
    // Decided by the result and not by the button, which may have been switched since the request.
    const bool atFullSize = !result.full.isNull();
    // Set before the canvas resizes itself to the picture; a resizable scroll area would take over
    // its size.
    ui.pictureScrollArea->setWidgetResizable(!atFullSize);
    if (atFullSize)
        ui.pictureCanvas->showAtFullSize(result.full);
    else
        ui.pictureCanvas->showFitted(result.fitted);
    renderer.recycle(std::move(shownBefore));
}

void PreviewWindow::showPlace()
{
    const QStringList& names = form.settings.fileNames;
    // False for an empty list, where photoIndex is 0: both labels go blank and both buttons off.
    // At index 0 of 3 the label reads "1 of 3" and only Next is enabled.
    const bool hasPhoto = photoIndex < names.size();
    ui.fileNameLabel->setText(hasPhoto ? names.at(photoIndex) : QString());
    ui.positionLabel->setText(hasPhoto ? tr("%1 of %2").arg(photoIndex + 1).arg(names.size()) : QString());
    ui.previousPushButton->setEnabled(hasPhoto && photoIndex > 0);
    ui.nextPushButton->setEnabled(hasPhoto && photoIndex + 1 < names.size());
}

// Of the photo the result is about, which a late result may not be the one shown now.
QString PreviewWindow::problemText(const PreviewResult& result) const
{
    switch (result.problem) {
    case PreviewProblem::NoSourceFolder:
        return tr("Choose a source folder to see its photos here.");
    case PreviewProblem::NoImages:
        return tr("The source folder holds no images.");
    case PreviewProblem::EmptyText:
        return tr("Enter the text to stamp.");
    case PreviewProblem::BadText:
        return form.textRefusal;
    case PreviewProblem::NoLogo:
        return tr("Choose the watermark image.");
    case PreviewProblem::UnreadableLogo:
        return tr("The watermark image '%1' could not be read.").arg(form.logoPath);
    case PreviewProblem::UnreadablePhoto:
        return withReason(tr("The image '%1' could not be read.").arg(result.photoName), result.unreadableReason);
    case PreviewProblem::NeedsSizes:
        return tr("Set a width and a height for the output images.");
    case PreviewProblem::NothingLeft:
        return tr("The resized image would have no pixels.");
    case PreviewProblem::None:
        break;
    }
    return QString();
}

#include "imprinta.h"
#include "sourcechoice.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

namespace {

// Never as a move: the program the files come from would delete them once they are dropped.
bool acceptAsCopyOrLink(QDropEvent* event)
{
    for (const Qt::DropAction action : { Qt::CopyAction, Qt::LinkAction }) {
        if (event->possibleActions() & action) {
            event->setDropAction(action);
            event->accept();
            return true;
        }
    }
    event->ignore();
    return false;
}

bool setsSource(const SourceChoice& choice)
{
    return choice.kind == SourceChoice::Kind::Folder || choice.kind == SourceChoice::Kind::Photos;
}

} // namespace

void Imprinta::acceptDropsOnTheForm()
{
    setAcceptDrops(true);
    const QList<QWidget*> pathTextFields = { ui.destinationLineEdit, ui.watermarkLineEdit, ui.textLineEdit };
    for (QWidget* control : ui.centralwidget->findChildren<QWidget*>()) {
        if (control->acceptDrops() && !pathTextFields.contains(control))
            control->installEventFilter(this);
    }
}

void Imprinta::chooseSourceFolder(const QString& folder)
{
    chosenPhotos.clear();
    showSourceKind();
    ui.sourceLineEdit->setText(folder);
    listSourceFolder(folder);
    ui.totalProgressBar->reset();
}

void Imprinta::choosePhotos(const QStringList& paths)
{
    chosenPhotos = paths;
    showSourceKind();
    ui.totalProgressBar->reset();
    refreshPreview();
}

// The source field keeps the folder, hidden, so that the settings keep it for the next start.
void Imprinta::showSourceKind()
{
    const bool isFolderSource = chosenPhotos.isEmpty();
    ui.sourceLineEdit->setVisible(isFolderSource);
    ui.includeSubfoldersCheckBox->setVisible(isFolderSource);
    ui.chosenPhotosLabel->setVisible(!isFolderSource);
    // English has no translation that would pick the singular of a plural text.
    const int count = int(chosenPhotos.size());
    if (count == 0)
        ui.chosenPhotosLabel->clear();
    else
        ui.chosenPhotosLabel->setText(
            count == 1 ? tr("1 photo chosen") : tr("%n photos chosen", nullptr, count));
}

void Imprinta::openPaths(const QStringList& paths)
{
    const SourceChoice choice = sourceChoiceOf(paths);
    if (choice.kind == SourceChoice::Kind::Folder)
        chooseSourceFolder(choice.folder);
    else if (choice.kind == SourceChoice::Kind::Photos)
        choosePhotos(choice.photos);
    QStringList problems;
    for (const QString& path : choice.missingPaths)
        problems.append(tr("'%1' does not exist.").arg(path));
    if (choice.kind == SourceChoice::Kind::Mixed)
        problems.append(tr("Imprinta opens one folder, or photos, but not several folders or folders and "
                           "photos together."));
    if (problems.isEmpty())
        return;
    QTimer::singleShot(0, this, [this, problems] {
        QMessageBox::warning(
            this, tr("Error"), problems.join(QLatin1Char('\n')), QMessageBox::Ok, QMessageBox::NoButton);
    });
}

SourceChoice Imprinta::dropChoice(const QMimeData* mimeData) const
{
    if (activeRun || isPreparingRun || !mimeData)
        return {};
    return sourceChoiceOf(localPathsOf(*mimeData));
}

void Imprinta::dragEnterEvent(QDragEnterEvent* event)
{
    isDragTakeable = setsSource(dropChoice(event->mimeData())) && acceptAsCopyOrLink(event);
    if (!isDragTakeable)
        event->ignore();
}

void Imprinta::dragMoveEvent(QDragMoveEvent* event)
{
    if (!isDragTakeable || !acceptAsCopyOrLink(event))
        event->ignore();
}

void Imprinta::dropEvent(QDropEvent* event)
{
    isDragTakeable = false;
    const SourceChoice choice = dropChoice(event->mimeData());
    if (!setsSource(choice) || !acceptAsCopyOrLink(event))
        return;
    if (choice.kind == SourceChoice::Kind::Folder)
        chooseSourceFolder(choice.folder);
    else
        choosePhotos(choice.photos);
}

bool Imprinta::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QMainWindow::eventFilter(watched, event);
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData() || localPathsOf(*drop->mimeData()).isEmpty())
        return QMainWindow::eventFilter(watched, event);
    if (type == QEvent::DragEnter)
        dragEnterEvent(static_cast<QDragEnterEvent*>(event));
    else if (type == QEvent::DragMove)
        dragMoveEvent(static_cast<QDragMoveEvent*>(event));
    else
        dropEvent(drop);
    return true;
}

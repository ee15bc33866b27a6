#include "imprinta.h"

#include "backgroundlisting.h"
#include "folderlisting.h"
#include "textvariablesmenu.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QIntValidator>
#include <QMessageBox>
#include <QShortcut>

Imprinta::Imprinta(QWidget* parent)
    : QMainWindow(parent)
{
    ui.setupUi(this);

    connect(ui.sourcePushButton, &QPushButton::clicked, this, &Imprinta::selectSourceFolder);
    connect(ui.destinationPushButton, &QPushButton::clicked, this, &Imprinta::selectDestinationFolder);
    connect(ui.imageRadioButton, &QRadioButton::toggled, this, &Imprinta::imageTextChange);
    connect(ui.textRadioButton, &QRadioButton::toggled, this, &Imprinta::imageTextChange);
    connect(ui.startPushButton, &QPushButton::pressed, this, [this] { latestStartButtonPress.start(); });
    connect(ui.startPushButton, &QPushButton::clicked, this, &Imprinta::startOrStopRun);
    connect(ui.previewPushButton, &QPushButton::clicked, this, &Imprinta::openPreview);
    connect(ui.actionPreview, &QAction::triggered, this, &Imprinta::openPreview);
    connect(ui.watermarkPushButton, &QPushButton::clicked, this, &Imprinta::selectLogo);
    connect(ui.colorBoxPushButton, &QPushButton::clicked, this, &Imprinta::showColorDialog);
    connect(ui.actionAbout, &QAction::triggered, this, &Imprinta::about);
    connect(
        ui.transparencyHorizontalSlider, &QSlider::valueChanged, ui.transparencySpinBox, &QSpinBox::setValue);
    connect(
        ui.transparencySpinBox, &QSpinBox::valueChanged, ui.transparencyHorizontalSlider, &QSlider::setValue);
    ui.markSizeComboBox->addItems({ tr("Own size"), tr("% of the width"), tr("% of the height"),
        tr("% of the shorter side"), tr("% of the longer side") });
    connect(ui.markSizeComboBox, &QComboBox::currentIndexChanged, this, &Imprinta::markSizeChange);
    auto* variablesMenu = new TextVariablesMenu(ui.textVariablesToolButton);
    ui.textVariablesToolButton->setMenu(variablesMenu);
    connect(variablesMenu, &TextVariablesMenu::variableChosen, this, [this](const QString& variable) {
        ui.textLineEdit->insert(variable);
        ui.textLineEdit->setFocus();
    });

    // Only while a run is on, so that outside a run Escape still reaches the controls.
    stopShortcut = new QShortcut(QKeySequence::Cancel, this);
    stopShortcut->setEnabled(false);
    connect(stopShortcut, &QShortcut::activated, this, &Imprinta::stopRun);

    auto* sizeValidator = new QIntValidator(0, 9999, this);
    ui.widthLineEdit->setValidator(sizeValidator);
    ui.heightLineEdit->setValidator(sizeValidator);

    watchFormForPreview();
    connect(ui.includeSubfoldersCheckBox, &QCheckBox::toggled, this, [this] {
        if (!ui.sourceLineEdit->text().isEmpty())
            listSourceFolder(ui.sourceLineEdit->text());
    });
    listSourceFoldersWith([](const ListingRequest& request) { return listImages(request, imageNamePatterns); });
}

// Defaulted here, where backgroundlisting.h is included, so that the type behind sourceListing is
// complete when it is destroyed.
Imprinta::~Imprinta() = default;

void Imprinta::selectSourceFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Source Directory"), QString(), QFileDialog::ShowDirsOnly);
    ui.sourceLineEdit->setText(folder);
    listSourceFolder(folder);
    ui.totalProgressBar->reset();
}

void Imprinta::listSourceFolder(const QString& folder)
{
    sourceFiles.clear();
    unrepresentableSourceFiles.clear();
    unreadableSourceFolders.clear();
    imagesInSourceSubfolders = 0;
    if (!sourceListing->isListing())
        lockForListing();
    sourceListing->list({ folder, ui.includeSubfoldersCheckBox->isChecked() });
}

void Imprinta::takeSourceList(const FolderListing& listing)
{
    unreadableSourceFolders = listing.unreadableFolders;
    imagesInSourceSubfolders = listing.imagesInSubfolders;
    for (const ListedFile& file : listing.files) {
        if (!file.isRepresentable)
            unrepresentableSourceFiles.insert(int(sourceFiles.size()));
        sourceFiles.append(file.name);
    }
    refreshPreview();
    unlockAfterListing();
}

void Imprinta::listSourceFoldersWith(const std::function<FolderListing(const ListingRequest& request)>& lister)
{
    sourceListing = std::make_unique<BackgroundListing>(lister);
    connect(sourceListing.get(), &BackgroundListing::listed, this, &Imprinta::takeSourceList);
}

void Imprinta::lockForListing()
{
    QWidget* const focusBefore = focusWidget();
    // Qt would hand the focus of a control it locks on to the next one, so that a Tab pressed during
    // the listing would skip a control; handed back to the one before, the next Tab lands where it
    // would have landed without the lock.
    if (focusBefore == ui.startPushButton)
        focusNextPrevChild(false);
    ui.startPushButton->setEnabled(false);
    focusBeforeListing = focusWidget() != focusBefore ? focusBefore : nullptr;
    focusDuringListing = focusWidget();
}

void Imprinta::unlockAfterListing()
{
    ui.startPushButton->setEnabled(true);
    if (focusBeforeListing && focusWidget() == focusDuringListing)
        focusBeforeListing->setFocus();
    focusBeforeListing = nullptr;
}

void Imprinta::selectDestinationFolder()
{
    ui.destinationLineEdit->setText(QFileDialog::getExistingDirectory(
        this, tr("Open Destination Directory"), QString(), QFileDialog::ShowDirsOnly));
}

void Imprinta::selectLogo()
{
    ui.watermarkLineEdit->setText(QFileDialog::getOpenFileName(this, tr("Select File"), QString(),
        tr("Images (*.bmp *.gif *.jpg *.jpeg *.png *.pbm *.pgm *.ppm *.svg *.tiff *.xbm *.xpm *.heic "
           "*.heif *.avif *.webp)")));
}

void Imprinta::imageTextChange()
{
    bool isTextMode;
    if (ui.textRadioButton->isChecked())
        isTextMode = true;
    else if (ui.imageRadioButton->isChecked())
        isTextMode = false;
    else
        return;

    const QList<QWidget*> imageControls
        = { ui.selectImageForLabel, ui.watermarkLineEdit, ui.watermarkPushButton };
    const QList<QWidget*> textControls = { ui.textLabel, ui.textLineEdit, ui.textVariablesToolButton,
        ui.fontLabel, ui.fontComboBox, ui.colorBoxPushButton, ui.boldToolButton, ui.italicToolButton,
        ui.underlineToolButton, ui.sizeTextComboBox, ui.sizeTextLabel };
    for (QWidget* control : imageControls)
        control->setEnabled(!isTextMode);
    for (QWidget* control : textControls)
        control->setEnabled(isTextMode);
    markSizeChange();
}

void Imprinta::markSizeChange()
{
    // Index 0 is "Own size", and -1, no selection, is treated alike.
    const bool isOwnSize = ui.markSizeComboBox->currentIndex() <= 0;
    ui.markSizeSpinBox->setEnabled(!isOwnSize);
    // A point size matters only for text at its own size. With text and "% of the width" chosen,
    // the percentage box is enabled and this one is not.
    ui.sizeTextComboBox->setEnabled(ui.textRadioButton->isChecked() && isOwnSize);
}

void Imprinta::showColorDialog() { textColor = QColorDialog::getColor(Qt::white, nullptr); }

void Imprinta::about()
{
    QMessageBox::about(this, tr("About Imprinta"),
        tr("<b>Imprinta:</b> a simple program to impress text or logo over images."));
}

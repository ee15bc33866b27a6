#include "backgroundlisting.h"
#include "imprinta.h"
#include "photopreview.h"
#include "previewwindow.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

void Imprinta::openPreview()
{
    if (!preview) {
        preview = new PreviewWindow(this);
        if (!previewGeometry.isEmpty())
            preview->restoreGeometry(previewGeometry);
    }
    preview->showForm(previewForm());
    preview->show();
    preview->raise();
    preview->activateWindow();
}

void Imprinta::refreshPreview()
{
    if (preview && preview->isVisible())
        previewRefresh.start();
}

// Not while the source folder is listed, whose list is empty until it comes: the preview would say
// the folder holds no images, and lose its place in it. The list's arrival refreshes it.
void Imprinta::showFormInPreview()
{
    if (preview && preview->isVisible() && !sourceListing->isListing())
        preview->showForm(previewForm());
}

PreviewForm Imprinta::previewForm() const
{
    PreviewForm form;
    form.settings = runSettingsFromForm(&form.textRefusal);
    form.logoPath = logoPathFromForm();
    return form;
}

// Every control of the form's groups, whatever it is, so that a control added to the form is
// followed without being named here. The progress group holds no settings.
void Imprinta::watchFormForPreview()
{
    previewRefresh.setSingleShot(true);
    previewRefresh.setInterval(0);
    connect(&previewRefresh, &QTimer::timeout, this, &Imprinta::showFormInPreview);
    for (QWidget* control : ui.centralwidget->findChildren<QWidget*>()) {
        if (control == ui.progressGroupBox || ui.progressGroupBox->isAncestorOf(control))
            continue;
        if (auto* group = qobject_cast<QGroupBox*>(control))
            connect(group, &QGroupBox::toggled, this, &Imprinta::refreshPreview);
        // Clicks too, for the buttons whose dialogs change what the form holds, such as the colour.
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            connect(button, &QAbstractButton::toggled, this, &Imprinta::refreshPreview);
            connect(button, &QAbstractButton::clicked, this, &Imprinta::refreshPreview);
        }
        if (auto* slider = qobject_cast<QAbstractSlider*>(control))
            connect(slider, &QAbstractSlider::valueChanged, this, &Imprinta::refreshPreview);
        if (auto* spinBox = qobject_cast<QSpinBox*>(control))
            connect(spinBox, &QSpinBox::valueChanged, this, &Imprinta::refreshPreview);
        if (auto* spinBox = qobject_cast<QDoubleSpinBox*>(control))
            connect(spinBox, &QDoubleSpinBox::valueChanged, this, &Imprinta::refreshPreview);
        if (auto* comboBox = qobject_cast<QComboBox*>(control)) {
            connect(comboBox, &QComboBox::currentIndexChanged, this, &Imprinta::refreshPreview);
            connect(comboBox, &QComboBox::currentTextChanged, this, &Imprinta::refreshPreview);
        }
        if (auto* lineEdit = qobject_cast<QLineEdit*>(control))
            connect(lineEdit, &QLineEdit::textChanged, this, &Imprinta::refreshPreview);
    }
}

#include "formsettings.h"
#include "imprinta.h"
#include "previewwindow.h"
#include "watermark.h"

#include <QFileInfo>
#include <QSettings>
#include <QSignalBlocker>

namespace {

// The reverse of sizeFieldValue: -1 comes back as an empty field, 800 as "800".
QString sizeFieldText(int size) { return size < 0 ? QString() : QString::number(size); }

QStringList itemTexts(const QComboBox* comboBox)
{
    QStringList texts;
    for (int index = 0; index < comboBox->count(); ++index)
        texts.append(comboBox->itemText(index));
    return texts;
}

} // namespace

QRadioButton* Imprinta::markModeButton(const FormSettings& form) const
{
    if (!form.usesText)
        return ui.imageRadioButton;
    return form.usesLogoWithText ? ui.bothRadioButton : ui.textRadioButton;
}

void Imprinta::restoreSettings(QSettings& settings)
{
    applyFormSettings(readFormSettings(settings, formChoices(), formSettings()));
    // Null until the form has been filled, and until then saveToRestoredSettings does nothing.
    restoredSettings = &settings;
}

void Imprinta::saveSettings(QSettings& settings) const
{
    writeFormSettings(settings, formSettings());
    // Writes to storage now instead of at a later turn of the event loop, so the form is stored
    // before a run begins.
    settings.sync();
}

void Imprinta::saveToRestoredSettings() const
{
    if (restoredSettings)
        saveSettings(*restoredSettings);
}

FormSettings Imprinta::formSettings() const
{
    FormSettings form;
    form.sourceFolder = ui.sourceLineEdit->text();
    form.includesSubfolders = ui.includeSubfoldersCheckBox->isChecked();
    form.destinationFolder = ui.destinationLineEdit->text();
    form.logoFile = ui.watermarkLineEdit->text();
    form.usesText = !ui.imageRadioButton->isChecked();
    form.usesLogoWithText = ui.bothRadioButton->isChecked();
    form.textPlacement = TextPlacement(qMax(0, ui.textPlacementComboBox->currentIndex()));
    form.text = ui.textLineEdit->text();
    form.fontFamily = ui.fontComboBox->currentFont().family();
    form.fontSize = ui.sizeTextComboBox->currentText();
    form.bold = ui.boldToolButton->isChecked();
    form.italic = ui.italicToolButton->isChecked();
    form.underline = ui.underlineToolButton->isChecked();
    form.textColor = textColor;
    form.opacityPercent = ui.transparencySpinBox->value();
    form.anchor = checkedAnchor();
    const MarkSize markSize = markSizeFromForm();
    form.markSize = markSize.mode;
    form.markSizePercent = markSize.percent;
    form.marginPercent = ui.marginSpinBox->value();
    form.angleDegrees = ui.angleSpinBox->value();
    form.tiles = ui.tileCheckBox->isChecked();
    form.tileSpacingPercent = ui.tileSpacingSpinBox->value();
    form.hasOutline = ui.outlineCheckBox->isChecked();
    form.hasShadow = ui.shadowCheckBox->isChecked();
    form.choosesColour = ui.autoColorCheckBox->isChecked();
    form.resizes = ui.resizeGroupBox->isChecked();
    form.keepsAspect = ui.aspectRationCheckBox->isChecked();
    form.width = sizeFieldValue(ui.widthLineEdit);
    form.height = sizeFieldValue(ui.heightLineEdit);
    form.outputExtension = ui.outputComboBox->currentText();
    form.outputQuality = ui.outputSpinBox->value();
    form.previewGeometry = preview ? preview->saveGeometry() : previewGeometry;
    return form;
}

FormChoices Imprinta::formChoices() const
{
    return { itemTexts(ui.fontComboBox), itemTexts(ui.sizeTextComboBox), itemTexts(ui.outputComboBox) };
}

// Each control is set the way the user would set it, so the signals keep the form consistent: the
// mode switch enables its controls, the opacity slider follows the box, the resize group its check.
void Imprinta::applyFormSettings(const FormSettings& form)
{
    {
        // The folder is listed once, with the check box as it was left.
        const QSignalBlocker listingNotAskedTwice(ui.includeSubfoldersCheckBox);
        ui.includeSubfoldersCheckBox->setChecked(form.includesSubfolders);
    }
    restoreSourceFolder(form.sourceFolder);
    ui.destinationLineEdit->setText(form.destinationFolder);
    ui.watermarkLineEdit->setText(form.logoFile);
    markModeButton(form)->setChecked(true);
    ui.textPlacementComboBox->setCurrentIndex(int(form.textPlacement));
    ui.textLineEdit->setText(form.text);
    QFont font = ui.fontComboBox->currentFont();
    font.setFamily(form.fontFamily);
    ui.fontComboBox->setCurrentFont(font);
    ui.sizeTextComboBox->setCurrentText(form.fontSize);
    ui.boldToolButton->setChecked(form.bold);
    ui.italicToolButton->setChecked(form.italic);
    ui.underlineToolButton->setChecked(form.underline);
    textColor = form.textColor;
    ui.transparencySpinBox->setValue(form.opacityPercent);
    for (const auto& [button, anchor] : anchorButtons()) {
        if (anchor == form.anchor)
            button->setChecked(true);
    }
    ui.markSizeComboBox->setCurrentIndex(int(form.markSize));
    ui.markSizeSpinBox->setValue(form.markSizePercent);
    ui.marginSpinBox->setValue(form.marginPercent);
    ui.angleSpinBox->setValue(form.angleDegrees);
    ui.tileCheckBox->setChecked(form.tiles);
    ui.tileSpacingSpinBox->setValue(form.tileSpacingPercent);
    ui.outlineCheckBox->setChecked(form.hasOutline);
    ui.shadowCheckBox->setChecked(form.hasShadow);
    ui.autoColorCheckBox->setChecked(form.choosesColour);
    ui.resizeGroupBox->setChecked(form.resizes);
    ui.aspectRationCheckBox->setChecked(form.keepsAspect);
    ui.widthLineEdit->setText(sizeFieldText(form.width));
    ui.heightLineEdit->setText(sizeFieldText(form.height));
    ui.outputComboBox->setCurrentText(form.outputExtension);
    ui.outputSpinBox->setValue(form.outputQuality);
    previewGeometry = form.previewGeometry;
    if (preview && !previewGeometry.isEmpty())
        preview->restoreGeometry(previewGeometry);
}

// The folder is listed anew, as a pick would list it. One that is gone leaves the source empty, so
// Start asks for a folder rather than finding nothing to stamp.
void Imprinta::restoreSourceFolder(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        ui.sourceLineEdit->clear();
        sourceFiles.clear();
        unrepresentableSourceFiles.clear();
        unreadableSourceFolders.clear();
        refreshPreview();
        return;
    }
    ui.sourceLineEdit->setText(folder);
    listSourceFolder(folder);
}

/*
 * Carries out a run when Start is pressed. doWatermark collects the form into a RunSettings and
 * makes its checks first, each one ending the run with a message before any file is written.
 * processFiles then works on one image at a time in the window's own thread: read, stamp, resize,
 * write. The folders, anchor, opacity and text style are not copied into RunSettings but read from
 * the widgets as the images are processed.
 */
#include "decodebuffer.h"
#include "imagefiles.h"
#include "imprinta.h"
#include "resize.h"
#include "runplan.h"
#include "watermark.h"

#include <QMessageBox>
#include <QPainter>

// Either logo or text is filled, by takeWatermark; the other stays null or empty. A width or
// height of -1 means no size was given, which is also what both keep when resizing is off.
struct RunSettings {
    QString extension;
    int quality = 0;
    int width = -1;
    int height = -1;
    QImage logo;
    QString text;
};

namespace {

void inform(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void warn(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

// Tells an empty field from a typed zero: "" gives -1, "0" gives 0 and "800" gives 800.
// applyResize treats the first as missing and the others as sizes.
int sizeFieldValue(const QLineEdit* field)
{
    return field->text().isEmpty() ? -1 : field->text().toInt(nullptr, 10);
}

} // namespace

void Imprinta::doWatermark()
{
    // Comes before the checks, so the form is saved even when one of them then refuses the run.
    saveToRestoredSettings();
    RunSettings run;
    run.extension = ui.outputComboBox->currentText();
    run.quality = ui.outputSpinBox->value();
    if (!hasBothFolders())
        return;
    if (ui.resizeGroupBox->isChecked()) {
        run.width = sizeFieldValue(ui.widthLineEdit);
        run.height = sizeFieldValue(ui.heightLineEdit);
    }
    if (!takeWatermark(run))
        return;
    // Needs both folders filled in, which hasBothFolders has made sure of by now.
    if (wouldReplaceSources(run.extension)) {
        inform(this, tr("Destination"),
            tr("The output files would replace the source images. "
               "Choose another destination folder or output format."));
        return;
    }
    processFiles(run);
}

bool Imprinta::hasBothFolders()
{
    if (ui.sourceLineEdit->text().isEmpty()) {
        inform(this, tr("Empty Path"), tr("Please enter a path to load images."));
        return false;
    }
    if (ui.destinationLineEdit->text().isEmpty()) {
        inform(this, tr("Empty Path"), tr("Please enter a path to save images."));
        return false;
    }
    return true;
}

bool Imprinta::takeWatermark(RunSettings& run)
{
    if (!ui.imageRadioButton->isChecked()) {
        run.text = ui.textLineEdit->text();
        return true;
    }
    const QString logoPath = ui.watermarkLineEdit->text();
    if (logoPath.isEmpty()) {
        inform(this, tr("Empty Path"), tr("Please enter a path for the watermark image."));
        return false;
    }
    // Read once here and passed to each stamp, so an unreadable logo stops the run before the
    // first photo is opened.
    run.logo = readImage(logoPath);
    if (run.logo.isNull()) {
        warn(this, tr("Error"), tr("The watermark image '%1' could not be read.").arg(logoPath));
        return false;
    }
    return true;
}

bool Imprinta::wouldReplaceSources(const QString& extension) const
{
    QStringList inputs;
    QStringList outputs;
    // Builds the paths with the same helpers as processFiles, so the check covers the very names
    // the run would write. Both lists are completed before they are compared, so an output can be
    // matched against the inputs of other photos too.
    for (const QString& name : sourceFiles) {
        inputs.append(pathInFolder(ui.sourceLineEdit->text(), name));
        outputs.append(pathInFolder(ui.destinationLineEdit->text(), outputFileName(name, extension)));
    }
    return replacesAnyInput(inputs, outputs);
}

void Imprinta::processFiles(const RunSettings& run)
{
    // A cheap shared copy: the message boxes below run an event loop, and the references into this
    // list and its length must hold even if sourceFiles changes meanwhile.
    const QStringList names = sourceFiles;
    ui.totalProgressBar->setMinimum(1);
    ui.totalProgressBar->setMaximum(names.size());
    // One painter serves the whole run; it is begun and ended within each stamp, so it is never
    // active on an image that goes out of scope.
    QPainter painter;
    DecodeBuffer decodeBuffer;
    for (int position = 1; position <= names.size(); ++position) {
        const QString& name = names.at(position - 1);
        // The image lives for one pass of the loop, so its memory is free for the buffer to reuse
        // at the next read.
        QImage image = readImage(pathInFolder(ui.sourceLineEdit->text(), name), decodeBuffer);
        if (image.isNull()) {
            warn(this, tr("Error"), tr("The image '%1' could not be read.").arg(name));
            continue;
        }
        // Stamping comes before resizing, so the mark shrinks with its photo: a 200-pixel logo on
        // a photo 4000 wide ends up 50 pixels wide when the output is 1000 wide.
        if (!stampImage(painter, image, run.logo, run.text))
            continue;
        // Fails only for missing sizes, which are the same for each photo, so the run ends here
        // instead of repeating the message.
        if (!resizeImage(image, run.width, run.height)) {
            inform(this, tr("Empty Field"), tr("Set a width and a height for the output images."));
            return;
        }
        const QString outputName = outputFileName(name, run.extension);
        if (!writeImage(image, pathInFolder(ui.destinationLineEdit->text(), outputName), run.quality))
            warn(this, tr("Error"), tr("An error occurred while saving the image '%1'").arg(outputName));
        ui.totalProgressBar->setValue(position);
    }
    inform(this, tr("Success"), tr("Processing Completed."));
}

bool Imprinta::stampImage(QPainter& painter, QImage& image, const QImage& logo, const QString& text)
{
    Watermark watermark;
    watermark.anchor = checkedAnchor();
    watermark.opacityPercent = ui.transparencySpinBox->value();
    watermark.usesText = ui.textRadioButton->isChecked();
    // The mark's size and margin are left at their defaults, so it is drawn at its own size
    // against the edges. The font is built only for text, and the logo is a shared copy, not a
    // duplicate of its pixels.
    if (watermark.usesText) {
        TextStyle style;
        style.baseFont = ui.fontComboBox->currentFont();
        style.bold = ui.boldToolButton->isChecked();
        style.italic = ui.italicToolButton->isChecked();
        style.underline = ui.underlineToolButton->isChecked();
        style.pointSize = ui.sizeTextComboBox->currentText();
        watermark.font = textWatermarkFont(style);
        watermark.color = textColor;
        watermark.text = text;
    } else {
        watermark.logo = logo;
    }
    return paintWatermark(painter, image, watermark);
}

bool Imprinta::resizeImage(QImage& image, int width, int height)
{
    ResizeSettings settings;
    settings.enabled = ui.resizeGroupBox->isChecked();
    settings.keepsAspect = ui.aspectRationCheckBox->isChecked();
    settings.width = width;
    settings.height = height;
    return applyResize(image, settings);
}

Anchor Imprinta::checkedAnchor() const
{
    for (const auto& [button, anchor] : anchorButtons()) {
        if (button->isChecked())
            return anchor;
    }
    // Reached only when no button is checked; the same corner a new Watermark starts with.
    return Anchor::UpperLeft;
}

std::array<std::pair<QRadioButton*, Anchor>, 9> Imprinta::anchorButtons() const
{
    // Each button is paired with its anchor by name, so the order of the rows does not affect
    // which one is found.
    return { {
        { ui.ULRadioButton, Anchor::UpperLeft },
        { ui.UCRadioButton, Anchor::UpperCenter },
        { ui.URRadioButton, Anchor::UpperRight },
        { ui.CLRadioButton, Anchor::CenterLeft },
        { ui.CCRadioButton, Anchor::Center },
        { ui.CRRadioButton, Anchor::CenterRight },
        { ui.LLRadioButton, Anchor::LowerLeft },
        { ui.LCRadioButton, Anchor::LowerCenter },
        { ui.LRRadioButton, Anchor::LowerRight },
    } };
}

#include "failedimagesdialog.h"

FailedImagesDialog::FailedImagesDialog(const QStringList& imageNames, QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ui.failedImagesTextEdit->setPlainText(imageNames.join(QLatin1Char('\n')));
}

FailedImagesDialog::FailedImagesDialog(const QString& heading, const QStringList& lines, QWidget* parent)
    : FailedImagesDialog(lines, parent)
{
    ui.failedImagesLabel->setText(heading);
}

#include "failedimagesdialog.h"

FailedImagesDialog::FailedImagesDialog(const QStringList& imageNames, QWidget* parent)
    : QDialog(parent)
{
    ui.setupUi(this);
    ui.failedImagesTextEdit->setPlainText(imageNames.join(QLatin1Char('\n')));
}

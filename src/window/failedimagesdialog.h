#pragma once

#include "ui_failedimagesdialog.h"

#include <QDialog>
#include <QStringList>

// Lists, at the end of a run whose failure boxes the user switched off, every image of the run that
// got no result, in a list that scrolls however many there are, so that it fits the screen. The
// same list serves other names under a heading of their own.
class FailedImagesDialog : public QDialog {
    Q_OBJECT

public:
    FailedImagesDialog(const QStringList& imageNames, QWidget* parent = nullptr);
    FailedImagesDialog(const QString& heading, const QStringList& lines, QWidget* parent = nullptr);

private:
    Ui_FailedImagesDialog ui;
};

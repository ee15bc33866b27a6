#pragma once

#include <QMenu>

// The variables a text mark can hold, each with what it stands for, so that none has to be typed
// from memory, and below them the letters a date format takes and how to write a brace.
class TextVariablesMenu : public QMenu {
    Q_OBJECT

public:
    explicit TextVariablesMenu(QWidget* parent = nullptr);

signals:
    // The variable as it is written in the text, such as "{date}".
    void variableChosen(const QString& variable);
};

#include "textvariablesmenu.h"
#include "textvariables.h"

TextVariablesMenu::TextVariablesMenu(QWidget* parent)
    : QMenu(parent)
{
    for (const TextVariableDescription& variable : TextVariables::descriptions()) {
        // An ampersand would otherwise mark the next letter as the entry's mnemonic.
        QString meaning = variable.meaning;
        meaning.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction* action = addAction(QStringLiteral("%1  –  %2").arg(variable.name, meaning));
        const QString name = variable.name;
        connect(action, &QAction::triggered, this, [this, name] { emit variableChosen(name); });
    }
    addSeparator();
    for (QString note : TextVariables::notes()) {
        note.replace(QLatin1Char('&'), QLatin1String("&&"));
        addAction(note)->setEnabled(false);
    }
}

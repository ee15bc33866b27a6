#pragma once

#include "formsettings.h"

#include <QString>
#include <QStringList>

// What one command line asks for, its options read and their values checked, before any image
// is looked at.
struct CommandLineRequest {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Refuse;
    // The help or version text, or why the command line is refused.
    QString message;
    // Empty when no folder was named.
    QString sourceFolder;
    QStringList imagePaths;
    // The run's settings: the window's defaults, then a settings file's keys, then the options.
    FormSettings form;
    int jobs = 1;
    bool isQuiet = false;
};

// The form as the window starts it, which the command line starts from too.
FormSettings windowDefaults();

// Reads a command line whose first argument is the program. A settings file it names is read
// here; fontFamilies are the families that --font and the file's font may name.
CommandLineRequest parseCommandLine(
    const QStringList& arguments, const QStringList& fontFamilies, int defaultJobs);

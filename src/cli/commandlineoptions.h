#pragma once

#include "formsettings.h"

#include <QString>
#include <QStringList>

#include <functional>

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
    bool keepsMetadata = true;
    int jobs = 1;
    bool isQuiet = false;
};

// The form as the window starts it, which the command line starts from too, but for Bold: the
// window's starts pressed, while the command line's text is regular unless --bold is given.
FormSettings windowDefaults();

// The font families that --font and a settings file may name, asked for only when one does, since
// listing them costs a run of small files a noticeable part of its time.
using FontFamilies = std::function<QStringList()>;

// Whether a run of this command line may lay out text or list fonts, for which Qt's platform and
// font database must be set up: a text mark, a font named, an SVG logo (which may hold text), a
// settings file (which may name any of them), or a platform chosen. Told from the arguments alone,
// before any application exists; it may say yes where the run turns out not to.
bool mayNeedFonts(const QStringList& arguments);

// Reads a command line whose first argument is the program. A settings file it names is read here.
CommandLineRequest parseCommandLine(
    const QStringList& arguments, const FontFamilies& fontFamilies, int defaultJobs);

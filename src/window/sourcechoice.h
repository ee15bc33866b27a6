// What a drop on the window or the program's arguments name as the source of a run.
#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// Paths sorted into what the window can take as its source: one folder, or photos.
struct SourceChoice {
    enum class Kind {
        Nothing, // no path that exists
        Folder, // one folder and nothing else
        Photos, // files only, from one folder or several
        Mixed, // several folders, or folders and files: which one is the source would be a guess
    };

    Kind kind = Kind::Nothing;
    QString folder;
    // Absolute, in the order given, each file once however its path is spelt.
    QStringList photos;
    // The paths given that name nothing, as given.
    QStringList missingPaths;
};

// Relative paths are taken from the working folder.
SourceChoice sourceChoiceOf(const QStringList& paths);

// The paths of a drop that holds local files and folders only; empty for anything else: a text,
// or a URL that is not a local file.
QStringList localPathsOf(const QMimeData& mimeData);

// The image files of a source folder, as the window and the command line list them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The one list of names that count as images in a source folder, for the window and the command
// line alike: Qt's formats and the phones' HEIC, HEIF and AVIF, and WebP.
extern const QStringList imageNamePatterns;

// One file of a source folder's listing.
struct ListedFile {
    QString name; // the name as the window can show it
    // False when the name's bytes are not valid UTF-8: the shown name then holds U+FFFD in their
    // place, and no path made from it reaches the file, so it cannot be opened through Qt.
    bool isRepresentable;
};

// The files of a folder whose names match one of the patterns (without regard to case), sorted by
// name without regard to case, hidden files, folders and dangling links left out. The names that
// are valid UTF-8 are exactly what QDir lists; the others, which QDir leaves out without a word,
// are listed too, each where its shown name sorts. An empty folder path lists the working folder.
QList<ListedFile> listImageFiles(const QString& folder, const QStringList& namePatterns);

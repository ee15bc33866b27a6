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

// What a front end asks to be listed.
struct ListingRequest {
    QString folder;
    // Whether the images of its sub-folders at any depth count too. Hidden folders and links to
    // folders are not entered, so that no folder is listed twice and no link leads in a circle.
    bool includesSubfolders = false;
};

// A source folder's images, and the sub-folders that held images out of reach.
struct FolderListing {
    // Relative to the listed folder, with "/" between folders: "2026/a.jpg" for an image of the
    // sub-folder "2026". A folder's own images come before those of its sub-folders, which follow
    // in the order of the images' names.
    QList<ListedFile> files;
    // Relative to the listed folder: the sub-folders that could not be read, and those whose names
    // are not UTF-8, whose paths cannot be spelt.
    QStringList unreadableFolders;
    // Listed without its sub-folders and holding no image of its own: how many images they hold,
    // which a listing with them would take. 0 otherwise.
    qsizetype imagesInSubfolders = 0;
};

FolderListing listImages(const ListingRequest& request, const QStringList& namePatterns);

// The folder of a source folder's listing that is the destination, as a prefix of the listed names
// ("web/"), when the destination lies within the source: its images are results, of this run or an
// earlier one, and are not stamped again. Empty otherwise, also when the destination is the source.
QString destinationPrefixWithin(const QString& sourceFolder, const QString& destinationFolder);

// Whether a name of the listing, of an image or a folder, lies in the folder of such a prefix, or
// is that folder; never with an empty prefix.
bool isWithinFolderOfPrefix(const QString& listedName, const QString& folderPrefix);

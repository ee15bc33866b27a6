#pragma once

#include "runsettings.h"

#include <QString>
#include <QStringList>

struct CommandLineRequest;

// A run that a command line asks for, checked as a whole before anything is written.
struct CliPreparedRun {
    RunSettings settings;
    // How messages name each photo and its output: the paths as given on the command line.
    QStringList shownInputs;
    QStringList shownOutputs;
    // The source folder's sub-folders that could not be read, as paths under it.
    QStringList unreadableFolders;
    // The images named that are not regular files (a FIFO, a device, a socket, a folder), as
    // given; they are not opened, since a FIFO would hold the run until something writes to it.
    QStringList irregularFiles;
    // Whether a source folder was given in which no image was found.
    bool isSourceFolderEmpty = false;
    // The images of such a folder's sub-folders, which -r takes.
    qsizetype imagesInSubfolders = 0;
    // The images of a destination within the source folder, which are results and not stamped.
    qsizetype imagesInDestination = 0;
    // Why the run cannot start; empty when it can.
    QString refusal;
};

// Lists the inputs (the source folder's images, then the images named, each path once) and
// checks everything that would stop the run: the folders, the watermark, the sizes a resize
// needs, outputs that would replace an input, and inputs of different folders that would write
// the same output. Reads the logo; writes nothing.
CliPreparedRun prepareCliRun(const CommandLineRequest& request);

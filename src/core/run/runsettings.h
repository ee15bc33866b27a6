// Everything a run needs, copied from the form when it starts.
#pragma once

#include "resize.h"
#include "runplan.h"
#include "textvariables.h"
#include "watermark.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

// Everything a run needs, copied from the form when Start is pressed, so that the threads doing
// the work never touch a widget and nothing they read changes while they run.
struct RunSettings {
    QString sourceFolder;
    QString destinationFolder;
    QStringList fileNames;
    // Where each of fileNames is read from, when its files come from more than one folder; empty
    // when all are in sourceFolder.
    QStringList sourcePaths;
    // The places in fileNames of names that cannot be opened, since their bytes are not UTF-8.
    QSet<int> unrepresentableFiles;
    QString extension;
    int quality = 0;
    Watermark watermark;
    // The mark's text as parsed at Start. A text with variables gets its line for each photo; a
    // fixed one is the watermark's own text.
    TextTemplate textTemplate;
    // The day of the run, that {today} names.
    QDate runDay;
    ResizeSettings resize;
    // Whether each result keeps its source's EXIF, IPTC, XMP and comment (without thumbnails,
    // previews or GPS position).
    bool keepsMetadata = true;

    QString inputPath(int index) const
    {
        return sourcePaths.isEmpty() ? pathInFolder(sourceFolder, fileNames.at(index))
                                     : sourcePaths.at(index);
    }
};

#pragma once

#include "resize.h"
#include "watermark.h"

#include <QSet>
#include <QString>
#include <QStringList>

// Everything a run needs, copied from the form when Start is pressed, so that the threads doing
// the work never touch a widget and nothing they read changes while they run.
struct RunSettings {
    QString sourceFolder;
    QString destinationFolder;
    QStringList fileNames;
    // The places in fileNames of names that cannot be opened, since their bytes are not UTF-8.
    QSet<int> unrepresentableFiles;
    QString extension;
    int quality = 0;
    Watermark watermark;
    ResizeSettings resize;
    // Whether each result keeps its source's EXIF, IPTC, XMP and comment (without thumbnails,
    // previews or GPS position).
    bool keepsMetadata = true;
};

#pragma once

#include "resize.h"
#include "watermark.h"

#include <QString>
#include <QStringList>

// Everything a run needs, copied from the form when Start is pressed, so that the threads doing
// the work never touch a widget and nothing they read changes while they run.
struct RunSettings {
    QString sourceFolder;
    QString destinationFolder;
    QStringList fileNames;
    QString extension;
    int quality = 0;
    Watermark watermark;
    ResizeSettings resize;
};

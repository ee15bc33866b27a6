#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// What Start looks at before the first photo, as plain values, so that it can be done on any
// thread: over a large folder, looking for outputs that would replace sources takes long.
struct RunPreparation {
    QString sourceFolder;
    QString destinationFolder;
    QStringList fileNames;
    QString extension;
    // Empty when the stamp is a text.
    QString logoPath;
};

struct PreparedRun {
    // Null when there is no logo path, or the logo cannot be read.
    QImage logo;
    // The logo's document when it is an SVG file.
    QByteArray logoSvg;
    bool isLogoUnreadable = false;
    // Left unchecked once the logo is found unreadable, since Start goes no further.
    bool replacesSources = false;
};

PreparedRun prepareRun(const RunPreparation& preparation);

// What Start checks before the first photo, as plain values for any thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

struct RunSettings;

// What Start looks at before the first photo, as plain values, so that it can be done on any
// thread: over a large folder, looking for outputs that would replace sources takes long.
struct RunPreparation {
    // Where each photo of the run is read from and where its result goes, in the run's order.
    QStringList inputPaths;
    QStringList outputPaths;
    // Empty when the stamp is a text.
    QString logoPath;
};

// The paths of a run's photos and of their results, with the logo to read (empty for a text).
RunPreparation runPreparationOf(const RunSettings& run, const QString& logoPath);

struct PreparedRun {
    // Null when there is no logo path, or the logo cannot be read.
    QImage logo;
    // The logo's document when it is an SVG file.
    QByteArray logoSvg;
    bool isLogoUnreadable = false;
    // Left unchecked once the logo is found unreadable, since Start goes no further.
    bool replacesSources = false;
};

// Reads the logo and looks for results that would replace photos of the run; writes nothing.
PreparedRun prepareRun(const RunPreparation& preparation);

// The names of a run's results, and whether writing them would replace a source.
#pragma once

#include <QString>
#include <QStringList>

// The base name of a file: everything before its last ".", empty when it has none.
QString baseName(const QString& fileName);

// The name an output gets: the input's base name followed by the extension (with its dot).
QString outputFileName(const QString& fileName, const QString& extension);

// A file in a folder, always joined with one "/" as typed: "dir/" and "a" give "dir//a".
QString pathInFolder(const QString& folder, const QString& fileName);

// Makes the folders an output name holds within the destination ("2026/a.jpeg" makes "2026"). Each
// must be a real folder: a link on the way, or a name part of "." or "..", fails the output, so that
// no result is ever written outside the destination. Where it fails, the problem is set to the
// system's words for why.
bool makeOutputFolders(const QString& destinationFolder, const QString& outputName, QString* problem = nullptr);

// Whether writing any of the outputs would replace one of the inputs, also through links or
// through another spelling of the same folder. Only outputs that already exist can be inputs.
bool replacesAnyInput(const QStringList& inputPaths, const QStringList& outputPaths);

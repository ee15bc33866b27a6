// The line of a run's text mark for each photo: the text taken at Start, and each photo's values.
#pragma once

#include <QString>

class QLocale;

struct PhotoTextValues;
struct RunSettings;
struct SourceMetadata;

// Parses the text of the run's text mark, with its dates in the locale's language, and makes the
// run's day today. A fixed text becomes the watermark's own; a text with variables is expanded for
// each photo. Returns why the text cannot be stamped, naming the part; empty when it can, or when
// the mark is a logo.
QString takeRunText(RunSettings& settings, const QString& text, const QLocale& locale);

// Whether the run's text mark holds variables, so that each photo gets a line of its own.
bool hasTextPerPhoto(const RunSettings& settings);

// What the text can name of the photo at this index of the run: its file's names, its number in
// the run's order, the run's count and day and, when the text asks for them, its metadata's
// values and the file's modification time.
PhotoTextValues photoTextValues(const RunSettings& settings, int index, const SourceMetadata& metadata);

// The line the photo at this index gets: the run's text with the photo's values put in.
QString photoTextOf(const RunSettings& settings, int index, const SourceMetadata& metadata);

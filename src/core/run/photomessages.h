// The texts that tell what became of a photo, shared by the window and the command line.
#pragma once

#include <QString>

// A message or a name with the reason after it, as one line: "The image 'a.jpg' could not be
// read: it ends before its last row." The message as it is where there is no reason.
QString withReason(const QString& message, const QString& reason);
// The reason alone, as a sentence of its own, for the informative text of a message's box.
QString reasonAsSentence(const QString& reason);
// Why the images of a destination within the source folder are not stamped: "folder" is the
// destination as the message names it, "count" how many images it holds.
QString resultsLeftOutText(const QString& folder, qsizetype count);
// A name short enough to read in one line: a long one loses characters from its middle, so that
// its start and its extension stay in view.
QString shortenedName(const QString& name);

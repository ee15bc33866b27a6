#include "photomessages.h"

#include <QCoreApplication>

namespace {

QString withFullStop(const QString& text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

} // namespace

QString withReason(const QString& message, const QString& reason)
{
    if (reason.isEmpty())
        return message;
    const bool endsSentence = message.endsWith(QLatin1Char('.'));
    const QString line = QCoreApplication::translate("Imprinta", "%1: %2", "a message, then why")
                             .arg(endsSentence ? message.chopped(1) : message, reason);
    return endsSentence ? withFullStop(line) : line;
}

QString reasonAsSentence(const QString& reason)
{
    if (reason.isEmpty())
        return reason;
    return withFullStop(reason.at(0).toUpper() + reason.mid(1));
}

QString resultsLeftOutText(const QString& folder, qsizetype count)
{
    return QCoreApplication::translate("Imprinta",
        "The destination folder '%1' lies within the source folder: its images (%2) are results, so "
        "they are left out.")
        .arg(folder)
        .arg(count);
}

QString shortenedName(const QString& name)
{
    constexpr int longestShown = 80;
    if (name.size() <= longestShown)
        return name;
    const QChar ellipsis(0x2026);
    const int suffixLength = int(name.size() - name.lastIndexOf(QLatin1Char('.')));
    const int tailLength = qBound(longestShown / 3, suffixLength, longestShown / 2);
    QString head = name.left(longestShown - 1 - tailLength);
    QString tail = name.right(tailLength);
    // No character is cut in two.
    if (head.back().isHighSurrogate())
        head.chop(1);
    if (tail.front().isLowSurrogate())
        tail.remove(0, 1);
    return head + ellipsis + tail;
}

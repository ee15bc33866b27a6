#include "photoresult.h"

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

/*
 * Reads Qt Linguist files in one forward pass: each context name and source text is kept until the
 * translation element that completes the message. Lookups then search the resulting list from the
 * front. Another function finds which languages a folder has files for, from the file names alone.
 */
#include "translationfile.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

TranslationFile readTranslationFile(const QString& path)
{
    TranslationFile file;
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly))
        return file;
    QXmlStreamReader xml(&input);
    QString context;
    TranslatedMessage message;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("TS")) {
            file.language = xml.attributes().value(QLatin1String("language")).toString();
        } else if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // A fresh message takes the context read last, so nothing of the previous message is
            // carried over.
            message = TranslatedMessage { context, {}, {}, {} };
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            // A text with plural forms holds one element per form; all of them count.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            file.messages.append(message);
        }
    }
    // Half a list is never returned: a parse error drops the messages, but a language already read
    // stays.
    if (xml.hasError())
        file.messages.clear();
    return file;
}

QStringList translationFileLanguages(const QString& folder)
{
    // From imprinta_de.ts these 9 characters are cut, then the 3 of .ts, which leaves de.
    const QString prefix = QStringLiteral("imprinta_");
    QStringList languages;
    for (const QString& file :
        QDir(folder).entryList({ prefix + QStringLiteral("*.ts") }, QDir::Files, QDir::Name))
        languages.append(file.mid(prefix.size()).chopped(3));
    return languages;
}

// The first match wins, whatever its type, so an entry with an empty translation gives an empty
// text.
QString translationOf(const TranslationFile& file, const QString& context, const QString& source)
{
    for (const TranslatedMessage& message : file.messages) {
        if (message.context == context && message.source == source)
            return message.translation;
    }
    return source;
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct TranslatedMessage {
    QString context;
    QString source;
    QString translation;
    // Empty for a finished translation, else Qt Linguist's "unfinished", "vanished" or "obsolete".
    QString type;
};

struct TranslationFile {
    QString language;
    QList<TranslatedMessage> messages;
};

// A Qt Linguist file's language and messages in the file's order; no messages when it cannot be
// read.
TranslationFile readTranslationFile(const QString& path);

// The languages of the Qt Linguist files imprinta_<language>.ts in a folder.
QStringList translationFileLanguages(const QString& folder);

// The translation of the source text in the context, or the source itself when the file has none.
QString translationOf(const TranslationFile& file, const QString& context, const QString& source);

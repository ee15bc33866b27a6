// The language the program speaks: chosen from the user's languages and installed.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

// The language whose translation a user who reads uiLanguages (most wanted first, as
// QLocale::uiLanguages() lists them: "de-AT", "de-Latn-AT", "de") gets, out of the languages
// translated ("de", "pt_BR"); empty when the texts are to show as written.
QString translationLanguage(const QStringList& uiLanguages, const QStringList& translatedLanguages);

// The languages that a folder holds Imprinta's compiled translations for, from their file names.
QStringList translatedLanguages(const QString& folder);

// Installs Imprinta's translation from the folder and Qt's own one for the same language, when the
// system's languages ask for one that is translated; returns that language, or empty.
QString installTranslations(const QString& folder);

// The locale of the language installTranslations installed, English when it installed none: the
// months and days a text mark names are written in the language of the program's own texts.
QLocale translationLocale();

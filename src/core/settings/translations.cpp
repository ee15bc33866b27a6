// Choosing among the translated languages for the user's, and installing Imprinta's and Qt's texts.
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace {

const QString fileNamePrefix = QStringLiteral("imprinta_");

// Set on the main thread before any other starts.
QString installedLanguage;

bool installTranslator(const QString& fileName, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(fileName, folder) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    // The application owns it from here, so it serves for as long as there are texts to show.
    translator.release()->setParent(QCoreApplication::instance());
    return true;
}

} // namespace

QString translationLanguage(const QStringList& uiLanguages, const QStringList& translatedLanguages)
{
    for (QString language : uiLanguages) {
        language.replace(u'-', u'_');
        const QString base = language.section(u'_', 0, 0);
        // The texts are written in English: a user who prefers English, or the C locale, to every
        // later language sees them as written.
        if (base == QLatin1String("en") || base == QLatin1String("C"))
            return {};
        // "de-AT" reads the German translation, but "pt-PT" not the Brazilian one.
        if (translatedLanguages.contains(language))
            return language;
        if (translatedLanguages.contains(base))
            return base;
    }
    return {};
}

QStringList translatedLanguages(const QString& folder)
{
    QStringList languages;
    const QStringList files
        = QDir(folder).entryList({ fileNamePrefix + QStringLiteral("*.qm") }, QDir::Files, QDir::Name);
    for (const QString& file : files)
        languages.append(file.mid(fileNamePrefix.size()).chopped(3));
    return languages;
}

QString installTranslations(const QString& folder)
{
    const QString language
        = translationLanguage(QLocale::system().uiLanguages(), translatedLanguages(folder));
    if (language.isEmpty() || !installTranslator(fileNamePrefix + language, folder))
        return {};
    // Qt's own texts (dialog buttons, the file and colour dialogs) come with Qt; without them
    // those stay English, and Imprinta's texts are still shown translated.
    installTranslator(
        QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    installedLanguage = language;
    return language;
}

QLocale translationLocale()
{
    return installedLanguage.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates)
                                       : QLocale(installedLanguage);
}

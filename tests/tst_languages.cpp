#include "translationfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// One line of the probe's file. Entries are built by position from its columns, so the order of
// the members must stay that of the columns: for example "window", "sourceGroupBox", "title",
// "Source".
struct ShownText {
    QString where;
    QString object;
    QString property;
    QString text;
};

// The real program, started in a user's language, shows its window, the box of an empty Start and
// the source folder's dialog (with Qt's own buttons) in that language, with nothing cut off at
// the window's minimum size, and the command line its help and messages; in English or the C
// locale both show every text exactly as programs without translations do. The window's texts are
// read by a probe that Qt loads into the program.
class LanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTextsAsWritten_data();
    void showsTextsAsWritten();
    void showsEachLanguage_data();
    void showsEachLanguage();
    void followsTheLocale_data();
    void followsTheLocale();
    void commandLineShowsEachLanguage_data();
    void commandLineShowsEachLanguage();
    void windowProgramHelpShowsEachLanguage_data();
    void windowProgramHelpShowsEachLanguage();

private:
    // Filled by initTestCase, which Qt Test calls before the other tests; if it fails, they are
    // not run against empty lists.
    QList<ShownText> untranslated;
    QString untranslatedHelp;
    QString untranslatedRefusal;
};

namespace {

// This process's environment with its language variables replaced by the given ones.
QProcessEnvironment environmentWith(const QStringList& languageVariables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A variable left over from the session that runs the tests could outrank the given ones, as
    // LANGUAGE does LANG, so the four are removed before any is set.
    for (const char* variable : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
        environment.remove(QLatin1String(variable));
    // The name is what stands before the first equals sign and the value is the whole rest:
    // "LANGUAGE=en_GB:de" sets LANGUAGE to "en_GB:de".
    for (const QString& assignment : languageVariables)
        environment.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    return environment;
}

// Runs the program with the environment's language variables replaced by the given ones, and
// returns the probe's lines.
QList<ShownText> textsShownBy(const QString& program, const QStringList& languageVariables)
{
    // Holds the probe's file and the program's settings, and is deleted on return, so the file has
    // to be read within this function.
    QTemporaryDir work;
    if (!work.isValid())
        return {};
    QProcessEnvironment environment = environmentWith(languageVariables);
    const QString textsFile = work.filePath(QStringLiteral("texts"));
    // The offscreen platform lets the window open on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(IMPRINTA_PROBE_PLUGINS));
    // Qt loads the generic plugin named before the colon and hands it what follows, here the path
    // of the file to write.
    environment.insert(
        QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("imprinta-text-probe:") + textsFile);
    // A settings folder of its own keeps the user's saved settings from changing what the window
    // shows.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), work.filePath(QStringLiteral("config")));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, {});
    // A program that does not start, takes over 30 seconds, crashes or ends with another status
    // yields an empty list. Callers notice that by checking for emptiness or comparing with the
    // untranslated texts.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s did not end by itself with status 0", qPrintable(program));
        process.kill();
        process.waitForFinished();
        return {};
    }
    QFile file(textsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<ShownText> texts;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Empty columns are kept here, unlike empty lines: "box", nothing, "windowTitle", "Empty
        // Path" still gives four fields with an empty object. value() returns an empty string for
        // a column that a short line lacks.
        const QStringList fields = line.split(u'\t');
        texts.append({ fields.value(0), fields.value(1), fields.value(2), fields.value(3) });
    }
    return texts;
}

// What the command line writes to the channel, its own path shown as "imprinta-cli".
QString commandLineOutput(const QString& program, const QStringList& arguments,
    const QStringList& languageVariables, QProcess::ProcessChannel channel)
{
    QProcess process;
    process.setProcessEnvironment(environmentWith(languageVariables));
    // readAll at the end reads the channel chosen here, so the help and the refusal are each taken
    // from their own stream.
    process.setReadChannel(channel);
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // The help names the program by its path, which differs between the copy in the temporary
    // folder and the built program. With one fixed name in its place the two outputs can be
    // compared as a whole.
    return QString::fromUtf8(process.readAll()).replace(program, QStringLiteral("imprinta-cli"));
}

QString commandLineHelp(const QString& program, const QStringList& languageVariables)
{
    return commandLineOutput(
        program, { QStringLiteral("--help") }, languageVariables, QProcess::StandardOutput);
}

// Its refusal of a run with nothing given.
QString commandLineRefusal(const QString& program, const QStringList& languageVariables)
{
    return commandLineOutput(program, {}, languageVariables, QProcess::StandardError);
}

// Turns entries back into the probe's line form, so that QCOMPARE can compare two lists and point
// to the first line that differs.
QStringList asLines(const QList<ShownText>& texts)
{
    QStringList lines;
    for (const ShownText& shown : texts)
        lines.append(QStringList { shown.where, shown.object, shown.property, shown.text }.join(u'\t'));
    return lines;
}

// Finds the first text at a place. The fallback is a visible phrase and not an empty string, so a
// missing control differs from one that shows no text and is recognisable in a failure message.
QString textOf(
    const QList<ShownText>& texts, const QString& where, const QString& object, const QString& property)
{
    for (const ShownText& shown : texts) {
        if (shown.where == where && shown.object == object && shown.property == property)
            return shown.text;
    }
    return QStringLiteral("(not shown)");
}

// The anchor and the tab make the whole first column match, so "box" would not also take a place
// called "boxes". The name enters the pattern unescaped and must contain no special characters.
QStringList linesOf(const QList<ShownText>& texts, const QString& where)
{
    return asLines(texts).filter(QRegularExpression(QStringLiteral("^") + where + u'\t'));
}

// For texts whose object name is not relied on, such as the buttons of the folder dialog: object
// and property are ignored.
bool isShownIn(const QList<ShownText>& texts, const QString& where, const QString& text)
{
    for (const ShownText& shown : texts) {
        if (shown.where == where && shown.text == text)
            return true;
    }
    return false;
}

} // namespace

// The same program alone in a folder of its own finds no translations: its texts are those of
// the sources.
void LanguagesTest::initTestCase()
{
    // This folder goes when the function returns, so the texts are kept in members and the copies
    // are run only here.
    QTemporaryDir alone;
    QVERIFY(alone.isValid());
    const QString program = alone.filePath(QStringLiteral("imprinta"));
    QVERIFY(QFile::copy(QStringLiteral(IMPRINTA_PROGRAM), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
    // German is asked for on purpose: English texts in spite of it show that the copy found no
    // translations, not merely that no other language was wanted.
    untranslated = textsShownBy(program, { QStringLiteral("LANGUAGE=de") });
    QVERIFY(!untranslated.isEmpty());
    QCOMPARE(textOf(untranslated, "window", "sourceGroupBox", "title"), QStringLiteral("Source"));
    QCOMPARE(textOf(untranslated, "preview", "previewWindow", "windowTitle"),
        QStringLiteral("Preview — Imprinta"));
    QCOMPARE(textOf(untranslated, "preview", "problemLabel", "text"),
        QStringLiteral("Choose a source folder to see its photos here."));
    QCOMPARE(textOf(untranslated, "box", "", "windowTitle"), QStringLiteral("Empty Path"));
    QCOMPARE(textOf(untranslated, "dialog", "", "windowTitle"), QStringLiteral("Open Source Directory"));
    QVERIFY(isShownIn(untranslated, "dialog", "Cancel"));
    // Lines whose place is "clipped" report texts that do not fit; the failure message lists them.
    QVERIFY2(
        linesOf(untranslated, "clipped").isEmpty(), qPrintable(linesOf(untranslated, "clipped").join(u'\n')));

    const QString commandLine = alone.filePath(QStringLiteral("imprinta-cli"));
    QVERIFY(QFile::copy(QStringLiteral(IMPRINTA_CLI_PROGRAM), commandLine));
    QVERIFY(QFile::setPermissions(commandLine, QFile::ReadOwner | QFile::ExeOwner));
    untranslatedHelp = commandLineHelp(commandLine, { QStringLiteral("LANGUAGE=de") });
    untranslatedRefusal = commandLineRefusal(commandLine, { QStringLiteral("LANGUAGE=de") });
    QVERIFY(untranslatedHelp.startsWith(QLatin1String("Usage: imprinta-cli ")));
    QVERIFY(untranslatedHelp.contains(QLatin1String("Show this help and exit.")));
    // The whole refusal is compared, its line end included, since later tests demand the very same
    // output.
    QCOMPARE(untranslatedRefusal,
        QStringLiteral("imprinta-cli: No destination folder: give --destination FOLDER.\n"));
}

void LanguagesTest::showsTextsAsWritten_data()
{
    QTest::addColumn<QStringList>("languageVariables");
    QTest::newRow("LANG=C") << QStringList { "LANG=C" };
    QTest::newRow("LANG=C.UTF-8") << QStringList { "LANG=C.UTF-8" };
    // With an empty list the four language variables are absent, whatever the tests' own
    // environment holds.
    QTest::newRow("nothing set") << QStringList {};
    QTest::newRow("LANG=en_US.UTF-8") << QStringList { "LANG=en_US.UTF-8" };
    // English stands first in LANGUAGE, so neither the German after it nor the German LANG may
    // take effect.
    QTest::newRow("English before German") << QStringList { "LANGUAGE=en_GB:de", "LANG=de_DE.UTF-8" };
    QTest::newRow("an untranslated language") << QStringList { "LANGUAGE=ja", "LANG=ja_JP.UTF-8" };
    // Brazilian Portuguese is among the translations, but must not be given to a user from
    // Portugal.
    QTest::newRow("Portugal's Portuguese") << QStringList { "LANG=pt_PT.UTF-8" };
}

void LanguagesTest::showsTextsAsWritten()
{
    QFETCH(QStringList, languageVariables);
    // The built programs are started here, not the copies, so translations are within reach and
    // the English must come from the choice of language.
    QCOMPARE(
        asLines(textsShownBy(QStringLiteral(IMPRINTA_PROGRAM), languageVariables)), asLines(untranslated));
    QCOMPARE(commandLineHelp(QStringLiteral(IMPRINTA_CLI_PROGRAM), languageVariables), untranslatedHelp);
    QCOMPARE(
        commandLineRefusal(QStringLiteral(IMPRINTA_CLI_PROGRAM), languageVariables), untranslatedRefusal);
}

void LanguagesTest::showsEachLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The rows come from the translation files themselves, so a language added to the folder is
    // tested without a change here.
    const QStringList languages = translationFileLanguages(QStringLiteral(IMPRINTA_TRANSLATIONS_DIR));
    // Without this check an empty or mistaken folder would give no rows, and no language would be
    // tested.
    QVERIFY(!languages.isEmpty());
    for (const QString& language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

// Each text shown is the translation, in the language's file, of the text shown untranslated at
// the same place: the window's, the preview's and the box's with their contexts, the dialog's
// title as Imprinta's.
void LanguagesTest::showsEachLanguage()
{
    QFETCH(QString, language);
    const TranslationFile file
        = readTranslationFile(QStringLiteral(IMPRINTA_TRANSLATIONS_DIR "/imprinta_%1.ts").arg(language));
    QVERIFY(!file.messages.isEmpty());

    const QList<ShownText> texts
        = textsShownBy(QStringLiteral(IMPRINTA_PROGRAM), { QStringLiteral("LANGUAGE=") + language });
    QVERIFY2(linesOf(texts, "clipped").isEmpty(), qPrintable(linesOf(texts, "clipped").join(u'\n')));
    // The loop below goes through the texts of this run, so a text that disappeared in translation
    // would go unnoticed without comparing the counts.
    QCOMPARE(texts.size(), untranslated.size());
    // Mismatches are collected rather than failing at the first, so one run lists the wrong texts
    // of a language together.
    QStringList wrong;
    for (const ShownText& shown : texts) {
        // Translations are looked up by context, which follows from the place. The box itself has
        // an empty object name, while its button's text is Qt's own and is skipped, as are the
        // dialog's texts other than its title.
        QString context;
        if (shown.where == QLatin1String("window"))
            context = QStringLiteral("MainWindow");
        else if (shown.where == QLatin1String("preview"))
            context = QStringLiteral("PreviewWindow");
        else if (shown.where == QLatin1String("box") && shown.object.isEmpty())
            context = QStringLiteral("Imprinta");
        else if (shown.where == QLatin1String("items"))
            context = QStringLiteral("Imprinta");
        else if (shown.where == QLatin1String("dialog") && shown.property == QLatin1String("windowTitle"))
            context = QStringLiteral("Imprinta");
        else
            continue;
        // The source text is found by place, not by what is shown: for the title of sourceGroupBox
        // the untranslated list gives "Source", and the German file turns that into "Quelle".
        const QString expected
            = translationOf(file, context, textOf(untranslated, shown.where, shown.object, shown.property));
        if (shown.text != expected)
            wrong.append(QStringLiteral("%1 %2 %3: \"%4\", not \"%5\"")
                             .arg(shown.where, shown.object, shown.property, shown.text, expected));
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    // A translation file that only repeated the English would pass the checks above; at least one
    // text has to differ.
    QVERIFY(asLines(texts) != asLines(untranslated));
}

void LanguagesTest::followsTheLocale_data()
{
    // Expected texts are written out here instead of being read from the translation files, so the
    // rows show which language was chosen and that Qt's own texts follow it.
    QTest::addColumn<QStringList>("languageVariables");
    QTest::addColumn<QString>("sourceTitle");
    QTest::addColumn<QString>("emptyPathTitle");
    // Qt's own: the box's button and the dialog's Cancel come from Qt's translations.
    QTest::addColumn<QString>("boxButton");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("LANGUAGE=de") << QStringList { "LANGUAGE=de" } << "Quelle"
                                 << "Pfad fehlt"
                                 << "OK"
                                 << "Abbrechen";
    QTest::newRow("LANGUAGE=es") << QStringList { "LANGUAGE=es" } << "Origen"
                                 << "Falta la ruta"
                                 << "Aceptar"
                                 << "Cancelar";
    // The French title equals the English "Source", so it is the other columns, such as "Chemin
    // manquant", that tell the languages apart in this row.
    QTest::newRow("LANGUAGE=fr") << QStringList { "LANGUAGE=fr" } << "Source"
                                 << "Chemin manquant"
                                 << "OK"
                                 << "Annuler";
    QTest::newRow("LANGUAGE=it") << QStringList { "LANGUAGE=it" } << "Origine"
                                 << "Percorso mancante"
                                 << "OK"
                                 << "Annulla";
    QTest::newRow("LANGUAGE=pt_BR") << QStringList { "LANGUAGE=pt_BR" } << "Origem"
                                    << "Caminho não informado"
                                    << "OK"
                                    << "Cancelar";
    // There is no separate Austrian text to expect: the region falls back to the German
    // translation.
    QTest::newRow("LANG=de_AT.UTF-8") << QStringList { "LANG=de_AT.UTF-8" } << "Quelle"
                                      << "Pfad fehlt"
                                      << "OK"
                                      << "Abbrechen";
    // LC_MESSAGES outranks LANG, so the French of a Canadian locale wins over German.
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList { "LC_MESSAGES=fr_CA.UTF-8", "LANG=de_DE.UTF-8" } << "Source"
        << "Chemin manquant"
        << "OK"
        << "Annuler";
    QTest::newRow("LC_ALL over LANG") << QStringList { "LC_ALL=it_IT.UTF-8", "LANG=fr_FR.UTF-8" } << "Origine"
                                      << "Percorso mancante"
                                      << "OK"
                                      << "Annulla";
    // Japanese has no translation and is passed over, Spanish is the next in the list, and French
    // is not reached. LANG=C does not switch the list off.
    QTest::newRow("the first translated of LANGUAGE")
        << QStringList { "LANGUAGE=ja:es:fr", "LANG=C" } << "Origen"
        << "Falta la ruta"
        << "Aceptar"
        << "Cancelar";
    QTest::newRow("LANG=pt_BR.UTF-8") << QStringList { "LANG=pt_BR.UTF-8" } << "Origem"
                                      << "Caminho não informado"
                                      << "OK"
                                      << "Cancelar";
}

void LanguagesTest::followsTheLocale()
{
    QFETCH(QStringList, languageVariables);
    QFETCH(QString, sourceTitle);
    QFETCH(QString, emptyPathTitle);
    QFETCH(QString, boxButton);
    QFETCH(QString, cancel);
    const QList<ShownText> texts = textsShownBy(QStringLiteral(IMPRINTA_PROGRAM), languageVariables);
    QCOMPARE(textOf(texts, "window", "sourceGroupBox", "title"), sourceTitle);
    QCOMPARE(textOf(texts, "box", "", "windowTitle"), emptyPathTitle);
    QCOMPARE(textOf(texts, "box", "button", "text"), boxButton);
    // The Cancel button is found by its text alone; on failure the message lists what the dialog
    // did show.
    QVERIFY2(isShownIn(texts, "dialog", cancel), qPrintable(linesOf(texts, "dialog").join(u'\n')));
}

// Qt Test finds a data function by its slot's name, so this one has to exist even though its rows
// are those of the window's test.
void LanguagesTest::commandLineShowsEachLanguage_data() { showsEachLanguage_data(); }

// Its help, Qt's part of it included, and its messages: each of the command line's own texts that
// the English help shows is shown translated.
void LanguagesTest::commandLineShowsEachLanguage()
{
    QFETCH(QString, language);
    const TranslationFile file
        = readTranslationFile(QStringLiteral(IMPRINTA_TRANSLATIONS_DIR "/imprinta_%1.ts").arg(language));
    QVERIFY(!file.messages.isEmpty());
    const QStringList languageVariables = { QStringLiteral("LANGUAGE=") + language };
    QCOMPARE(commandLineRefusal(QStringLiteral(IMPRINTA_CLI_PROGRAM), languageVariables),
        QStringLiteral("imprinta-cli: %1\n")
            .arg(translationOf(file, "ImprintaCli", "No destination folder: give --destination FOLDER.")));
    const QString help = commandLineHelp(QStringLiteral(IMPRINTA_CLI_PROGRAM), languageVariables);
    QVERIFY2(!help.startsWith(QLatin1String("Usage:")), qPrintable(help));
    for (const char* text :
        { "Stamp a watermark onto images, as the Imprinta window does.", "Show this help and exit." })
        QVERIFY2(help.contains(translationOf(file, "ImprintaCli", text)), qPrintable(help));
    // The example of a date format is the language's own.
    const QString dateExample = translationOf(file, "TextVariables", "d MMMM yyyy");
    QVERIFY2(help.contains(QStringLiteral("{date:%1}").arg(dateExample)), qPrintable(help));
    if (language == QLatin1String("de"))
        QCOMPARE(dateExample, QStringLiteral("d. MMMM yyyy"));
}

void LanguagesTest::windowProgramHelpShowsEachLanguage_data() { showsEachLanguage_data(); }

// The window's program prints its help, in the user's language, and refuses an unknown option,
// both without opening the window.
void LanguagesTest::windowProgramHelpShowsEachLanguage()
{
    QFETCH(QString, language);
    const TranslationFile file
        = readTranslationFile(QStringLiteral(IMPRINTA_TRANSLATIONS_DIR "/imprinta_%1.ts").arg(language));
    QVERIFY(!file.messages.isEmpty());
    QProcessEnvironment environment = environmentWith({ QStringLiteral("LANGUAGE=") + language });
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Declared outside the lambda so that the folder outlives both runs of the program.
    QTemporaryDir configuration;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configuration.path());
    // Hands back the output of one channel and sets the exit code by reference. A crash or a
    // timeout gives -1, which cannot be mistaken for the 0 of the help or the 1 of a refusal.
    const auto run = [&](const QString& option, QProcess::ProcessChannel channel, int& exitCode) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setReadChannel(channel);
        process.start(QStringLiteral(IMPRINTA_PROGRAM), { option });
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
        }
        exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromUtf8(process.readAll());
    };

    int exitCode = -1;
    const QString help = run(QStringLiteral("--help"), QProcess::StandardOutput, exitCode);
    QCOMPARE(exitCode, 0);
    const QString description = translationOf(file, "Imprinta",
        "Stamp a watermark onto every image of a folder, in a window; imprinta-cli does it without one.");
    QVERIFY2(help.contains(description), qPrintable(help));
    // Only the option's name is looked for, because the words around it depend on the language.
    const QString refusal = run(QStringLiteral("--no-such-option"), QProcess::StandardError, exitCode);
    QCOMPARE(exitCode, 1);
    QVERIFY2(refusal.contains(QLatin1String("no-such-option")), qPrintable(refusal));
}

// This process needs no QGuiApplication: the windows open in the child processes, which choose
// their own platform.
QTEST_GUILESS_MAIN(LanguagesTest)
#include "tst_languages.moc"

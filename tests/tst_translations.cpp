/*
 * Checks the committed translation files in two independent tests, each run once per language
 * found in the translations folder. The first lets lupdate refresh a scratch copy and reads the
 * state of the messages from it. The second reads the committed file directly and compares each
 * source text with its translation through regular expressions. Both gather their findings in a
 * list and fail once at the end, so a single run reports all the messages concerned.
 */
#include "translationfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// Every text of the sources has a finished translation in every language, and each translation
// keeps what the program fills in or acts on: placeholders, file patterns, markup and mnemonics.
class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void coversEveryText_data();
    void coversEveryText();
    void keepsWhatTheProgramUses_data();
    void keepsWhatTheProgramUses();
};

namespace {

QString committedFile(const QString& language)
{
    return QStringLiteral(IMPRINTA_TRANSLATIONS_DIR "/imprinta_%1.ts").arg(language);
}

void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    const QStringList languages = translationFileLanguages(QStringLiteral(IMPRINTA_TRANSLATIONS_DIR));
    QVERIFY(!languages.isEmpty());
    for (const QString& language : languages)
        QTest::newRow(qPrintable(language)) << language;
}

QString describe(const TranslatedMessage& message)
{
    return QStringLiteral("%1 \"%2\"").arg(message.context, message.source);
}

// Matches come in reading order and repeats are kept: the placeholder pattern on "%1 of %2, %1"
// gives %1, %2, %1. Callers rely on both when they compare lists.
QStringList matches(const QString& pattern, const QString& text)
{
    QStringList found;
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
        found.append(match.captured());
    return found;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The letter after a single "&" ("&&" shows an ampersand), or empty.
QStringList mnemonics(const QString& text)
{
    // The lookbehind drops the second half of "&&" and the character class drops the first, so
    // "&Save && E&xit" gives s and x. Letters are lowered because "&S" and "&s" answer to the same
    // key.
    QStringList letters;
    for (const QString& found : matches(QStringLiteral("(?<!&)&[^&\\s]"), text))
        letters.append(found.mid(1).toLower());
    return letters;
}

} // namespace

void TranslationsTest::coversEveryText_data() { addLanguageRows(); }

// lupdate brings a copy of each file up to date with the sources as they are now: a text added or
// changed since shows there as unfinished, one removed as vanished.
void TranslationsTest::coversEveryText()
{
    QFETCH(QString, language);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString copy = scratch.filePath(QFileInfo(committedFile(language)).fileName());
    QVERIFY(QFile::copy(committedFile(language), copy));

    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(IMPRINTA_LUPDATE),
        { QStringLiteral(IMPRINTA_SOURCE_DIR "/src"), QStringLiteral(IMPRINTA_SOURCE_DIR "/forms"),
            QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-ts"), copy });
    QVERIFY(lupdate.waitForFinished(60000));
    // A crashed process has no meaningful exit code, so the way it ended is checked along with the
    // code.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
        lupdate.readAll().constData());

    const TranslationFile file = readTranslationFile(copy);
    QCOMPARE(file.language, language);
    QVERIFY(!file.messages.isEmpty());
    QStringList problems;
    for (const TranslatedMessage& message : file.messages) {
        // The order of the branches matters: the type is read first, so a text counts as an empty
        // translation only when it is marked as finished, which is an empty type.
        if (message.type == QLatin1String("unfinished"))
            problems.append(QStringLiteral("not translated: ") + describe(message));
        else if (!message.type.isEmpty())
            problems.append(QStringLiteral("no longer in the sources: ") + describe(message));
        else if (message.translation.trimmed().isEmpty())
            problems.append(QStringLiteral("empty translation: ") + describe(message));
    }
    QVERIFY2(problems.isEmpty(),
        qPrintable(QStringLiteral("imprinta_%1.ts needs updating (see docs/translations.md):\n  %2")
                       .arg(language, problems.join(QStringLiteral("\n  ")))));
}

void TranslationsTest::keepsWhatTheProgramUses_data() { addLanguageRows(); }

void TranslationsTest::keepsWhatTheProgramUses()
{
    QFETCH(QString, language);
    const TranslationFile file = readTranslationFile(committedFile(language));
    QVERIFY(!file.messages.isEmpty());
    QStringList problems;
    QHash<QString, QStringList> mnemonicsOfContext;
    for (const TranslatedMessage& message : file.messages) {
        const QString& source = message.source;
        const QString& translation = message.translation;
        // Placeholders are sorted first because a translation may change their order: "%1 of %2"
        // may become "%2: %1". A dropped or doubled one still makes the lists differ.
        if (sorted(matches(QStringLiteral("%\\d+"), source))
            != sorted(matches(QStringLiteral("%\\d+"), translation)))
            problems.append(QStringLiteral("placeholders differ: ") + describe(message));
        // Patterns are compared unsorted, so their order must stay the same as well as their text.
        if (matches(QStringLiteral("\\*\\.\\w+"), source)
            != matches(QStringLiteral("\\*\\.\\w+"), translation))
            problems.append(QStringLiteral("file patterns differ: ") + describe(message));
        if (matches(QStringLiteral("<[^>]*>"), source) != matches(QStringLiteral("<[^>]*>"), translation))
            problems.append(QStringLiteral("markup differs: ") + describe(message));
        // Only the number has to match, since a translation may choose another letter.
        if (mnemonics(source).size() != mnemonics(translation).size())
            problems.append(QStringLiteral("a mnemonic is missing or added: ") + describe(message));
        mnemonicsOfContext[message.context].append(mnemonics(translation));
    }
    for (auto context = mnemonicsOfContext.cbegin(); context != mnemonicsOfContext.cend(); ++context) {
        const QStringList& letters = context.value();
        // A set drops repeats, so the letters s, o, s leave two entries against three in the list,
        // which marks a clash within that context.
        if (QSet<QString>(letters.cbegin(), letters.cend()).size() != letters.size())
            problems.append(QStringLiteral("two mnemonics share a letter in %1: %2")
                                .arg(context.key(), letters.join(QStringLiteral(", "))));
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QStringLiteral("\n"))));
}

QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"

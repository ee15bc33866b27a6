// Parsing a text mark into fixed parts and variables with their formats, refusing what is not a
// variable, and expanding it with a photo's values.
#include "textvariables.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

constexpr int longestValue = 200;
constexpr int widestPadding = 9;

const QString isoDateFormat = QStringLiteral("yyyy-MM-dd");
const QString shortTimeFormat = QStringLiteral("HH:mm");

bool isLineBreakOrControl(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7f && unit <= 0x9f) || unit == 0x2028 || unit == 0x2029;
}

bool isDirectionControl(char16_t unit)
{
    return (unit >= 0x202a && unit <= 0x202e) || (unit >= 0x2066 && unit <= 0x2069);
}

// Whether a Qt date or time format writes any field of the kinds given, outside its quoted text:
// a format without one would print the same letters for every photo.
bool hasField(const QString& format, QStringView fieldLetters)
{
    bool isQuoted = false;
    for (const QChar character : format) {
        if (character == u'\'')
            isQuoted = !isQuoted;
        else if (!isQuoted && fieldLetters.contains(character))
            return true;
    }
    return false;
}

// The first letter outside quoted text that is none of Qt's format letters given (its "AP", "ap"
// or "a" for the half of the day included where they are), or a null character.
QChar strayLetter(const QString& format, QStringView formatLetters)
{
    bool isQuoted = false;
    QChar previous;
    for (const QChar character : format) {
        if (character == u'\'')
            isQuoted = !isQuoted;
        const bool isHalfOfDay = formatLetters.contains(u'a') && (character == u'p' || character == u'P')
            && (previous == u'a' || previous == u'A');
        if (!isQuoted && character.isLetter() && !formatLetters.contains(character) && !isHalfOfDay)
            return character;
        previous = character;
    }
    return QChar();
}

constexpr QStringView dateAndTimeFields = u"dMyhHmsz";
// Qt's "t" (the time zone) is left out: the times a photo gives are its camera's clock, without one.
constexpr QStringView dateAndTimeLetters = u"dMyhHmszaA";
constexpr QStringView dateFields = u"dMy";
constexpr QStringView hourFields = u"hH";

// The number with at most the decimals given, none where they are zeros: 8, 2.8, 0.95.
QString shortNumber(double value, int decimals, const QLocale& locale)
{
    const double scale = std::pow(10.0, decimals);
    QString text = locale.toString(std::round(value * scale) / scale, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (decimals > 0 && text.contains(point)) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text;
}

} // namespace

QString exposureText(double seconds, const QLocale& locale)
{
    if (!(seconds > 0))
        return QString();
    // A quarter of a second (and a rounding's worth over it) is still a fraction on a camera.
    if (seconds < 0.25001)
        return QStringLiteral("1/%1 s").arg(qint64(std::floor(0.5 + 1 / seconds)));
    return shortNumber(seconds, 1, locale) + QStringLiteral(" s");
}

QString apertureText(double fNumber, const QLocale& locale)
{
    if (!(fNumber > 0))
        return QString();
    return QStringLiteral("f/") + shortNumber(fNumber, fNumber < 1 ? 2 : 1, locale);
}

QString focalLengthText(double millimetres, const QLocale& locale)
{
    return millimetres > 0 ? shortNumber(millimetres, 1, locale) + QStringLiteral(" mm") : QString();
}

QList<TextVariableDescription> TextVariables::descriptions()
{
    return {
        { QStringLiteral("{name}"), tr("the file's name without its extension") },
        { QStringLiteral("{file}"), tr("the file's name with its extension") },
        { QStringLiteral("{folder}"), tr("the name of the photo's folder") },
        { QStringLiteral("{n}"), tr("the photo's number in the run: 1, 2, …") },
        { QStringLiteral("{n:3}"), tr("its number with zeros to three digits: 001, 002, …") },
        { QStringLiteral("{count}"), tr("the number of photos in the run") },
        { QStringLiteral("{date}"), tr("the day the photo was taken, as 2024-05-31") },
        { QStringLiteral("{date:%1}").arg(tr("d MMMM yyyy", "a long date in Qt's format letters")),
            tr("the day it was taken, in a format of your own") },
        { QStringLiteral("{time}"), tr("the time it was taken, as 14:05") },
        { QStringLiteral("{filedate}"), tr("the day the file was last changed") },
        { QStringLiteral("{today}"), tr("the day of the run") },
        { QStringLiteral("{camera}"), tr("the camera's make and model") },
        { QStringLiteral("{lens}"), tr("the lens") },
        { QStringLiteral("{exposure}"), tr("the exposure time, as 1/250 s") },
        { QStringLiteral("{aperture}"), tr("the aperture, as f/8") },
        { QStringLiteral("{iso}"), tr("the sensitivity, as ISO 200") },
        { QStringLiteral("{focal}"), tr("the focal length, as 50 mm") },
        { QStringLiteral("{artist}"), tr("the author") },
        { QStringLiteral("{copyright}"), tr("the copyright notice") },
        { QStringLiteral("{title}"), tr("the title") },
        { QStringLiteral("{artist|%1}").arg(tr("unknown")),
            tr("the author, or the text after the bar where the photo names none") },
    };
}

QStringList TextVariables::notes()
{
    return {
        tr("Formats: d day, M month, y year, H hour, m minute, s second, 'text' as written"),
        tr("{{ and }} write a brace"),
    };
}

QString cleanedTextValue(const QString& value)
{
    QString cleaned;
    cleaned.reserve(value.size());
    for (const QChar character : value) {
        const char16_t unit = character.unicode();
        if (isDirectionControl(unit))
            continue;
        cleaned.append(isLineBreakOrControl(unit) ? QChar(u' ') : character);
    }
    cleaned = cleaned.trimmed();
    if (cleaned.size() <= longestValue)
        return cleaned;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, cleaned);
    qsizetype kept = 0;
    int counted = 0;
    for (qsizetype at = characters.toNextBoundary(); at >= 0; at = characters.toNextBoundary()) {
        if (++counted == longestValue - 1)
            kept = at;
        if (counted > longestValue)
            return cleaned.left(kept) + QChar(u'…');
    }
    return cleaned;
}

TextTemplate::Variable TextTemplate::variableNamed(const QString& name)
{
    static const QList<std::pair<QString, Variable>> names = {
        { QStringLiteral("name"), Variable::Name },
        { QStringLiteral("file"), Variable::File },
        { QStringLiteral("folder"), Variable::Folder },
        { QStringLiteral("n"), Variable::Number },
        { QStringLiteral("count"), Variable::Count },
        { QStringLiteral("date"), Variable::Date },
        { QStringLiteral("time"), Variable::Time },
        { QStringLiteral("filedate"), Variable::FileDate },
        { QStringLiteral("today"), Variable::Today },
        { QStringLiteral("camera"), Variable::Camera },
        { QStringLiteral("lens"), Variable::Lens },
        { QStringLiteral("exposure"), Variable::Exposure },
        { QStringLiteral("aperture"), Variable::Aperture },
        { QStringLiteral("iso"), Variable::Iso },
        { QStringLiteral("focal"), Variable::Focal },
        { QStringLiteral("artist"), Variable::Artist },
        { QStringLiteral("copyright"), Variable::Copyright },
        { QStringLiteral("title"), Variable::Title },
    };
    for (const auto& [known, variable] : names) {
        if (known == name)
            return variable;
    }
    return Variable::None;
}

// What is between a variable's braces: its name, then a format after a colon, then a text for an
// empty value after a bar. Returns the refusal, or empty.
QString TextTemplate::parsePart(const QString& inside, Part& part)
{
    const QString whole = QLatin1Char('{') + inside + QLatin1Char('}');
    const qsizetype bar = inside.indexOf(u'|');
    const QString specifier = bar < 0 ? inside : inside.left(bar);
    part.fallback = bar < 0 ? QString() : inside.mid(bar + 1);
    const qsizetype colon = specifier.indexOf(u':');
    const QString name = colon < 0 ? specifier : specifier.left(colon);
    part.format = colon < 0 ? QString() : specifier.mid(colon + 1);
    part.variable = variableNamed(name);
    if (part.variable == Variable::None)
        return TextVariables::tr("“%1” in the text is not a variable.").arg(whole);
    if (bar >= 0 && part.fallback.isEmpty())
        return TextVariables::tr("“%1” in the text: write a text after the bar, or leave the bar out.")
            .arg(whole);
    return colon < 0 ? QString() : formatRefusal(whole, name, part);
}

// Why the part's format cannot be taken, or empty; a number's padding is read on the way.
QString TextTemplate::formatRefusal(const QString& whole, const QString& name, const Part& part)
{
    const bool isDay = part.variable == Variable::Today;
    switch (part.variable) {
    case Variable::Number:
    case Variable::Count: {
        bool isNumber = false;
        const int padding = part.format.toInt(&isNumber, 10);
        if (isNumber && padding >= 1 && padding <= widestPadding && part.format.size() == 1)
            return QString();
        return TextVariables::tr("“%1” in the text: the digits of {%2:…} are a number from 1 to %3.")
            .arg(whole, name)
            .arg(widestPadding);
    }
    case Variable::Date:
    case Variable::Time:
    case Variable::FileDate:
    case Variable::Today:
        break;
    default:
        return TextVariables::tr("“%1” in the text: {%2} takes no format.").arg(whole, name);
    }
    const QStringView letters = isDay ? dateFields : dateAndTimeLetters;
    const QChar stray = strayLetter(part.format, letters);
    if (!stray.isNull()) {
        QStringList shown;
        for (const QChar letter : isDay ? dateFields : dateAndTimeFields)
            shown.append(letter);
        if (!isDay)
            shown.append(QStringLiteral("AP"));
        return TextVariables::tr("“%1” in the text: a date format takes no “%2”; its letters are %3.")
            .arg(whole, stray, shown.join(QLatin1Char(' ')));
    }
    if (!hasField(part.format, isDay ? dateFields : dateAndTimeFields))
        return isDay
            ? TextVariables::tr("“%1” in the text: “%2” is not a date format, such as yyyy-MM-dd.")
                  .arg(whole, part.format)
            : TextVariables::tr("“%1” in the text: “%2” is not a date or time format, such as yyyy-MM-dd.")
                  .arg(whole, part.format);
    if (hasField(part.format, u"m") && !hasField(part.format, hourFields))
        return TextVariables::tr(
            "“%1” in the text: “m” is the minute, and there is no hour; the month is “MM”.")
            .arg(whole);
    return QString();
}

TextTemplate TextTemplate::parse(const QString& text, const QLocale& locale, QString* refusal)
{
    TextTemplate parsed;
    parsed.locale = locale;
    parsed.locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString literal;
    QString problem;
    const auto addLiteral = [&] {
        if (!literal.isEmpty())
            parsed.parts.append({ literal, Variable::None, {}, 0, {} });
        literal.clear();
    };
    for (qsizetype at = 0; at < text.size() && problem.isEmpty(); ++at) {
        const QChar character = text.at(at);
        const bool isDoubled = at + 1 < text.size() && text.at(at + 1) == character;
        if (character == u'}') {
            if (!isDoubled)
                problem = TextVariables::tr("The text has a “}” without its “{”; write }} for a brace.");
            literal.append(character);
            ++at;
        } else if (character != u'{') {
            literal.append(character);
        } else if (isDoubled) {
            literal.append(character);
            ++at;
        } else {
            const qsizetype closing = text.indexOf(u'}', at + 1);
            const qsizetype nextOpening = text.indexOf(u'{', at + 1);
            if (closing < 0 || (nextOpening >= 0 && nextOpening < closing)) {
                problem = TextVariables::tr("The text has a “{” without its “}”; write {{ for a brace.");
                break;
            }
            Part part;
            problem = parsePart(text.mid(at + 1, closing - at - 1), part);
            if (part.variable == Variable::Number || part.variable == Variable::Count)
                part.padding = part.format.toInt();
            addLiteral();
            parsed.parts.append(part);
            at = closing;
        }
    }
    addLiteral();
    if (refusal)
        *refusal = problem;
    if (!problem.isEmpty())
        return TextTemplate();
    return parsed;
}

bool TextTemplate::needsMetadata() const
{
    for (const Part& part : parts) {
        switch (part.variable) {
        case Variable::None:
        case Variable::Name:
        case Variable::File:
        case Variable::Folder:
        case Variable::Number:
        case Variable::Count:
        case Variable::Today:
            break;
        default:
            return true;
        }
    }
    return false;
}

bool TextTemplate::needsFileTime() const
{
    return std::any_of(
        parts.cbegin(), parts.cend(), [](const Part& part) { return part.variable == Variable::FileDate; });
}

QString TextTemplate::valueOf(const Part& part, const PhotoTextValues& values) const
{
    const QString& format = part.format;
    const auto timeText = [&](const QDateTime& time, const QString& defaultFormat) {
        return time.isValid() ? locale.toString(time, format.isEmpty() ? defaultFormat : format) : QString();
    };
    const auto number = [&](int value) { return QString::number(value).rightJustified(part.padding, u'0'); };
    switch (part.variable) {
    case Variable::None:
        break;
    case Variable::Name:
        return cleanedTextValue(values.name);
    case Variable::File:
        return cleanedTextValue(values.file);
    case Variable::Folder:
        return cleanedTextValue(values.folder);
    case Variable::Number:
        return number(values.number);
    case Variable::Count:
        return number(values.count);
    case Variable::Date:
        return timeText(values.taken, isoDateFormat);
    case Variable::Time:
        return timeText(values.taken, shortTimeFormat);
    case Variable::FileDate:
        return timeText(values.fileTime, isoDateFormat);
    case Variable::Today:
        return locale.toString(values.today, format.isEmpty() ? isoDateFormat : format);
    case Variable::Camera:
        return cleanedTextValue(values.camera);
    case Variable::Lens:
        return cleanedTextValue(values.lens);
    case Variable::Exposure:
        return exposureText(values.exposureSeconds, locale);
    case Variable::Aperture:
        return apertureText(values.fNumber, locale);
    case Variable::Iso:
        return values.iso > 0 ? QStringLiteral("ISO %1").arg(values.iso) : QString();
    case Variable::Focal:
        return focalLengthText(values.focalLength, locale);
    case Variable::Artist:
        return cleanedTextValue(values.artist);
    case Variable::Copyright:
        return cleanedTextValue(values.copyright);
    case Variable::Title:
        return cleanedTextValue(values.title);
    }
    return QString();
}

QString TextTemplate::expanded(const PhotoTextValues& values) const
{
    QString line;
    for (const Part& part : parts) {
        if (part.isLiteral()) {
            line += part.literal;
            continue;
        }
        const QString value = valueOf(part, values);
        line += value.isEmpty() ? part.fallback : value;
    }
    return line;
}

// A text mark's values read from a source's parsed EXIF (maker notes included), XMP and IPTC
// data: when and with what it was taken, and by whom.
#include "metadatavalues.h"
#include "parsedmetadata.h"
#include "photometadata.h"
#include "textvariables.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <exiv2/easyaccess.hpp>
#include <exiv2/value.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>

namespace {

// Cameras and editors write UTF-8 as a rule, older ones Latin-1; a value that is not valid UTF-8
// is read as Latin-1, so that no byte of it is lost to replacement characters.
QString textOf(const std::string& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (!decoder.hasError())
        return text.trimmed();
    return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())).trimmed();
}

using ExifLookUp = Exiv2::ExifData::const_iterator (*)(const Exiv2::ExifData&);

const Exiv2::Exifdatum* exifDatum(const Exiv2::ExifData& exif, const char* key)
{
    const auto datum = exif.findKey(Exiv2::ExifKey(key));
    return datum == exif.end() ? nullptr : &*datum;
}

const Exiv2::Exifdatum* exifDatum(const Exiv2::ExifData& exif, ExifLookUp lookUp)
{
    const auto datum = lookUp(exif);
    return datum == exif.end() ? nullptr : &*datum;
}

QString exifText(const Exiv2::ExifData& exif, const char* key)
{
    const Exiv2::Exifdatum* datum = exifDatum(exif, key);
    return datum ? textOf(datum->toString()) : QString();
}

// A maker note's value as exiv2 interprets it (a lens's name for its number, say).
QString exifPrinted(const Exiv2::ExifData& exif, const Exiv2::Exifdatum* datum)
{
    return datum ? textOf(datum->print(&exif)) : QString();
}

QString iptcText(const Exiv2::IptcData& iptc, const char* key)
{
    const auto datum = iptc.findKey(Exiv2::IptcKey(key));
    return datum == iptc.end() ? QString() : textOf(datum->toString());
}

// A language alternative's default entry (or its first), an array's items joined, a plain text
// whole.
QString xmpText(const Exiv2::XmpData& xmp, const char* key)
{
    const auto datum = xmp.findKey(Exiv2::XmpKey(key));
    if (datum == xmp.end())
        return QString();
    const Exiv2::Value& value = datum->value();
    if (const auto* alternatives = dynamic_cast<const Exiv2::LangAltValue*>(&value)) {
        const auto fallback = alternatives->value_.find("x-default");
        if (fallback != alternatives->value_.end())
            return textOf(fallback->second);
        return alternatives->value_.empty() ? QString() : textOf(alternatives->value_.begin()->second);
    }
    if (const auto* array = dynamic_cast<const Exiv2::XmpArrayValue*>(&value)) {
        QStringList items;
        for (long index = 0; index < array->count(); ++index)
            items.append(textOf(array->toString(index)));
        items.removeAll(QString());
        return items.join(QStringLiteral(", "));
    }
    return textOf(value.toString());
}

QString firstOf(std::initializer_list<QString> texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// The first of the readings that finds a value, in their order of trust.
template <typename Value> Value firstOf(std::initializer_list<std::function<Value()>> readings)
{
    for (const auto& reading : readings) {
        const Value value = reading();
        if (value > 0)
            return value;
    }
    return Value();
}

QDateTime firstTimeOf(std::initializer_list<std::function<QDateTime()>> readings)
{
    for (const auto& reading : readings) {
        const QDateTime time = reading();
        if (time.isValid())
            return time;
    }
    return QDateTime();
}

// A time as the camera's clock showed it, kept without a zone (stored as UTC), as EXIF keeps it.
QDateTime clockTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

// "2024:05:31 14:05:09" (EXIF), "2024-05-31T14:05:09+02:00" or "2024-05-31" (XMP), the clock's
// time as written; a zone is left out, as EXIF leaves it out.
QDateTime timeOfText(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4})[:-](\d{2})[:-](\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2}))?)?)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return QDateTime();
    const auto field = [&match](int index) { return match.captured(index).toInt(); };
    return clockTime(QDate(field(1), field(2), field(3)), QTime(field(4), field(5), field(6)));
}

QDateTime exifTime(const Exiv2::ExifData& exif, const char* key) { return timeOfText(exifText(exif, key)); }

QDateTime xmpTime(const Exiv2::XmpData& xmp, const char* key) { return timeOfText(xmpText(xmp, key)); }

// IPTC keeps the day and the time of day apart, the time with its zone ("14:05:09+02:00").
QDateTime iptcTime(const Exiv2::IptcData& iptc)
{
    const QDateTime day = timeOfText(iptcText(iptc, "Iptc.Application2.DateCreated"));
    if (!day.isValid())
        return QDateTime();
    const QTime time = QTime::fromString(
        iptcText(iptc, "Iptc.Application2.TimeCreated").left(8), QStringLiteral("HH:mm:ss"));
    return clockTime(day.date(), time.isValid() ? time : QTime(0, 0));
}

// Pentax keeps the day and the time of the shot in its maker note, apart.
QDateTime makerNoteTime(const Exiv2::ExifData& exif)
{
    const QString day = exifPrinted(exif, exifDatum(exif, "Exif.Pentax.Date"));
    const QString time = exifPrinted(exif, exifDatum(exif, "Exif.Pentax.Time"));
    return day.isEmpty() ? QDateTime() : timeOfText(day + QLatin1Char(' ') + time);
}

QDateTime takenOf(const ParsedMetadata& metadata)
{
    const Exiv2::ExifData& exif = metadata.exif;
    const Exiv2::XmpData& xmp = metadata.xmp;
    return firstTimeOf({
        [&] { return timeOfText(exifPrinted(exif, exifDatum(exif, Exiv2::dateTimeOriginal))); },
        [&] { return xmpTime(xmp, "Xmp.exif.DateTimeOriginal"); },
        [&] { return xmpTime(xmp, "Xmp.photoshop.DateCreated"); },
        [&] { return iptcTime(metadata.iptc); },
        [&] { return makerNoteTime(exif); },
        [&] { return exifTime(exif, "Exif.Photo.DateTimeDigitized"); },
        [&] { return xmpTime(xmp, "Xmp.exif.DateTimeDigitized"); },
        [&] { return xmpTime(xmp, "Xmp.xmp.CreateDate"); },
        // Only where nothing says when it was taken: the record's last change.
        [&] { return exifTime(exif, "Exif.Image.DateTime"); },
        [&] { return xmpTime(xmp, "Xmp.xmp.ModifyDate"); },
    });
}

// A rational of EXIF's own tags (a maker note's number may be coded), if it holds one.
std::optional<double> rationalOf(const Exiv2::Exifdatum* datum)
{
    if (!datum || datum->count() < 1
        || (datum->typeId() != Exiv2::unsignedRational && datum->typeId() != Exiv2::signedRational))
        return std::nullopt;
    const Exiv2::Rational rational = datum->toRational(0);
    if (rational.second == 0)
        return std::nullopt;
    return double(rational.first) / rational.second;
}

// XMP writes a rational as "1/250", sometimes as a decimal.
std::optional<double> xmpNumber(const Exiv2::XmpData& xmp, const char* key)
{
    const QString text = xmpText(xmp, key).section(QLatin1Char(','), 0, 0);
    const qsizetype slash = text.indexOf(u'/');
    bool isNumber = false;
    bool isDenominator = true;
    const double numerator = text.left(slash < 0 ? text.size() : slash).toDouble(&isNumber);
    const double denominator = slash < 0 ? 1 : text.mid(slash + 1).toDouble(&isDenominator);
    if (!isNumber || !isDenominator || denominator == 0)
        return std::nullopt;
    return numerator / denominator;
}

double positive(std::optional<double> value) { return value && *value > 0 ? *value : 0; }

// APEX values (EXIF's ShutterSpeedValue and ApertureValue, which may be 0 or below) as seconds and
// f-numbers; bounded, so that a damaged value gives no number rather than an infinite one.
double secondsOfApex(double value) { return std::abs(value) < 100 ? std::exp2(-value) : 0; }

double fNumberOfApex(double value) { return std::abs(value) < 100 ? std::exp2(value / 2) : 0; }

// A value from its EXIF tag, else from its APEX tag, else from the same two in XMP.
double numberOrApex(const ParsedMetadata& metadata, ExifLookUp number, ExifLookUp apex,
    const char* xmpNumberKey, const char* xmpApexKey, double (*fromApex)(double))
{
    const auto ofApex = [fromApex](std::optional<double> value) { return value ? fromApex(*value) : 0; };
    return firstOf<double>({
        [&] { return positive(rationalOf(exifDatum(metadata.exif, number))); },
        [&] { return ofApex(rationalOf(exifDatum(metadata.exif, apex))); },
        [&] { return positive(xmpNumber(metadata.xmp, xmpNumberKey)); },
        [&] { return ofApex(xmpNumber(metadata.xmp, xmpApexKey)); },
    });
}

double exposureOf(const ParsedMetadata& metadata)
{
    return numberOrApex(metadata, Exiv2::exposureTime, Exiv2::shutterSpeedValue, "Xmp.exif.ExposureTime",
        "Xmp.exif.ShutterSpeedValue", secondsOfApex);
}

double apertureOf(const ParsedMetadata& metadata)
{
    return numberOrApex(metadata, Exiv2::fNumber, Exiv2::apertureValue, "Xmp.exif.FNumber",
        "Xmp.exif.ApertureValue", fNumberOfApex);
}

double focalLengthOf(const ParsedMetadata& metadata)
{
    return firstOf<double>({
        [&] { return positive(rationalOf(exifDatum(metadata.exif, Exiv2::focalLength))); },
        [&] { return positive(xmpNumber(metadata.xmp, "Xmp.exif.FocalLength")); },
    });
}

// exiv2 looks for the sensitivity in EXIF, then in the maker notes, and takes EXIF 2.3's
// sensitivity where the old tag is saturated at 65535; a maker note's value is read as exiv2
// interprets it, since some cameras code it.
qint64 isoOf(const ParsedMetadata& metadata)
{
    const auto leadingNumber = [](const QString& text) {
        static const QRegularExpression digits(QStringLiteral(R"(^\d+)"));
        return digits.match(text).captured().toLongLong();
    };
    return firstOf<qint64>({
        [&] { return leadingNumber(exifPrinted(metadata.exif, exifDatum(metadata.exif, Exiv2::isoSpeed))); },
        [&] { return leadingNumber(xmpText(metadata.xmp, "Xmp.exif.ISOSpeedRatings")); },
    });
}

// A lens's name as exiv2 gives it, from EXIF or a maker note's lens number; a number it does not
// know prints as the number alone, or in brackets, which names no lens.
QString lensOf(const ParsedMetadata& metadata)
{
    static const QRegularExpression noName(
        QStringLiteral(R"(^[\d\s()./-]*$|^unknown|^n/a$)"), QRegularExpression::CaseInsensitiveOption);
    QString lens = exifText(metadata.exif, "Exif.Photo.LensModel");
    if (lens.isEmpty())
        lens = exifPrinted(metadata.exif, exifDatum(metadata.exif, Exiv2::lensName));
    if (noName.match(lens).hasMatch())
        lens.clear();
    return firstOf(
        { lens, xmpText(metadata.xmp, "Xmp.exifEX.LensModel"), xmpText(metadata.xmp, "Xmp.aux.Lens") });
}

// A maker's name as photographers write it: the company's full name ("NIKON CORPORATION",
// "EASTMAN KODAK COMPANY", "OLYMPUS IMAGING CORP.") without its corporate words.
QString brandOf(const QString& make)
{
    static const QStringList companyWords = { QStringLiteral("EASTMAN"), QStringLiteral("CORPORATION"),
        QStringLiteral("CORP"), QStringLiteral("COMPANY"), QStringLiteral("CO"), QStringLiteral("LTD"),
        QStringLiteral("LIMITED"), QStringLiteral("INC"), QStringLiteral("IMAGING"),
        QStringLiteral("OPTICAL"), QStringLiteral("CAMERA"), QStringLiteral("AG"), QStringLiteral("GMBH"),
        QStringLiteral("DIGITAL"), QStringLiteral("SOLUTIONS") };
    static const QRegularExpression separators(QStringLiteral(R"([\s,.]+)"));
    QStringList words = make.split(separators, Qt::SkipEmptyParts);
    words.erase(std::remove_if(words.begin(), words.end(),
                    [](const QString& word) { return companyWords.contains(word, Qt::CaseInsensitive); }),
        words.end());
    return words.isEmpty() ? make : words.join(QLatin1Char(' '));
}

bool beginsWithWord(const QString& text, const QString& word)
{
    return text.startsWith(word, Qt::CaseInsensitive)
        && (text.size() == word.size() || !text.at(word.size()).isLetter());
}

// The model alone where it names its maker already ("NIKON D70", "Canon EOS 40D"), else the
// maker's short name before it ("OLYMPUS E-M1").
QString cameraOf(const ParsedMetadata& metadata)
{
    const Exiv2::ExifData& exif = metadata.exif;
    const QString make = firstOf(
        { exifPrinted(exif, exifDatum(exif, Exiv2::make)), xmpText(metadata.xmp, "Xmp.tiff.Make") });
    const QString model = firstOf(
        { exifPrinted(exif, exifDatum(exif, Exiv2::model)), xmpText(metadata.xmp, "Xmp.tiff.Model") });
    const QString brand = brandOf(make);
    if (model.isEmpty())
        return brand;
    if (make.isEmpty() || beginsWithWord(model, brand) || beginsWithWord(model, make)
        || beginsWithWord(model, make.section(QLatin1Char(' '), 0, 0)))
        return model;
    return brand + QLatin1Char(' ') + model;
}

void addValues(const ParsedMetadata& metadata, PhotoTextValues& values)
{
    const Exiv2::ExifData& exif = metadata.exif;
    values.taken = takenOf(metadata);
    values.camera = cameraOf(metadata);
    values.lens = lensOf(metadata);
    values.exposureSeconds = exposureOf(metadata);
    values.fNumber = apertureOf(metadata);
    values.iso = isoOf(metadata);
    values.focalLength = focalLengthOf(metadata);
    values.artist = firstOf({ exifText(exif, "Exif.Image.Artist"), xmpText(metadata.xmp, "Xmp.dc.creator"),
        iptcText(metadata.iptc, "Iptc.Application2.Byline") });
    values.copyright = firstOf({ exifText(exif, "Exif.Image.Copyright"),
        xmpText(metadata.xmp, "Xmp.dc.rights"), iptcText(metadata.iptc, "Iptc.Application2.Copyright") });
    values.title = firstOf(
        { xmpText(metadata.xmp, "Xmp.dc.title"), iptcText(metadata.iptc, "Iptc.Application2.ObjectName") });
}

} // namespace

void addMetadataValues(const SourceMetadata& metadata, PhotoTextValues& values)
{
    if (!metadata.parsed)
        return;
    // exiv2 reports a value it cannot convert by throwing; such a photo keeps the values it had.
    PhotoTextValues added = values;
    try {
        addValues(*metadata.parsed, added);
    } catch (...) {
        return;
    }
    values = added;
}

// A text mark's values read from a source's parsed EXIF, XMP and IPTC data: when and with what
// it was taken, and by whom.
#include "metadatavalues.h"
#include "parsedmetadata.h"
#include "photometadata.h"
#include "textvariables.h"

#include <QStringDecoder>

#include <exiv2/value.hpp>

#include <cmath>
#include <initializer_list>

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

QString exifText(const Exiv2::ExifData& exif, const char* key)
{
    const auto datum = exif.findKey(Exiv2::ExifKey(key));
    return datum == exif.end() ? QString() : textOf(datum->toString());
}

QString iptcText(const Exiv2::IptcData& iptc, const char* key)
{
    const auto datum = iptc.findKey(Exiv2::IptcKey(key));
    return datum == iptc.end() ? QString() : textOf(datum->toString());
}

// A language alternative's default entry (or its first), an array's items joined, a plain text.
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
    QStringList items;
    for (long index = 0; index < value.count(); ++index)
        items.append(textOf(value.toString(index)));
    items.removeAll(QString());
    return items.join(QStringLiteral(", "));
}

QString firstOf(std::initializer_list<QString> texts)
{
    for (const QString& text : texts) {
        if (!text.isEmpty())
            return text;
    }
    return QString();
}

// EXIF writes a time as "2024:05:31 14:05:09", in the camera's own time of day.
QDateTime exifTime(const Exiv2::ExifData& exif, const char* key)
{
    const QString text = exifText(exif, key);
    if (text.size() < 19)
        return QDateTime();
    const auto field = [&](int from, int length) { return text.mid(from, length).toInt(); };
    const QDate date(field(0, 4), field(5, 2), field(8, 2));
    const QTime time(field(11, 2), field(14, 2), field(17, 2));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

// A positive rational, or 0.
double rationalOf(const Exiv2::ExifData& exif, const char* key)
{
    const auto datum = exif.findKey(Exiv2::ExifKey(key));
    if (datum == exif.end() || datum->count() < 1)
        return 0;
    const Exiv2::Rational rational = datum->toRational(0);
    if (rational.first <= 0 || rational.second <= 0)
        return 0;
    return double(rational.first) / rational.second;
}

// At most one decimal, none when it is whole: 8, 2.8, 4.5.
QString shortNumber(double value) { return QString::number(std::round(value * 10) / 10, 'g', 6); }

QString exposureOf(const Exiv2::ExifData& exif)
{
    const double seconds = rationalOf(exif, "Exif.Photo.ExposureTime");
    if (seconds <= 0)
        return QString();
    if (seconds < 1)
        return QStringLiteral("1/%1 s").arg(qRound(1 / seconds));
    return shortNumber(seconds) + QStringLiteral(" s");
}

QString apertureOf(const Exiv2::ExifData& exif)
{
    const double fNumber = rationalOf(exif, "Exif.Photo.FNumber");
    return fNumber > 0 ? QStringLiteral("f/") + shortNumber(fNumber) : QString();
}

QString focalOf(const Exiv2::ExifData& exif)
{
    const double millimetres = rationalOf(exif, "Exif.Photo.FocalLength");
    return millimetres > 0 ? shortNumber(millimetres) + QStringLiteral(" mm") : QString();
}

QString isoOf(const Exiv2::ExifData& exif)
{
    const auto datum = exif.findKey(Exiv2::ExifKey("Exif.Photo.ISOSpeedRatings"));
    if (datum == exif.end() || datum->count() < 1 || datum->toLong(0) <= 0)
        return QString();
    return QStringLiteral("ISO %1").arg(datum->toLong(0));
}

// The make is left out when the model already begins with it, as in "Canon EOS R5".
QString cameraOf(const Exiv2::ExifData& exif)
{
    const QString make = exifText(exif, "Exif.Image.Make");
    const QString model = exifText(exif, "Exif.Image.Model");
    if (make.isEmpty() || model.startsWith(make, Qt::CaseInsensitive))
        return model;
    if (model.isEmpty())
        return make;
    return make + QLatin1Char(' ') + model;
}

QDateTime takenOf(const Exiv2::ExifData& exif)
{
    for (const char* key :
        { "Exif.Photo.DateTimeOriginal", "Exif.Photo.DateTimeDigitized", "Exif.Image.DateTime" }) {
        const QDateTime taken = exifTime(exif, key);
        if (taken.isValid())
            return taken;
    }
    return QDateTime();
}

void addValues(const ParsedMetadata& metadata, PhotoTextValues& values)
{
    const Exiv2::ExifData& exif = metadata.exif;
    values.taken = takenOf(exif);
    values.camera = cameraOf(exif);
    values.lens = firstOf({ exifText(exif, "Exif.Photo.LensModel"),
        xmpText(metadata.xmp, "Xmp.exifEX.LensModel"), xmpText(metadata.xmp, "Xmp.aux.Lens") });
    values.exposure = exposureOf(exif);
    values.aperture = apertureOf(exif);
    values.iso = isoOf(exif);
    values.focal = focalOf(exif);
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

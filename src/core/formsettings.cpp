#include "formsettings.h"

#include <QRegularExpression>
#include <QSettings>

#include <optional>
#include <utility>

namespace {

const QString sourceFolderKey = QStringLiteral("Form/sourceFolder");
const QString destinationFolderKey = QStringLiteral("Form/destinationFolder");
const QString logoFileKey = QStringLiteral("Form/logoFile");
const QString watermarkKey = QStringLiteral("Form/watermark");
const QString textKey = QStringLiteral("Form/text");
const QString fontKey = QStringLiteral("Form/font");
const QString fontSizeKey = QStringLiteral("Form/fontSize");
const QString boldKey = QStringLiteral("Form/bold");
const QString italicKey = QStringLiteral("Form/italic");
const QString underlineKey = QStringLiteral("Form/underline");
const QString textColorKey = QStringLiteral("Form/textColor");
const QString opacityKey = QStringLiteral("Form/opacity");
const QString positionKey = QStringLiteral("Form/position");
const QString resizeKey = QStringLiteral("Form/resize");
const QString keepAspectRatioKey = QStringLiteral("Form/keepAspectRatio");
const QString widthKey = QStringLiteral("Form/width");
const QString heightKey = QStringLiteral("Form/height");
const QString outputExtensionKey = QStringLiteral("Form/outputExtension");
const QString outputQualityKey = QStringLiteral("Form/outputQuality");

const QString imageMode = QStringLiteral("image");
const QString textMode = QStringLiteral("text");

// The percentages of the opacity and quality boxes, and what the size fields' validator takes.
constexpr int largestPercent = 100;
constexpr int largestSize = 9999;

// Searched in both directions and also listed in this order by anchorNameList. The first entry
// doubles as the name given for a value the table lacks, so moving it changes that result too.
const std::pair<Anchor, QString> anchorNames[] = {
    { Anchor::UpperLeft, QStringLiteral("upper-left") },
    { Anchor::UpperCenter, QStringLiteral("upper-center") },
    { Anchor::UpperRight, QStringLiteral("upper-right") },
    { Anchor::CenterLeft, QStringLiteral("center-left") },
    { Anchor::Center, QStringLiteral("center") },
    { Anchor::CenterRight, QStringLiteral("center-right") },
    { Anchor::LowerLeft, QStringLiteral("lower-left") },
    { Anchor::LowerCenter, QStringLiteral("lower-center") },
    { Anchor::LowerRight, QStringLiteral("lower-right") },
};

QString anchorName(Anchor anchor)
{
    for (const auto& [candidate, name] : anchorNames) {
        if (candidate == anchor)
            return name;
    }
    return anchorNames[0].second;
}

// A text file hands every value back as a string; a value still held from this process's own
// writes keeps its type. A list (an unquoted comma) or anything else is of the wrong type.
std::optional<QString> stringValue(const QSettings& settings, const QString& key)
{
    // A missing key comes back as an invalid QVariant, which fails the type check just as a wrong
    // type does; FormReader::take tells the two apart later.
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

std::optional<bool> boolValue(const QSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // QVariant's own conversion would turn almost any non-empty text, such as "no", into true, so
    // only the two exact words are taken. An empty optional compares unequal to both and falls
    // through to nullopt.
    const std::optional<QString> text = stringValue(settings, key);
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

// Takes whole decimal numbers from smallest to largest, both included. With 0 to 100, "100" is
// accepted, while "101", "12.5", "0x10" and an empty string give nullopt; nothing is clamped.
std::optional<int> intValue(const QSettings& settings, const QString& key, int smallest, int largest)
{
    const QVariant value = settings.value(key);
    bool isNumber = false;
    qlonglong number = 0;
    if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
        number = value.toLongLong(&isNumber);
    else if (value.typeId() == QMetaType::QString)
        number = value.toString().toLongLong(&isNumber, 10);
    // The range is checked on the 64-bit number, before narrowing: 4294967297 would otherwise wrap
    // to 1 as an int and pass. For a variant of any other type, isNumber is still false here.
    if (!isNumber || number < smallest || number > largest)
        return std::nullopt;
    return int(number);
}

// Exact, case-sensitive membership. An empty list of choices rejects whatever is stored, so the
// lists have to be filled before the form is read.
std::optional<QString> choiceValue(const QSettings& settings, const QString& key, const QStringList& choices)
{
    const std::optional<QString> text = stringValue(settings, key);
    if (!text || !choices.contains(*text))
        return std::nullopt;
    return text;
}

// Goes through choiceValue so that an unknown word gives nullopt instead of silently counting as
// image mode.
std::optional<bool> usesTextValue(const QSettings& settings)
{
    const std::optional<QString> mode = choiceValue(settings, watermarkKey, { imageMode, textMode });
    if (!mode)
        return std::nullopt;
    return *mode == textMode;
}

// An empty value is a colour never chosen; otherwise #rrggbb or #aarrggbb.
std::optional<QColor> colorValue(const QSettings& settings)
{
    // QColor itself would also accept names such as "red" and short forms such as "#fff"; the
    // pattern keeps the file to the two long forms. It is static so that it is compiled once.
    static const QRegularExpression hexColor(QStringLiteral("^#([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    const std::optional<QString> text = stringValue(settings, textColorKey);
    if (!text)
        return std::nullopt;
    // This is an optional that holds an invalid colour, not an empty optional: it counts as a good
    // value and replaces the fallback's colour, where nullopt would leave that colour in place.
    if (text->isEmpty())
        return QColor();
    if (!hexColor.match(*text).hasMatch())
        return std::nullopt;
    return QColor(*text);
}

std::optional<Anchor> anchorValue(const QSettings& settings)
{
    const std::optional<QString> text = stringValue(settings, positionKey);
    for (const auto& [anchor, name] : anchorNames) {
        if (text == name)
            return anchor;
    }
    return std::nullopt;
}

// An empty value is an empty field.
std::optional<int> sizeValue(const QSettings& settings, const QString& key)
{
    // Empty text becomes -1, but a stored "-1" is rejected, since the accepted numbers run from 0
    // to 9999. A missing key, or a number still held as an int, gives no text here and is left to
    // intValue.
    const std::optional<QString> text = stringValue(settings, key);
    if (text && text->isEmpty())
        return -1;
    return intValue(settings, key, 0, largestSize);
}

template <typename T> void takeIfValid(T& field, const std::optional<T>& value)
{
    if (value)
        field = *value;
}

} // namespace

FormSettings readFormSettings(const QSettings& settings, const FormChoices& choices, FormSettings form)
{
    takeIfValid(form.sourceFolder, stringValue(settings, sourceFolderKey));
    takeIfValid(form.destinationFolder, stringValue(settings, destinationFolderKey));
    takeIfValid(form.logoFile, stringValue(settings, logoFileKey));
    takeIfValid(form.usesText, usesTextValue(settings));
    takeIfValid(form.text, stringValue(settings, textKey));
    takeIfValid(form.fontFamily, choiceValue(settings, fontKey, choices.fontFamilies));
    takeIfValid(form.fontSize, choiceValue(settings, fontSizeKey, choices.fontSizes));
    takeIfValid(form.bold, boolValue(settings, boldKey));
    takeIfValid(form.italic, boolValue(settings, italicKey));
    takeIfValid(form.underline, boolValue(settings, underlineKey));
    takeIfValid(form.textColor, colorValue(settings));
    takeIfValid(form.opacityPercent, intValue(settings, opacityKey, 0, largestPercent));
    takeIfValid(form.anchor, anchorValue(settings));
    takeIfValid(form.resizes, boolValue(settings, resizeKey));
    takeIfValid(form.keepsAspect, boolValue(settings, keepAspectRatioKey));
    takeIfValid(form.width, sizeValue(settings, widthKey));
    takeIfValid(form.height, sizeValue(settings, heightKey));
    takeIfValid(form.outputExtension, choiceValue(settings, outputExtensionKey, choices.outputExtensions));
    takeIfValid(form.outputQuality, intValue(settings, outputQualityKey, 0, largestPercent));
    return form;
}

void writeFormSettings(QSettings& settings, const FormSettings& form)
{
    const auto sizeText = [](int size) { return size < 0 ? QString() : QString::number(size); };
    settings.clear();
    settings.setValue(sourceFolderKey, form.sourceFolder);
    settings.setValue(destinationFolderKey, form.destinationFolder);
    settings.setValue(logoFileKey, form.logoFile);
    settings.setValue(watermarkKey, form.usesText ? textMode : imageMode);
    settings.setValue(textKey, form.text);
    settings.setValue(fontKey, form.fontFamily);
    settings.setValue(fontSizeKey, form.fontSize);
    settings.setValue(boldKey, form.bold);
    settings.setValue(italicKey, form.italic);
    settings.setValue(underlineKey, form.underline);
    settings.setValue(
        textColorKey, form.textColor.isValid() ? form.textColor.name(QColor::HexArgb) : QString());
    settings.setValue(opacityKey, form.opacityPercent);
    settings.setValue(positionKey, anchorName(form.anchor));
    settings.setValue(resizeKey, form.resizes);
    settings.setValue(keepAspectRatioKey, form.keepsAspect);
    settings.setValue(widthKey, sizeText(form.width));
    settings.setValue(heightKey, sizeText(form.height));
    settings.setValue(outputExtensionKey, form.outputExtension);
    settings.setValue(outputQualityKey, form.outputQuality);
}

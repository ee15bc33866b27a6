#include "commandlineoptions.h"
#include "clitexts.h"
#include "logoimage.h"
#include "textvariables.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>

#include <optional>

namespace {

// Both the upper limit of opacity and quality and the opacity that windowDefaults() starts from.
constexpr int largestPercent = 100;
// In pixels, for width and height alike. The message in readOutputOptions() spells this number
// out, so the two must change together.
constexpr int largestSize = 9999;
constexpr int mostJobs = 1024;
// In points, and itself allowed. The message for --size spells it out as 1000.
constexpr double largestPointSize = 1000;

// The options, in the order --help lists them.
struct Options {
    QCommandLineOption source { { QStringLiteral("s"), QStringLiteral("source") },
        ImprintaCli::tr("Stamp every image of FOLDER, listed as the window lists it."),
        ImprintaCli::tr("FOLDER") };
    QCommandLineOption recursive { { QStringLiteral("r"), QStringLiteral("recursive") },
        ImprintaCli::tr("With --source, stamp the images of its sub-folders too, at any depth, each result in "
                        "the same place under the destination.") };
    QCommandLineOption destination { { QStringLiteral("d"), QStringLiteral("destination") },
        ImprintaCli::tr("Write the results into FOLDER, made with its parents if missing (required)."),
        ImprintaCli::tr("FOLDER") };
    QCommandLineOption logo { QStringLiteral("logo"),
        ImprintaCli::tr("Stamp the image FILE; with --text, the image and the text as one mark."),
        ImprintaCli::tr("FILE") };
    QCommandLineOption text { QStringLiteral("text"),
        ImprintaCli::tr(
            "Stamp one line of TEXT, in which the variables listed below stand for each image's own values."),
        ImprintaCli::tr("TEXT") };
    QCommandLineOption textPlace { QStringLiteral("text-place"),
        ImprintaCli::tr("With --logo and --text, where the text goes: below (default) or beside the logo."),
        ImprintaCli::tr("PLACE") };
    QCommandLineOption font { QStringLiteral("font"),
        ImprintaCli::tr("The text's font family (default Liberation Sans)."), ImprintaCli::tr("FAMILY") };
    QCommandLineOption size { QStringLiteral("size"),
        ImprintaCli::tr("The text's size in points (default 12)."), ImprintaCli::tr("POINTS") };
    QCommandLineOption bold { QStringLiteral("bold"), ImprintaCli::tr("Bold text (otherwise regular).") };
    QCommandLineOption italic { QStringLiteral("italic"), ImprintaCli::tr("Italic text.") };
    QCommandLineOption underline { QStringLiteral("underline"), ImprintaCli::tr("Underlined text.") };
    QCommandLineOption color { QStringLiteral("color"),
        ImprintaCli::tr("The text's colour, #rrggbb or an SVG colour name (default black)."),
        ImprintaCli::tr("COLOUR") };
    QCommandLineOption opacity { QStringLiteral("opacity"),
        ImprintaCli::tr("The stamp's opacity, 0 (invisible) to 100 (default 100)."),
        ImprintaCli::tr("PERCENT") };
    QCommandLineOption position { QStringLiteral("position"),
        ImprintaCli::tr("Where the stamp goes: upper-left (default), upper-center, upper-right, center-left, "
                        "center, center-right, lower-left, lower-center or lower-right."),
        ImprintaCli::tr("PLACE") };
    QCommandLineOption markSize { QStringLiteral("mark-size"),
        ImprintaCli::tr("Scale the stamp, keeping its proportions, so that its width is PERCENT (1 to 100) "
                        "of a side of each image (default: the logo's own size, or the text's points)."),
        ImprintaCli::tr("PERCENT") };
    QCommandLineOption relativeTo { QStringLiteral("relative-to"),
        ImprintaCli::tr("The side --mark-size is measured on: width (default), height, shorter or longer."),
        ImprintaCli::tr("SIDE") };
    QCommandLineOption margin { QStringLiteral("margin"),
        ImprintaCli::tr("Keep the stamp PERCENT (0 to 25) of each image's shorter side from the edges "
                        "(default 0)."),
        ImprintaCli::tr("PERCENT") };
    QCommandLineOption angle { QStringLiteral("angle"),
        ImprintaCli::tr("Turn the stamp DEGREES (-180 to 180) about its centre, counter-clockwise for a "
                        "positive angle (default 0)."),
        ImprintaCli::tr("DEGREES") };
    QCommandLineOption tile { QStringLiteral("tile"),
        ImprintaCli::tr("Repeat the stamp across each image, in rows each shifted by half a step; "
                        "--tile=SPACING sets the gap between copies, 10 to 400 percent of the stamp's size "
                        "(default 50).") };
    QCommandLineOption outline { QStringLiteral("outline"),
        ImprintaCli::tr("Draw a contrasting outline around the stamp: black around a light one, white "
                        "around a dark one.") };
    QCommandLineOption shadow { QStringLiteral("shadow"),
        ImprintaCli::tr("Draw a soft shadow under the stamp, down and to the right, in the outline's colour.") };
    QCommandLineOption autoColor { QStringLiteral("auto-color"),
        ImprintaCli::tr("Make the text's colour (or a logo's of one colour) light or dark enough, on each "
                        "image, to reach a contrast of 4.5:1 against the image under the stamp.") };
    QCommandLineOption width { QStringLiteral("width"), ImprintaCli::tr("Resize the results to PIXELS wide."),
        ImprintaCli::tr("PIXELS") };
    QCommandLineOption height { QStringLiteral("height"),
        ImprintaCli::tr("Resize the results to PIXELS high."), ImprintaCli::tr("PIXELS") };
    QCommandLineOption keepAspect { QStringLiteral("keep-aspect"),
        ImprintaCli::tr(
            "Keep the proportions: fit within the width and height given, of which one is enough.") };
    QCommandLineOption format { QStringLiteral("format"),
        ImprintaCli::tr(
            "The results' extension, which chooses their format: .bmp, .jpg, .jpeg (default), .png, "
            ".ppm, .tiff, .xbm, .xpm, .webp or .avif; the dot may be left out."),
        ImprintaCli::tr("EXTENSION") };
    QCommandLineOption quality { QStringLiteral("quality"),
        ImprintaCli::tr("The results' quality, 0 to 100 (default 85)."), ImprintaCli::tr("PERCENT") };
    QCommandLineOption noMetadata { QStringLiteral("no-metadata"),
        ImprintaCli::tr("Write no metadata: the results keep none of their sources' EXIF, IPTC, XMP or "
                        "comment.") };
    QCommandLineOption settings { QStringLiteral("settings"),
        ImprintaCli::tr("Start from a settings file as the window saves it; the options given override it."),
        ImprintaCli::tr("FILE") };
    QCommandLineOption jobs { { QStringLiteral("j"), QStringLiteral("jobs") },
        ImprintaCli::tr("Work on N images at once (default: one per processor thread)."),
        ImprintaCli::tr("N") };
    QCommandLineOption quiet { { QStringLiteral("q"), QStringLiteral("quiet") },
        ImprintaCli::tr("Show no progress, even on a terminal.") };
    QCommandLineOption help { { QStringLiteral("h"), QStringLiteral("help") },
        ImprintaCli::tr("Show this help and exit.") };
    QCommandLineOption version { { QStringLiteral("v"), QStringLiteral("version") },
        ImprintaCli::tr("Show the version and exit.") };

    QList<QCommandLineOption> all() const
    {
        return { source, recursive, destination, logo, text, textPlace, font, size, bold, italic, underline,
            color, opacity, position, markSize, relativeTo, margin, angle, tile, outline, shadow, autoColor,
            width, height, keepAspect,
            format, quality, noMetadata, settings, jobs, quiet, help, version };
    }
};

// The sides --relative-to takes, for its refusal message. OwnSize is left out because it is not a
// side and the option refuses it.
QStringList relativeSideNames()
{
    QStringList names;
    for (const MarkSizeMode mode : { MarkSizeMode::PercentOfWidth, MarkSizeMode::PercentOfHeight,
             MarkSizeMode::PercentOfShorterSide, MarkSizeMode::PercentOfLongerSide })
        names.append(markSizeModeName(mode));
    return names;
}

// Why a value is refused: the option, what it takes and what it was given.
QString refusal(const QCommandLineOption& option, const QString& takes, const QString& value)
{
    // Giving the three texts to a single arg() call replaces them in one pass, so a value that
    // itself holds %1 is shown as typed. For '--jobs 0' the result is "--jobs takes a whole number
    // from 1 to 1024, not '0'."
    return ImprintaCli::tr("--%1 takes %2, not '%3'.").arg(option.names().constLast(), takes, value);
}

// Both bounds are allowed. Text that is not wholly a decimal number gives nothing, such as '12.5',
// '0x10' or an empty value, and so does a number too large for an int, which toInt() reports as a
// failure.
std::optional<int> wholeNumber(const QString& text, int smallest, int largest)
{
    bool isNumber = false;
    const int number = text.toInt(&isNumber, 10);
    if (!isNumber || number < smallest || number > largest)
        return std::nullopt;
    return number;
}

// Takes a # with exactly six hexadecimal digits, or a name in any case. The pattern is stricter
// than QColor, which would also read forms such as '#abc'; those are refused, so that what is
// accepted agrees with the help.
std::optional<QColor> namedColor(const QString& text)
{
    static const QRegularExpression hexColor(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (hexColor.match(text).hasMatch() || QColor::colorNames().contains(text.toLower()))
        return QColor(text);
    return std::nullopt;
}

// Gives the extension as the form holds it, with the dot and in lower case: both 'PNG' and '.png'
// become '.png'. The list is searched only after that, since it is compared exactly.
std::optional<QString> outputExtension(const QString& text)
{
    const QString extension = (text.startsWith(QLatin1Char('.')) ? text : QLatin1Char('.') + text).toLower();
    if (!formOutputExtensions.contains(extension))
        return std::nullopt;
    return extension;
}

// Matches without regard to case but returns the list's own spelling, so 'liberation sans' becomes
// 'Liberation Sans' if that is how the family is listed.
std::optional<QString> fontFamily(const QString& text, const QStringList& families)
{
    for (const QString& family : families) {
        if (family.compare(text, Qt::CaseInsensitive) == 0)
            return family;
    }
    return std::nullopt;
}

// QCommandLineParser has no option whose value may be left out, so --tile=SPACING is taken out of the
// arguments before they are parsed and --tile left in its place. The values of other options and
// whatever follows "--" are passed over.
struct TileArgument {
    QStringList arguments;
    std::optional<QString> spacing;
};

TileArgument takeTileSpacing(const QStringList& arguments, const QList<QCommandLineOption>& options)
{
    static const QString tileWithValue = QStringLiteral("--tile=");
    QSet<QString> takingValues;
    for (const QCommandLineOption& option : options) {
        if (option.valueName().isEmpty())
            continue;
        for (const QString& name : option.names())
            takingValues.insert((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
    }
    TileArgument taken { arguments, std::nullopt };
    for (qsizetype index = 1; index < taken.arguments.size(); ++index) {
        const QString& argument = taken.arguments.at(index);
        if (argument == QLatin1String("--"))
            break;
        if (takingValues.contains(argument)) {
            ++index;
        } else if (argument.startsWith(tileWithValue)) {
            taken.spacing = argument.mid(tileWithValue.size());
            taken.arguments[index] = QStringLiteral("--tile");
        }
    }
    return taken;
}

// Reads one option's value into a field, or records why it cannot be taken.
class ValueReader {
public:
    // Keeps a reference to the parser, which must have parsed the arguments already and must
    // outlive the reader.
    explicit ValueReader(const QCommandLineParser& parser)
        : parser(parser)
    {
    }

    // Changes the field only when the option was given, its value is accepted and nothing was
    // refused before. An absent option thus leaves the default or the settings file's value in
    // place. The read function gets the raw text and returns an empty optional to refuse it; the
    // text in takes then completes the message.
    template <typename T, typename Read>
    void take(T& field, const QCommandLineOption& option, const QString& takes, Read read)
    {
        if (!parser.isSet(option) || !error.isEmpty())
            return;
        // For an option given more than once the parser returns the last value: '--quality 50
        // --quality 70' reads 70.
        const QString value = parser.value(option);
        const std::optional<T> taken = read(value);
        if (taken)
            field = *taken;
        else
            error = refusal(option, takes, value);
    }

    // Empty as long as no value was refused. Must be checked after the last take(), because a
    // refusal does not stop the calling function.
    QString error;

private:
    const QCommandLineParser& parser;
};

// The other fields keep their defaults, so only the action and the message of such a request mean
// anything.
CommandLineRequest requestWithMessage(CommandLineRequest::Action action, const QString& message)
{
    CommandLineRequest request;
    request.action = action;
    request.message = message;
    return request;
}

CommandLineRequest refused(const QString& message)
{
    return requestWithMessage(CommandLineRequest::Action::Refuse, message);
}

// The settings file's keys over the window's defaults; every key the file holds must be valid.
QString readSettingsFile(const QString& path, const FontFamilies& fontFamilies, FormSettings& form)
{
    // Checked first because QSettings reports no error for a file that does not exist: it would
    // simply look empty, and a mistyped path would run with the defaults.
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return ImprintaCli::tr("The settings file '%1' cannot be read.").arg(path);
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return ImprintaCli::tr("The settings file '%1' is not a settings file.").arg(path);
    QList<RejectedSetting> rejected;
    // The form goes in as the fallback and comes back as the result. The families are listed here
    // whenever a settings file is named, even if it names no font. The form is overwritten even
    // when keys were rejected, which does no harm as the caller then refuses the command line.
    form = readFormSettings(
        settings, { fontFamilies(), formFontSizes, formOutputExtensions }, form, &rejected);
    if (rejected.isEmpty())
        return QString();
    // Only the first rejected key is told.
    return ImprintaCli::tr("The settings file '%1' holds %2=%3, which is not a value the window takes.")
        .arg(path, rejected.constFirst().key, rejected.constFirst().value);
}

// A size given measures the stamp on the side named, else on the side a settings file names, else
// on the width.
void readMarkSizeOptions(
    const QCommandLineParser& parser, const Options& options, FormSettings& form, ValueReader& reader)
{
    // Nothing is lost by leaving here: parseCommandLine() has already refused a --relative-to
    // without --mark-size.
    if (!parser.isSet(options.markSize))
        return;
    reader.take(form.markSizePercent, options.markSize, ImprintaCli::tr("a whole number from 1 to 100"),
        [](const QString& value) {
            return wholeNumber(value, smallestMarkSizePercent, largestMarkSizePercent);
        });
    // Must come before --relative-to is read, which may replace it. With '--mark-size 20' alone, a
    // form set to OwnSize becomes 20 percent of the width, and one set to the height stays on the
    // height; adding '--relative-to longer' measures on the longer side in both cases.
    if (form.markSize == MarkSizeMode::OwnSize)
        form.markSize = MarkSizeMode::PercentOfWidth;
    reader.take(form.markSize, options.relativeTo,
        ImprintaCli::tr("one of %1").arg(relativeSideNames().join(QStringLiteral(", "))),
        [](const QString& value) -> std::optional<MarkSizeMode> {
            const std::optional<MarkSizeMode> mode = markSizeModeNamed(value);
            // A percentage has no meaning for a stamp at its own size, so this mode is refused
            // here although it is a MarkSizeMode.
            if (mode == MarkSizeMode::OwnSize)
                return std::nullopt;
            return mode;
        });
}

void readWatermarkOptions(const QCommandLineParser& parser, const Options& options,
    const FontFamilies& fontFamilies, FormSettings& form, ValueReader& reader)
{
    if (parser.isSet(options.logo))
        form.logoFile = parser.value(options.logo);
    if (parser.isSet(options.text))
        form.text = parser.value(options.text);
    if (parser.isSet(options.logo) || parser.isSet(options.text)) {
        form.usesText = parser.isSet(options.text);
        form.usesLogoWithText = parser.isSet(options.logo) && parser.isSet(options.text);
    }
    reader.take(
        form.textPlacement, options.textPlace, ImprintaCli::tr("below or beside"), textPlacementNamed);
    reader.take(form.fontFamily, options.font, ImprintaCli::tr("a font family installed here"),
        [&](const QString& value) { return fontFamily(value, fontFamilies()); });
    reader.take(form.fontSize, options.size, ImprintaCli::tr("a number of points above 0 and up to 1000"),
        [](const QString& value) -> std::optional<QString> {
            bool isNumber = false;
            const double points = value.toDouble(&isNumber);
            if (!isNumber || !(points > 0 && points <= largestPointSize))
                return std::nullopt;
            return value;
        });
    form.bold = form.bold || parser.isSet(options.bold);
    form.hasOutline = form.hasOutline || parser.isSet(options.outline);
    form.hasShadow = form.hasShadow || parser.isSet(options.shadow);
    form.choosesColour = form.choosesColour || parser.isSet(options.autoColor);
    form.italic = form.italic || parser.isSet(options.italic);
    form.underline = form.underline || parser.isSet(options.underline);
    reader.take(form.textColor, options.color, ImprintaCli::tr("#rrggbb or an SVG colour name"), namedColor);
    reader.take(form.opacityPercent, options.opacity, ImprintaCli::tr("a whole number from 0 to 100"),
        [](const QString& value) { return wholeNumber(value, 0, largestPercent); });
    reader.take(form.anchor, options.position,
        ImprintaCli::tr("one of %1").arg(anchorNameList().join(QStringLiteral(", "))), anchorNamed);
    readMarkSizeOptions(parser, options, form, reader);
    reader.take(form.marginPercent, options.margin, ImprintaCli::tr("a whole number from 0 to 25"),
        [](const QString& value) { return wholeNumber(value, 0, largestMarginPercent); });
    reader.take(form.angleDegrees, options.angle, ImprintaCli::tr("a whole number from -180 to 180"),
        [](const QString& value) { return wholeNumber(value, smallestAngleDegrees, largestAngleDegrees); });
}

void readTileOptions(const QCommandLineParser& parser, const Options& options,
    const std::optional<QString>& spacing, FormSettings& form, QString& error)
{
    if (!parser.isSet(options.tile) || !error.isEmpty())
        return;
    form.tiles = true;
    if (!spacing)
        return;
    const std::optional<int> percent
        = wholeNumber(*spacing, smallestTileSpacingPercent, largestTileSpacingPercent);
    if (percent)
        form.tileSpacingPercent = *percent;
    else
        error = refusal(options.tile, ImprintaCli::tr("a whole number from 10 to 400"), *spacing);
}

// Sizes given switch resizing on; keeping the aspect ratio asks for it too.
void readOutputOptions(
    const QCommandLineParser& parser, const Options& options, FormSettings& form, ValueReader& reader)
{
    const QString takesSize = ImprintaCli::tr("a whole number of pixels from 1 to 9999");
    const auto size = [](const QString& value) { return wholeNumber(value, 1, largestSize); };
    reader.take(form.width, options.width, takesSize, size);
    reader.take(form.height, options.height, takesSize, size);
    // Any one of the three is enough. Width and height are set separately, so '--width 800' leaves
    // a height from a settings file in force. Whether the sizes suffice for a resize is not
    // decided here.
    if (parser.isSet(options.width) || parser.isSet(options.height) || parser.isSet(options.keepAspect))
        form.resizes = true;
    form.keepsAspect = form.keepsAspect || parser.isSet(options.keepAspect);
    reader.take(form.outputExtension, options.format,
        ImprintaCli::tr("one of %1").arg(formOutputExtensions.join(QStringLiteral(", "))), outputExtension);
    reader.take(form.outputQuality, options.quality, ImprintaCli::tr("a whole number from 0 to 100"),
        [](const QString& value) { return wholeNumber(value, 0, largestPercent); });
}

// The names a text can hold, aligned as the options are.
QString textVariablesHelp()
{
    const QList<TextVariableDescription> variables = TextVariables::descriptions();
    qsizetype widest = 0;
    for (const TextVariableDescription& variable : variables)
        widest = qMax(widest, variable.name.size());
    QString help = QLatin1Char('\n') + ImprintaCli::tr("Text variables:") + QLatin1Char('\n');
    for (const TextVariableDescription& variable : variables)
        help += QStringLiteral("  %1  %2\n").arg(variable.name.leftJustified(widest), variable.meaning);
    help += ImprintaCli::tr("{{ and }} stand for braces.") + QLatin1Char('\n');
    return help;
}

QString helpText(QCommandLineParser& parser)
{
    parser.setApplicationDescription(
        ImprintaCli::tr("Stamp a watermark onto images, as the Imprinta window does."));
    parser.addPositionalArgument(QStringLiteral("IMAGE"),
        ImprintaCli::tr("An image file to stamp, from any folder."), QStringLiteral("[IMAGE...]"));
    return parser.helpText() + textVariablesHelp();
}

} // namespace

// Fields not set here keep what FormSettings gives them. The values must be ones that the options
// accept as well, and the help texts repeat them.
FormSettings windowDefaults()
{
    FormSettings form;
    form.fontFamily = QStringLiteral("Liberation Sans");
    form.fontSize = QStringLiteral("12");
    form.opacityPercent = largestPercent;
    form.anchor = Anchor::UpperLeft;
    form.outputExtension = QStringLiteral(".jpeg");
    form.outputQuality = 85;
    return form;
}

bool mayNeedFonts(const QStringList& arguments)
{
    const QLatin1String logoOption("--logo");
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        for (const char* option : { "--text", "--font", "--settings", "--platform", "-platform" }) {
            if (argument.startsWith(QLatin1String(option)))
                return true;
        }
        if (argument.startsWith(logoOption + QLatin1Char('='))
            && isSvgLogoFile(argument.mid(logoOption.size() + 1)))
            return true;
        if (argument == logoOption && index + 1 < arguments.size() && isSvgLogoFile(arguments.at(index + 1)))
            return true;
    }
    return false;
}

CommandLineRequest parseCommandLine(
    const QStringList& arguments, const FontFamilies& fontFamilies, int defaultJobs)
{
    const Options options;
    QCommandLineParser parser;
    parser.addOptions(options.all());
    const QString help = helpText(parser);
    const TileArgument tileArgument = takeTileSpacing(arguments, options.all());
    if (!parser.parse(tileArgument.arguments))
        return refused(parser.errorText());
    if (parser.isSet(options.help))
        return requestWithMessage(CommandLineRequest::Action::ShowHelp, help);
    if (parser.isSet(options.version))
        return requestWithMessage(CommandLineRequest::Action::ShowVersion,
            QStringLiteral("%1 %2\n").arg(
                QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
    if (parser.isSet(options.textPlace) && !(parser.isSet(options.logo) && parser.isSet(options.text)))
        return refused(ImprintaCli::tr("--text-place needs --logo and --text."));
    if (parser.isSet(options.relativeTo) && !parser.isSet(options.markSize))
        return refused(ImprintaCli::tr("--relative-to needs --mark-size."));

    CommandLineRequest request;
    request.form = windowDefaults();
    if (parser.isSet(options.settings)) {
        const QString error = readSettingsFile(parser.value(options.settings), fontFamilies, request.form);
        if (!error.isEmpty())
            return refused(error);
    }
    ValueReader reader(parser);
    readWatermarkOptions(parser, options, fontFamilies, request.form, reader);
    readTileOptions(parser, options, tileArgument.spacing, request.form, reader.error);
    readOutputOptions(parser, options, request.form, reader);
    request.jobs = defaultJobs;
    reader.take(request.jobs, options.jobs, ImprintaCli::tr("a whole number from 1 to %1").arg(mostJobs),
        [](const QString& value) { return wholeNumber(value, 1, mostJobs); });
    if (!reader.error.isEmpty())
        return refused(reader.error);

    if (parser.isSet(options.destination))
        request.form.destinationFolder = parser.value(options.destination);
    request.imagePaths = parser.positionalArguments();
    // A settings file's folder is the window's whole source; images named one by one replace it.
    if (parser.isSet(options.source))
        request.sourceFolder = parser.value(options.source);
    else if (request.imagePaths.isEmpty())
        request.sourceFolder = request.form.sourceFolder;
    if (parser.isSet(options.recursive))
        request.form.includesSubfolders = true;
    if (parser.isSet(options.recursive) && request.sourceFolder.isEmpty())
        return refused(ImprintaCli::tr("--recursive needs --source."));
    request.isQuiet = parser.isSet(options.quiet);
    request.keepsMetadata = !parser.isSet(options.noMetadata);
    request.action = CommandLineRequest::Action::Run;
    return request;
}

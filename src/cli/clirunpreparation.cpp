#include "clirunpreparation.h"
#include "clitexts.h"
#include "commandlineoptions.h"
#include "folderlisting.h"
#include "logoimage.h"
#include "phototext.h"
#include "runplan.h"
#include "runpreparation.h"
#include "textvariables.h"
#include "translations.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>

#include <sys/stat.h>

namespace {

// The output name is worked out from name alone, so two inputs with different paths can still meet
// in one output.
struct Input {
    QString path;
    QString name;
    bool isRepresentable;
};

// Looks the text up in the translation context "Imprinta", not in that of ImprintaCli; a text with
// no entry there comes back as written here.
QString windowText(const char* text) { return QCoreApplication::translate("Imprinta", text); }

// A folder is readable when it can be listed.
bool isReadableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // Reading the folder gives the names in it; reaching the files behind those names takes the
    // execute permission as well.
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// The same path however it is spelt ("in/a.jpg", "in//a.jpg", "./in/a.jpg"). Links are not
// followed: a link under another name is a photo of its own, as in the window's listing.
QString pathIdentity(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// Unlike pathIdentity, this follows links, so a folder and a link to it count as one. The
// canonical path is empty for a folder that does not exist, hence the fallback to the cleaned
// absolute path.
QString folderIdentity(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

// Through a link, as a photo is opened; a name that is not there is left to the run to name.
bool isIrregularFile(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

// The folder's images, then the images named that are regular files; a path named again is taken
// once.
QList<Input> listInputs(const QList<ListedFile>& folderFiles, const CommandLineRequest& request)
{
    QList<Input> inputs;
    QSet<QString> seen;
    const auto add = [&](const Input& input) {
        // A name that is not UTF-8 cannot be spelt as a path, so no other input can be its path.
        if (input.isRepresentable) {
            const QString identity = pathIdentity(input.path);
            if (seen.contains(identity))
                return;
            seen.insert(identity);
        }
        inputs.append(input);
    };
    for (const ListedFile& file : folderFiles)
        add({ pathInFolder(request.sourceFolder, file.name), file.name, file.isRepresentable });
    for (const QString& path : request.imagePaths) {
        if (!isIrregularFile(path))
            add({ path, QFileInfo(path).fileName(), true });
    }
    return inputs;
}

// Results already in a destination within the source are not stamped again, and its folders are
// none of the run's.
FolderListing outsideDestination(
    const FolderListing& listing, const CommandLineRequest& request, qsizetype& imagesInDestination)
{
    const QString prefix = destinationPrefixWithin(request.sourceFolder, request.form.destinationFolder);
    if (prefix.isEmpty())
        return listing;
    FolderListing outside;
    outside.imagesInSubfolders = listing.imagesInSubfolders;
    for (const ListedFile& file : listing.files) {
        if (!isWithinFolderOfPrefix(file.name, prefix))
            outside.files.append(file);
        else
            ++imagesInDestination;
    }
    for (const QString& folder : listing.unreadableFolders) {
        if (!isWithinFolderOfPrefix(folder, prefix))
            outside.unreadableFolders.append(folder);
    }
    return outside;
}

QStringList shownFolders(const QStringList& relativeFolders, const QString& sourceFolder)
{
    QStringList folders;
    for (const QString& folder : relativeFolders)
        folders.append(pathInFolder(sourceFolder, folder));
    return folders;
}

// In one folder the later of two inputs of one output name wins, as in the window (the run names
// the earlier as not written); from two folders that would be chance, so it is refused.
QString outputClash(const QList<Input>& inputs, const QString& extension)
{
    // Comparing with the first input of an output name is enough, as those let through share its
    // folder. If x/a.png, x/a.tif and y/a.png had one output name, the second would pass and the
    // third be refused, naming x/a.png as the other.
    QHash<QString, int> firstOfOutput;
    for (int index = 0; index < inputs.size(); ++index) {
        const QString output = outputFileName(inputs.at(index).name, extension);
        const auto first = firstOfOutput.constFind(output);
        if (first == firstOfOutput.constEnd()) {
            firstOfOutput.insert(output, index);
            continue;
        }
        const Input& earlier = inputs.at(*first);
        if (folderIdentity(earlier.path) != folderIdentity(inputs.at(index).path))
            return ImprintaCli::tr("'%1' and '%2' would both be written as '%3'.")
                .arg(earlier.path, inputs.at(index).path, output);
    }
    return QString();
}

// A negative width or height means not given. Width 800 with height -1 passes when the aspect is
// kept and is refused when it is not.
QString missingResizeSize(const FormSettings& form)
{
    if (!form.resizes)
        return QString();
    if (form.keepsAspect && form.width < 0 && form.height < 0)
        return ImprintaCli::tr("Keeping the aspect ratio needs --width or --height.");
    if (!form.keepsAspect && (form.width < 0 || form.height < 0))
        return ImprintaCli::tr("A resize needs both --width and --height, or --keep-aspect.");
    return QString();
}

QFont baseFont(const QString& family)
{
    QFont font;
    // Set as a list of one, so that a family name holding a comma stays one name.
    font.setFamilies({ family });
    return font;
}

Watermark watermarkOf(const FormSettings& form, const LogoImage& logo)
{
    Watermark watermark;
    watermark.anchor = form.anchor;
    watermark.opacityPercent = form.opacityPercent;
    watermark.usesText = form.usesText;
    watermark.size = { form.markSize, form.markSizePercent };
    watermark.marginPercent = form.marginPercent;
    // Only the chosen kind is filled in: a logo leaves font, colour and text at their defaults,
    // and a text ignores the logo passed in.
    if (!form.usesText) {
        watermark.logo = logo.image;
        watermark.logoSvg = logo.svg;
        return watermark;
    }
    TextStyle style;
    style.baseFont = baseFont(form.fontFamily);
    style.bold = form.bold;
    style.italic = form.italic;
    style.underline = form.underline;
    style.pointSize = form.fontSize;
    watermark.font = textWatermarkFont(style);
    watermark.color = form.textColor;
    watermark.text = form.text;
    return watermark;
}

// All but the watermark, which needs the logo read.
RunSettings runSettingsOf(const FormSettings& form, const QList<Input>& inputs)
{
    RunSettings settings;
    settings.destinationFolder = form.destinationFolder;
    // Names and paths are appended in step, so an index means the same input in both lists and in
    // unrepresentableFiles. Skipping an input in one of them would shift the rest.
    for (int index = 0; index < inputs.size(); ++index) {
        settings.fileNames.append(inputs.at(index).name);
        settings.sourcePaths.append(inputs.at(index).path);
        if (!inputs.at(index).isRepresentable)
            settings.unrepresentableFiles.insert(index);
    }
    settings.extension = form.outputExtension;
    settings.quality = form.outputQuality;
    settings.resize = { form.resizes, form.keepsAspect, form.width, form.height };
    return settings;
}

CliPreparedRun refused(const QString& refusal)
{
    CliPreparedRun run;
    run.refusal = refusal;
    return run;
}

// Gives the first failure found, or an empty string when all is well, as the other checks here do.
QString checkFolders(const CommandLineRequest& request)
{
    if (request.form.destinationFolder.isEmpty())
        return ImprintaCli::tr("No destination folder: give --destination FOLDER.");
    if (request.sourceFolder.isEmpty() && request.imagePaths.isEmpty())
        return ImprintaCli::tr("No images: give --source FOLDER or IMAGE files.");
    if (!request.sourceFolder.isEmpty() && !isReadableFolder(request.sourceFolder))
        return ImprintaCli::tr("The source folder '%1' cannot be read.").arg(request.sourceFolder);
    const QFileInfo destination(request.form.destinationFolder);
    // A destination that does not exist yet passes; only something there that is not a folder is
    // refused.
    if (destination.exists() && !destination.isDir())
        return ImprintaCli::tr("The destination '%1' is not a folder.").arg(request.form.destinationFolder);
    return QString();
}

QString missingWatermark(const FormSettings& form)
{
    if (!form.usesText && form.logoFile.isEmpty())
        return ImprintaCli::tr("No watermark: give --logo FILE or --text TEXT.");
    return QString();
}

// A text is checked before the folder is listed, as a mistake in it is the likeliest.
QString textRefusal(const FormSettings& form)
{
    QString refusal;
    if (form.usesText)
        TextTemplate::parse(form.text, translationLocale(), &refusal);
    return refusal;
}

} // namespace

CliPreparedRun prepareCliRun(const CommandLineRequest& request)
{
    const FormSettings& form = request.form;
    QString refusal = checkFolders(request);
    if (refusal.isEmpty())
        refusal = missingResizeSize(form);
    if (refusal.isEmpty())
        refusal = missingWatermark(form);
    if (refusal.isEmpty())
        refusal = textRefusal(form);
    if (!refusal.isEmpty())
        return refused(refusal);

    qsizetype imagesInDestination = 0;
    const FolderListing listing = request.sourceFolder.isEmpty()
        ? FolderListing()
        : outsideDestination(listImages({ request.sourceFolder, form.includesSubfolders }, imageNamePatterns),
            request, imagesInDestination);
    const QList<ListedFile>& folderFiles = listing.files;
    const QList<Input> inputs = listInputs(folderFiles, request);
    CliPreparedRun run;
    run.settings = runSettingsOf(form, inputs);
    run.settings.keepsMetadata = request.keepsMetadata;
    const RunPreparation preparation
        = runPreparationOf(run.settings, form.usesText ? QString() : form.logoFile);
    const PreparedRun prepared = prepareRun(preparation);
    if (prepared.isLogoUnreadable)
        return refused(windowText("The watermark image '%1' could not be read.").arg(form.logoFile));
    if (prepared.replacesSources)
        return refused(windowText("The output files would replace the source images. "
                                  "Choose another destination folder or output format."));
    refusal = outputClash(inputs, form.outputExtension);
    if (!refusal.isEmpty())
        return refused(refusal);
    run.settings.watermark = watermarkOf(form, { prepared.logo, prepared.logoSvg });
    takeRunText(run.settings, form.text, translationLocale());
    run.shownInputs = preparation.inputPaths;
    run.shownOutputs = preparation.outputPaths;
    run.unreadableFolders = shownFolders(listing.unreadableFolders, request.sourceFolder);
    run.isSourceFolderEmpty = !request.sourceFolder.isEmpty() && folderFiles.isEmpty();
    std::copy_if(request.imagePaths.cbegin(), request.imagePaths.cend(), std::back_inserter(run.irregularFiles),
        isIrregularFile);
    run.imagesInSubfolders = listing.imagesInSubfolders;
    run.imagesInDestination = imagesInDestination;
    return run;
}

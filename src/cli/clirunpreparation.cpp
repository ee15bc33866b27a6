#include "clirunpreparation.h"
#include "clitexts.h"
#include "commandlineoptions.h"
#include "folderlisting.h"
#include "imagefiles.h"
#include "logoimage.h"
#include "runplan.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {

struct Input {
    QString path;
    QString name;
    bool isRepresentable;
};

QString windowText(const char* text) { return QCoreApplication::translate("Imprinta", text); }

// A folder is readable when it can be listed.
bool isReadableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

// The same file however it is named: through links, or another spelling of its folder.
QString fileIdentity(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString folderIdentity(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QString canonical = QDir(folder).canonicalPath();
    return canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
}

QList<Input> listInputs(const CommandLineRequest& request)
{
    QList<Input> inputs;
    QSet<QString> seen;
    const auto add = [&](const Input& input) {
        // A name that is not UTF-8 cannot be opened, so it cannot be the same as another file.
        if (input.isRepresentable) {
            const QString identity = fileIdentity(input.path);
            if (seen.contains(identity))
                return;
            seen.insert(identity);
        }
        inputs.append(input);
    };
    if (!request.sourceFolder.isEmpty()) {
        for (const ListedFile& file : listImageFiles(request.sourceFolder, imageNamePatterns))
            add({ pathInFolder(request.sourceFolder, file.name), file.name, file.isRepresentable });
    }
    for (const QString& path : request.imagePaths)
        add({ path, QFileInfo(path).fileName(), true });
    return inputs;
}

// In one folder the later of two inputs of one output name wins, as in the window; from two
// folders that would be chance, so it is refused.
QString outputClash(const QList<Input>& inputs, const QString& extension)
{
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

// The window's font box starts at a bold font and keeps that weight through a change of family,
// so the window's text is bold whatever its Bold button says; the same font here writes the same
// files.
QFont windowBaseFont(const QString& family)
{
    QFont font;
    font.setFamilies({ family });
    font.setBold(true);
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
    if (!form.usesText) {
        watermark.logo = logo.image;
        watermark.logoSvg = logo.svg;
        return watermark;
    }
    TextStyle style;
    style.baseFont = windowBaseFont(form.fontFamily);
    style.bold = form.bold;
    style.italic = form.italic;
    style.underline = form.underline;
    style.pointSize = form.fontSize;
    watermark.font = textWatermarkFont(style);
    watermark.color = form.textColor;
    watermark.text = form.text;
    return watermark;
}

RunSettings runSettingsOf(const FormSettings& form, const QList<Input>& inputs, const LogoImage& logo)
{
    RunSettings settings;
    settings.destinationFolder = form.destinationFolder;
    for (int index = 0; index < inputs.size(); ++index) {
        settings.fileNames.append(inputs.at(index).name);
        settings.sourcePaths.append(inputs.at(index).path);
        if (!inputs.at(index).isRepresentable)
            settings.unrepresentableFiles.insert(index);
    }
    settings.extension = form.outputExtension;
    settings.quality = form.outputQuality;
    settings.watermark = watermarkOf(form, logo);
    settings.resize = { form.resizes, form.keepsAspect, form.width, form.height };
    return settings;
}

CliPreparedRun refused(const QString& refusal)
{
    CliPreparedRun run;
    run.refusal = refusal;
    return run;
}

QString checkFolders(const CommandLineRequest& request)
{
    if (request.form.destinationFolder.isEmpty())
        return ImprintaCli::tr("No destination folder: give --destination FOLDER.");
    if (request.sourceFolder.isEmpty() && request.imagePaths.isEmpty())
        return ImprintaCli::tr("No images: give --source FOLDER or IMAGE files.");
    if (!request.sourceFolder.isEmpty() && !isReadableFolder(request.sourceFolder))
        return ImprintaCli::tr("The source folder '%1' cannot be read.").arg(request.sourceFolder);
    const QFileInfo destination(request.form.destinationFolder);
    if (destination.exists() && !destination.isDir())
        return ImprintaCli::tr("The destination '%1' is not a folder.").arg(request.form.destinationFolder);
    return QString();
}

QString readLogo(const FormSettings& form, LogoImage& logo)
{
    if (form.usesText)
        return QString();
    if (form.logoFile.isEmpty())
        return ImprintaCli::tr("No watermark: give --logo FILE or --text TEXT.");
    logo = readLogoImage(form.logoFile);
    if (logo.image.isNull())
        return windowText("The watermark image '%1' could not be read.").arg(form.logoFile);
    return QString();
}

} // namespace

CliPreparedRun prepareCliRun(const CommandLineRequest& request)
{
    const FormSettings& form = request.form;
    QString refusal = checkFolders(request);
    if (refusal.isEmpty())
        refusal = missingResizeSize(form);
    LogoImage logo;
    if (refusal.isEmpty())
        refusal = readLogo(form, logo);
    if (!refusal.isEmpty())
        return refused(refusal);

    const QList<Input> inputs = listInputs(request);
    refusal = outputClash(inputs, form.outputExtension);
    if (!refusal.isEmpty())
        return refused(refusal);
    CliPreparedRun run;
    run.settings = runSettingsOf(form, inputs, logo);
    run.settings.keepsMetadata = request.keepsMetadata;
    for (int index = 0; index < inputs.size(); ++index) {
        run.shownInputs.append(inputs.at(index).path);
        run.shownOutputs.append(pathInFolder(
            form.destinationFolder, outputFileName(inputs.at(index).name, form.outputExtension)));
    }
    if (replacesAnyInput(run.settings.sourcePaths, run.shownOutputs))
        return refused(windowText("The output files would replace the source images. "
                                  "Choose another destination folder or output format."));
    return run;
}

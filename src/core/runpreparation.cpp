#include "runpreparation.h"
#include "logoimage.h"
#include "runplan.h"

PreparedRun prepareRun(const RunPreparation& preparation)
{
    PreparedRun prepared;
    if (!preparation.logoPath.isEmpty()) {
        LogoImage logo = readLogoImage(preparation.logoPath);
        prepared.logo = logo.image;
        prepared.logoSvg = logo.svg;
        prepared.isLogoUnreadable = prepared.logo.isNull();
        if (prepared.isLogoUnreadable)
            return prepared;
    }
    QStringList inputs;
    QStringList outputs;
    inputs.reserve(preparation.fileNames.size());
    outputs.reserve(preparation.fileNames.size());
    for (const QString& name : preparation.fileNames) {
        inputs.append(pathInFolder(preparation.sourceFolder, name));
        outputs.append(
            pathInFolder(preparation.destinationFolder, outputFileName(name, preparation.extension)));
    }
    prepared.replacesSources = replacesAnyInput(inputs, outputs);
    return prepared;
}

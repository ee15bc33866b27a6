// A run's paths listed, its logo read and its results checked against its sources.
#include "runpreparation.h"
#include "logoimage.h"
#include "runplan.h"
#include "runsettings.h"

RunPreparation runPreparationOf(const RunSettings& run, const QString& logoPath)
{
    RunPreparation preparation;
    preparation.logoPath = logoPath;
    preparation.inputPaths.reserve(run.fileNames.size());
    preparation.outputPaths.reserve(run.fileNames.size());
    for (int index = 0; index < run.fileNames.size(); ++index) {
        preparation.inputPaths.append(run.inputPath(index));
        preparation.outputPaths.append(
            pathInFolder(run.destinationFolder, outputFileName(run.fileNames.at(index), run.extension)));
    }
    return preparation;
}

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
    prepared.replacesSources = replacesAnyInput(preparation.inputPaths, preparation.outputPaths);
    return prepared;
}

// Output names from source names, paths in folders, and the check for results that are sources.
#include "runplan.h"
#include "systemerror.h"

#include <QFile>
#include <QSet>

#include <sys/stat.h>

#include <cerrno>

namespace {

using FileIdentity = QPair<quint64, quint64>;

// Device and inode name a file whatever path leads to it: links, another spelling of the folder,
// or a case-insensitive file system.
bool identityOf(const QString& path, FileIdentity& identity)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    identity = FileIdentity(quint64(status.st_dev), quint64(status.st_ino));
    return true;
}

// The reason a folder on an output's way cannot be had, as the system words it; empty when it is a
// real folder, made now or before.
QString problemOfOutputFolder(const QString& path)
{
    const QByteArray pathBytes = QFile::encodeName(path);
    if (::mkdir(pathBytes.constData(), 0777) != 0 && errno != EEXIST)
        return systemErrorText(errno);
    struct stat status;
    if (::lstat(pathBytes.constData(), &status) != 0)
        return systemErrorText(errno);
    // A link is not entered, so it is no folder of the destination's.
    return S_ISDIR(status.st_mode) ? QString() : systemErrorText(ENOTDIR);
}

} // namespace

QString baseName(const QString& fileName) { return fileName.section(QLatin1Char('.'), 0, -2); }

QString outputFileName(const QString& fileName, const QString& extension)
{
    return baseName(fileName) + extension;
}

QString pathInFolder(const QString& folder, const QString& fileName)
{
    return folder + QLatin1Char('/') + fileName;
}

bool makeOutputFolders(const QString& destinationFolder, const QString& outputName, QString* problem)
{
    QStringList folders = outputName.split(QLatin1Char('/'));
    folders.removeLast();
    QString path = destinationFolder;
    for (const QString& folder : folders) {
        if (folder.isEmpty() || folder == QLatin1String(".") || folder == QLatin1String(".."))
            return false;
        path = pathInFolder(path, folder);
        const QString folderProblem = problemOfOutputFolder(path);
        if (!folderProblem.isEmpty()) {
            if (problem)
                *problem = folderProblem;
            return false;
        }
    }
    return true;
}

bool replacesAnyInput(const QStringList& inputPaths, const QStringList& outputPaths)
{
    // Outputs that do not exist yet replace nothing, so the inputs are looked at only when some do.
    QSet<FileIdentity> outputs;
    FileIdentity identity;
    for (const QString& path : outputPaths) {
        if (identityOf(path, identity))
            outputs.insert(identity);
    }
    if (outputs.isEmpty())
        return false;
    for (const QString& path : inputPaths) {
        if (identityOf(path, identity) && outputs.contains(identity))
            return true;
    }
    return false;
}

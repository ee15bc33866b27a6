#include "sourcechoice.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSet>
#include <QUrl>

SourceChoice sourceChoiceOf(const QStringList& paths)
{
    SourceChoice choice;
    QStringList folders;
    QSet<QString> seenPhotos;
    for (const QString& path : paths) {
        const QFileInfo file(path);
        const QString absolutePath = QDir::cleanPath(file.absoluteFilePath());
        if (path.isEmpty() || !file.exists()) {
            choice.missingPaths.append(path);
        } else if (file.isDir()) {
            folders.append(absolutePath);
        } else if (!seenPhotos.contains(absolutePath)) {
            seenPhotos.insert(absolutePath);
            choice.photos.append(absolutePath);
        }
    }
    if (folders.size() == 1 && choice.photos.isEmpty()) {
        choice.kind = SourceChoice::Kind::Folder;
        choice.folder = folders.first();
    } else if (folders.isEmpty() && !choice.photos.isEmpty()) {
        choice.kind = SourceChoice::Kind::Photos;
    } else if (!folders.isEmpty()) {
        choice.kind = SourceChoice::Kind::Mixed;
        choice.photos.clear();
    }
    return choice;
}

QStringList localPathsOf(const QMimeData& mimeData)
{
    QStringList paths;
    for (const QUrl& url : mimeData.urls()) {
        if (!url.isLocalFile())
            return {};
        paths.append(url.toLocalFile());
    }
    return paths;
}

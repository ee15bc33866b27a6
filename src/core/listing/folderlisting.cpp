// A folder's image files listed as QDir lists them, and those whose names are not UTF-8 besides.
#include "folderlisting.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QStringList imageNamePatterns = {
    QStringLiteral("*.bmp"),
    QStringLiteral("*.gif"),
    QStringLiteral("*.jpg"),
    QStringLiteral("*.jpeg"),
    QStringLiteral("*.png"),
    QStringLiteral("*.pbm"),
    QStringLiteral("*.pgm"),
    QStringLiteral("*.ppm"),
    QStringLiteral("*.tiff"),
    QStringLiteral("*.xbm"),
    QStringLiteral("*.xpm"),
    QStringLiteral("*.heic"),
    QStringLiteral("*.heif"),
    QStringLiteral("*.avif"),
    QStringLiteral("*.webp"),
};

namespace {

// The name as QDir decodes it, a leading byte order mark kept: QFile::decodeName and
// QString::fromUtf8 drop it, so a valid name starting with one would count as undecodable.
// Stateless, so that bytes cut short at the end show as U+FFFD rather than vanish.
QString shownName(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
        QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
    return decoder(bytes);
}

bool isRepresentable(const QByteArray& bytes) { return QFile::encodeName(shownName(bytes)) == bytes; }

// What QDir::Files keeps without QDir::System: regular files and links to them.
bool isRegularFile(const QByteArray& path)
{
    struct stat status;
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

// The patterns as QDir applies them, made once per listing: QDir::match would remake them per name.
QList<QRegularExpression> namePatternExpressions(const QStringList& namePatterns)
{
    QList<QRegularExpression> expressions;
    for (const QString& pattern : namePatterns)
        expressions.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
            QRegularExpression::CaseInsensitiveOption));
    return expressions;
}

bool matchesAny(const QList<QRegularExpression>& expressions, const QString& name)
{
    return std::any_of(expressions.cbegin(), expressions.cend(),
        [&](const QRegularExpression& expression) { return expression.match(name).hasMatch(); });
}

// Without a "/" after it, which would make a folder of the longest path the system takes too long to
// open; an empty path opens the working folder.
DIR* openFolder(const QString& folder)
{
    return ::opendir(folder.isEmpty() ? "." : QFile::encodeName(folder).constData());
}

// The names QDir leaves out because their bytes do not decode, filtered as QDir filters the others.
QList<ListedFile> undecodableImageFiles(const QString& folder, const QStringList& namePatterns)
{
    const QList<QRegularExpression> patternExpressions = namePatternExpressions(namePatterns);
    const QByteArray folderBytes = QFile::encodeName(folder) + '/';
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(openFolder(folder), ::closedir);
    QList<ListedFile> files;
    if (!directory)
        return files;
    while (const dirent* entry = ::readdir(directory.get())) {
        const QByteArray bytes(entry->d_name);
        if (bytes.startsWith('.') || isRepresentable(bytes))
            continue;
        const QString name = shownName(bytes);
        if (matchesAny(patternExpressions, name) && isRegularFile(folderBytes + bytes))
            files.append(ListedFile { name, false });
    }
    return files;
}

// The order of QDir::Name | QDir::IgnoreCase: names lowered, then compared code unit by code unit.
// This is not QString::compare with Qt::CaseInsensitive, which folds case ("ſ" as "s", "µ" as "μ").
QString sortKey(const QString& name) { return name.toLower(); }

// A folder inside the listed one, joined as the system takes it: an empty folder is the working one.
QString folderPath(const QString& root, const QString& relativeFolder)
{
    if (relativeFolder.isEmpty())
        return root;
    return root.isEmpty() ? relativeFolder : root + QLatin1Char('/') + relativeFolder;
}

// With the rights the listing itself reads with: access() would ask with root's full ones.
bool isEnterable(const QByteArray& path)
{
    return ::faccessat(AT_FDCWD, path.constData(), R_OK | X_OK, AT_EACCESS) == 0;
}

// As lstat tells it, from the entry's own type where the file system gives one: a call per name
// would be most of the listing's time in a folder of many photos.
bool isFolderNotLink(const dirent& entry, const QByteArray& path)
{
    if (entry.d_type != DT_UNKNOWN)
        return entry.d_type == DT_DIR;
    struct stat status;
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

struct SubfolderNames {
    QStringList enterable;
    QStringList unreachable;
};

// The folder's own sub-folders, hidden ones and links to folders left out, each list in the order
// of the listing. A folder whose name is not UTF-8 cannot be spelt as a path, and one whose path is
// longer than the system takes cannot be opened by it, so both are unreachable.
SubfolderNames subfolderNamesOf(const QString& folder)
{
    const QByteArray folderBytes = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder) + '/';
    SubfolderNames names;
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(openFolder(folder), ::closedir);
    if (!directory)
        return names;
    while (const dirent* entry = ::readdir(directory.get())) {
        const QByteArray bytes(entry->d_name);
        if (bytes.startsWith('.') || !isFolderNotLink(*entry, folderBytes + bytes))
            continue;
        const bool isReachable = isRepresentable(bytes) && isEnterable(folderBytes + bytes);
        (isReachable ? names.enterable : names.unreachable).append(shownName(bytes));
    }
    const auto byName = [](const QString& left, const QString& right) { return sortKey(left) < sortKey(right); };
    std::stable_sort(names.enterable.begin(), names.enterable.end(), byName);
    std::stable_sort(names.unreachable.begin(), names.unreachable.end(), byName);
    return names;
}

void listTree(const QString& root, const QString& relativeFolder, const QStringList& namePatterns,
    FolderListing& listing)
{
    const QString folder = folderPath(root, relativeFolder);
    const QString prefix = relativeFolder.isEmpty() ? QString() : relativeFolder + QLatin1Char('/');
    for (ListedFile file : listImageFiles(folder, namePatterns)) {
        file.name.prepend(prefix);
        listing.files.append(file);
    }
    const SubfolderNames subfolders = subfolderNamesOf(folder);
    for (const QString& name : subfolders.unreachable)
        listing.unreadableFolders.append(prefix + name);
    for (const QString& name : subfolders.enterable)
        listTree(root, prefix + name, namePatterns, listing);
}

} // namespace

QList<ListedFile> listImageFiles(const QString& folder, const QStringList& namePatterns)
{
    QDir directory(folder);
    directory.setFilter(QDir::Files);
    directory.setNameFilters(namePatterns);
    const QStringList decodableNames = directory.entryList();
    const QList<ListedFile> undecodableFiles = undecodableImageFiles(directory.path(), namePatterns);

    QList<std::pair<QString, ListedFile>> keyedFiles;
    keyedFiles.reserve(decodableNames.size() + undecodableFiles.size());
    for (const QString& name : decodableNames)
        keyedFiles.append({ sortKey(name), ListedFile { name, true } });
    for (const ListedFile& file : undecodableFiles)
        keyedFiles.append({ sortKey(file.name), file });
    // QDir's list is in this order already; stable, so the names it holds equal keep their places.
    std::stable_sort(keyedFiles.begin(), keyedFiles.end(),
        [](const auto& left, const auto& right) { return left.first < right.first; });

    QList<ListedFile> files;
    files.reserve(keyedFiles.size());
    for (const auto& keyedFile : keyedFiles)
        files.append(keyedFile.second);
    return files;
}

FolderListing listImages(const ListingRequest& request, const QStringList& namePatterns)
{
    FolderListing listing;
    if (request.includesSubfolders) {
        listTree(request.folder, QString(), namePatterns, listing);
        return listing;
    }
    listing.files = listImageFiles(request.folder, namePatterns);
    // So that a run over nothing can say where the images are.
    if (listing.files.isEmpty()) {
        FolderListing tree;
        listTree(request.folder, QString(), namePatterns, tree);
        listing.imagesInSubfolders = tree.files.size();
    }
    return listing;
}

QString destinationPrefixWithin(const QString& sourceFolder, const QString& destinationFolder)
{
    const QString source = QFileInfo(sourceFolder).canonicalFilePath();
    const QString destination = QFileInfo(destinationFolder).canonicalFilePath();
    if (source.isEmpty() || destination.isEmpty())
        return QString();
    const QString relative = QDir(source).relativeFilePath(destination);
    if (relative == QLatin1String(".") || relative == QLatin1String("..")
        || relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return QString();
    return relative + QLatin1Char('/');
}

bool isWithinFolderOfPrefix(const QString& listedName, const QString& folderPrefix)
{
    return !folderPrefix.isEmpty()
        && (listedName.startsWith(folderPrefix) || listedName + QLatin1Char('/') == folderPrefix);
}

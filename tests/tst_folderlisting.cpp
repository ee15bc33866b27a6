#include "fixtures.h"
#include "folderlisting.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Qt cannot make a name that is not UTF-8, so entries are made from raw bytes: "name/" makes a
// folder, "name|" a named pipe, "name -> target" a symbolic link, anything else a small file.
bool makeEntry(const QByteArray& folder, const QByteArray& entry)
{
    // For "copy.png -> target.png" the arrow is at 8, so the link is named by the first 8 bytes
    // and its target starts at 12, past the 4 bytes of " -> ". The target gets the folder's path
    // in front and need not exist, which is how a dangling link is made.
    const qsizetype arrow = entry.indexOf(" -> ");
    // The last character is tested before the arrow, so an entry that has both an arrow and a
    // final "/" or "|" would not become a link.
    if (entry.endsWith('/'))
        return ::mkdir((folder + entry.chopped(1)).constData(), 0755) == 0;
    if (entry.endsWith('|'))
        return ::mkfifo((folder + entry.chopped(1)).constData(), 0644) == 0;
    if (arrow >= 0)
        return ::symlink(
                   (folder + entry.mid(arrow + 4)).constData(), (folder + entry.left(arrow)).constData())
            == 0;
    // O_EXCL makes a name that already exists fail, so two entries that the file system takes for
    // one cannot quietly become a single file.
    const int file = ::open((folder + entry).constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (file < 0)
        return false;
    const bool isWritten = ::write(file, "fixture", 7) == 7;
    // close stands first in the condition so that the descriptor is released even when the write
    // fell short.
    return ::close(file) == 0 && isWritten;
}

// Empties a folder by its raw names, since QDir, and so QTemporaryDir, cannot see undecodable ones.
void removeContents(const QByteArray& folder)
{
    DIR* directory = ::opendir(folder.constData());
    if (!directory)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        // Following ".." would climb out of the folder and delete what lies beside it.
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat status;
        // lstat looks at the link itself, so a link to a folder is unlinked and the folder it
        // leads to is not entered through it.
        if (::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
            // rmdir refuses a folder that still holds anything, so the contents go first.
            removeContents(path);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
    ::closedir(directory);
}

// A temporary folder that can hold names Qt cannot decode and still be removed.
class ScratchFolder {
public:
    ScratchFolder() = default;
    // A destructor's body runs before its members are destroyed, so QTemporaryDir finds the folder
    // already empty when its turn comes to remove it.
    ~ScratchFolder() { removeContents(QFile::encodeName(folder.path())); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return folder.isValid(); }
    QString path() const { return folder.path(); }

private:
    QTemporaryDir folder;
};

bool populate(const QString& folder, const QByteArrayList& entries)
{
    // makeEntry joins folder and name without a separator, so the slash is added here. The names
    // stay bytes throughout; a detour through QString would replace the undecodable ones.
    const QByteArray folderBytes = QFile::encodeName(folder) + '/';
    // Stops at the first entry that cannot be made, and the false result fails the test before
    // anything is listed.
    return std::all_of(entries.cbegin(), entries.cend(),
        [&](const QByteArray& entry) { return makeEntry(folderBytes, entry); });
}

// One line per file, undecodable names marked, so that a failure shows what differs.
QStringList described(const QList<ListedFile>& files)
{
    // The mark separates a name that really contains U+FFFD, which is valid, from one that merely
    // shows it in place of a bad byte.
    QStringList lines;
    for (const ListedFile& file : files)
        lines.append(file.isRepresentable ? file.name : file.name + QStringLiteral(" (undecodable)"));
    return lines;
}

// Leaves the names QDir can list too, so that a folder with undecodable names can still be
// compared with it.
QStringList representableNames(const QList<ListedFile>& files)
{
    QStringList names;
    for (const ListedFile& file : files) {
        if (file.isRepresentable)
            names.append(file.name);
    }
    return names;
}

// How the window lists a folder with Qt alone.
QStringList qdirListing(const QString& folder)
{
    // QDir's defaults matter here: it sorts by name without regard to case and matches name
    // patterns the same way. Without the Hidden and System filters it leaves out dot files, pipes
    // and dangling links, while links to files stay.
    QDir directory(folder);
    directory.setFilter(QDir::Files);
    directory.setNameFilters(imageNamePatterns);
    return directory.entryList();
}

} // namespace

class TestFolderListing : public QObject {
    Q_OBJECT

private slots:
    void decodableNamesListAsQDir_data();
    void decodableNamesListAsQDir();
    void undecodableNamesListed_data();
    void undecodableNamesListed();
    void undecodableNameSortsAsQDirSortsItsShownName_data();
    void undecodableNameSortsAsQDirSortsItsShownName();
    void folderPaths_data();
    void folderPaths();
    void subfoldersListed_data();
    void subfoldersListed();
    void unreadableSubfoldersNamed();
    void subfolderTooLongToOpenIsNamed();
    void destinationWithinSource_data();
    void destinationWithinSource();
};

void TestFolderListing::decodableNamesListAsQDir_data()
{
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("mixed folder") << QByteArrayList { "b.png", "A.JPG", "c.txt", "d.Jpeg", "notes.tif",
        ".e.png", "f.gif/" } << QStringList { "A.JPG", "b.png", "d.Jpeg" };
    // What a link leads to decides: copy.png reaches a file and is listed, while the links to a
    // folder and to nothing are left out.
    QTest::newRow("links") << QByteArrayList { "target.png", "copy.png -> target.png", "album.png/",
        "album-link.png -> album.png", "dangling.png -> missing.png", "pipe.png|" }
                           << QStringList { "copy.png", "target.png" };
    // Entries are made in the reverse of the expected order, so a listing that kept the order of
    // creation would fail.
    QTest::newRow("every pattern") << QByteArrayList { "o.webp", "n.avif", "m.heif", "l.heic", "k.xpm",
        "j.xbm", "i.tiff", "h.ppm", "g.pgm", "f.pbm", "e.png", "d.jpeg", "c.jpg", "b.gif", "a.bmp" }
                                   << QStringList { "a.bmp", "b.gif", "c.jpg", "d.jpeg", "e.png", "f.pbm",
                                          "g.pgm", "h.ppm", "i.tiff", "j.xbm", "k.xpm", "l.heic", "m.heif",
                                          "n.avif", "o.webp" };
    // The last three names are near misses: a suffix must match in full and end the name.
    QTest::newRow("phone and web formats in any case")
        << QByteArrayList { "d.WEBP", "c.Avif", "b.HEIF", "a.HEIC", "e.hif", "f.avifs", "g.heic.txt" }
        << QStringList { "a.HEIC", "b.HEIF", "c.Avif", "d.WEBP" };
    // Lowered, then compared code unit by code unit: case folding would put "ſ" with "s" and "µ"
    // after "¶", and comparing code points would put the emoji after U+FFFF.
    QTest::newRow("order beyond ASCII")
        << QByteArrayList { "t.png", "ſb.png", "sa.png", "¶y.png", "µx.png", "Zz.png", "_u.png",
               "\xef\xbf\xbfnonchar.png", "😀.png", "\xef\xbf\xbdreplacement.png", "\xef\xbb\xbfmark.png" }
        << QStringList { "_u.png", "sa.png", "t.png", "Zz.png", "µx.png", "¶y.png", "ſb.png", "😀.png",
               QStringLiteral("\ufeffmark.png"), QStringLiteral("\ufffdreplacement.png"),
               QStringLiteral("\uffffnonchar.png") };
    QTest::newRow("no images") << QByteArrayList { "c.txt", "notes.tif", ".hidden.png", "pictures.jpg/" }
                               << QStringList {};
}

void TestFolderListing::decodableNamesListAsQDir()
{
    QFETCH(QByteArrayList, entries);
    QFETCH(QStringList, expected);
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(populate(folder.path(), entries));

    const QList<ListedFile> files = listImageFiles(folder.path(), imageNamePatterns);

    // Agreement with QDir alone would also hold if both lost the same names, so the fixed list is
    // checked as well. A decodable name wrongly marked fails both.
    QCOMPARE(described(files), qdirListing(folder.path()));
    QCOMPARE(described(files), expected);
}

void TestFolderListing::undecodableNamesListed_data()
{
    QTest::addColumn<QByteArrayList>("entries");
    QTest::addColumn<QStringList>("expected");

    // Neither 0xff nor 0xfe can occur in UTF-8, and each bad byte shows as its own U+FFFD.
    QTest::newRow("between two photos")
        << QByteArrayList { "c.png", "bad\xff\xfename.png", "a.png" }
        << QStringList { "a.png", QStringLiteral("bad\ufffd\ufffdname.png (undecodable)"), "c.png" };
    QTest::newRow("patterns without regard to case")
        << QByteArrayList { "B\xff.PNG", "c\xff.Jpeg", "d\xff.tiff" }
        << QStringList { QStringLiteral("B\ufffd.PNG (undecodable)"),
               QStringLiteral("c\ufffd.Jpeg (undecodable)"), QStringLiteral("d\ufffd.tiff (undecodable)") };
    // Bad bytes after the suffix count as part of the name, so "d.png" followed by 0xff does not
    // end in ".png".
    QTest::newRow("not an image name") << QByteArrayList { "a.png", "b\xff.txt", "c\xff.tif", "d.png\xff",
        "e.png\xe2\x82" } << QStringList { "a.png" };
    QTest::newRow("hidden") << QByteArrayList { "a.png", ".b\xff.png" } << QStringList { "a.png" };
    QTest::newRow("not a file") << QByteArrayList { "a.png", "b\xff.png/", "c\xff.png|" }
                                << QStringList { "a.png" };
    // Here the links' own names are undecodable, and their targets still decide whether they are
    // listed.
    QTest::newRow("links") << QByteArrayList { "a.png", "album/", "b\xff.png -> a.png", "c\xff.png -> album",
        "d\xff.png -> missing.png" }
                           << QStringList { "a.png", QStringLiteral("b\ufffd.png (undecodable)") };
    // The mark belongs to the entry's own name: b.png is decodable although its target is not.
    QTest::newRow("link to an undecodable file") << QByteArrayList { "a\xff.png",
        "b.png -> a\xff.png" } << QStringList { QStringLiteral("a\ufffd.png (undecodable)"), "b.png" };
    // Both files show as the same text but are separate entries, so neither may be dropped as a
    // duplicate.
    QTest::newRow("two that show the same")
        << QByteArrayList { "x\xff.png", "x\xfe.png", "w.png" }
        << QStringList { "w.png", QStringLiteral("x\ufffd.png (undecodable)"),
               QStringLiteral("x\ufffd.png (undecodable)") };
    // Each refused byte gives one U+FFFD: two for the overlong form, three for the surrogate, four
    // past the maximum. U+FFFD sorts after the letters, so names with more of them at the start
    // come later.
    QTest::newRow("sequences UTF-8 refuses")
        << QByteArrayList { "\xc0\xafoverlong.png", "\xed\xa0\x80surrogate.png",
               "\xf4\x90\x80\x80past-max.png", "\xe2\x82truncated.png" }
        << QStringList { QStringLiteral("\ufffd\ufffdoverlong.png (undecodable)"),
               QStringLiteral("\ufffd\ufffdtruncated.png (undecodable)"),
               QStringLiteral("\ufffd\ufffd\ufffdsurrogate.png (undecodable)"),
               QStringLiteral("\ufffd\ufffd\ufffd\ufffdpast-max.png (undecodable)") };
    // QFile::decodeName drops a leading byte order mark, so only QDir's own decoding tells that
    // this name is valid; it must be listed once.
    QTest::newRow("leading byte order mark")
        << QByteArrayList { "\xef\xbb\xbfmark.png" } << QStringList { QStringLiteral("\ufeffmark.png") };
}

void TestFolderListing::undecodableNamesListed()
{
    QFETCH(QByteArrayList, entries);
    QFETCH(QStringList, expected);
    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(populate(folder.path(), entries));

    QCOMPARE(described(listImageFiles(folder.path(), imageNamePatterns)), expected);
}

void TestFolderListing::undecodableNameSortsAsQDirSortsItsShownName_data()
{
    QTest::addColumn<QByteArrayList>("neighbours");
    QTest::addColumn<QByteArray>("undecodableName");

    // U+FFFD is greater than "a", so the name shown as b, U+FFFD, ".png" belongs after bad.png and
    // before c.png.
    QTest::newRow("among lower case")
        << QByteArrayList { "a.png", "bad.png", "c.png" } << QByteArray("b\xff.png");
    QTest::newRow("among upper case")
        << QByteArrayList { "A.png", "BAD.png", "C.png" } << QByteArray("b\xff.png");
    QTest::newRow("upper case itself")
        << QByteArrayList { "a.png", "b.png", "c.png" } << QByteArray("B\xff.png");
    // The third characters decide: "." in zz.png and Zz.png.png is below U+FFFD, so the
    // undecodable name comes last.
    QTest::newRow("before the suffix")
        << QByteArrayList { "z.png", "zz.png", "Zz.png.png" } << QByteArray("zz\xff.png");
    // Lowering leaves "ſ" at U+017F, past "t", so the order is sa.png, the undecodable name,
    // t.png, ſb.png.
    QTest::newRow("long s") << QByteArrayList { "sa.png", "ſb.png", "t.png" } << QByteArray("s\xff.png");
    QTest::newRow("micro sign") << QByteArrayList { "µx.png", "¶y.png", "μz.png" } << QByteArray("µ\xff.png");
    // Sorted by raw bytes, 0xff would come last. Shown as U+FFFD it falls between the emoji, whose
    // first code unit is 0xD83D, and U+FFFF.
    QTest::newRow("first byte") << QByteArrayList { "~.png", "ÿ.png", "\xef\xbf\xbfnonchar.png", "😀.png" }
                                << QByteArray("\xff.png");
}

// A folder that holds, in place of the undecodable name, a valid one that shows the same, is
// sorted by QDir itself: the undecodable name must take that place.
void TestFolderListing::undecodableNameSortsAsQDirSortsItsShownName()
{
    QFETCH(QByteArrayList, neighbours);
    QFETCH(QByteArray, undecodableName);
    // Decoding puts U+FFFD for the bad byte, and encoding that again gives a valid name that QDir
    // can list in the twin folder.
    const QString shownName = QString::fromUtf8(undecodableName);
    ScratchFolder folder;
    ScratchFolder twinFolder;
    QVERIFY(folder.isValid() && twinFolder.isValid());
    QVERIFY(populate(folder.path(), neighbours + QByteArrayList { undecodableName }));
    QVERIFY(populate(twinFolder.path(), neighbours + QByteArrayList { shownName.toUtf8() }));

    const QList<ListedFile> files = listImageFiles(folder.path(), imageNamePatterns);

    QStringList expected = qdirListing(twinFolder.path());
    // Makes sure QDir listed the twin and all its neighbours; otherwise indexOf could give -1,
    // which is no position to replace at.
    QCOMPARE(expected.size(), neighbours.size() + 1);
    // The mark is added after QDir has sorted, so it has no part in the order.
    expected.replace(expected.indexOf(shownName), shownName + QStringLiteral(" (undecodable)"));
    QCOMPARE(described(files), expected);
}

void TestFolderListing::folderPaths_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("expected");

    // The rows' relative paths start from the photos folder that folderPaths enters, so
    // "../photos" leads back to it and "a.png" names a file inside it.
    const QStringList photos { "a.png", QStringLiteral("b\ufffd.png (undecodable)") };
    QTest::newRow("empty is the working folder") << QString() << photos;
    QTest::newRow("relative") << "../photos" << photos;
    QTest::newRow("trailing slash") << "../photos/" << photos;
    QTest::newRow("missing") << "../missing" << QStringList {};
    QTest::newRow("a file") << "a.png" << QStringList {};
}

void TestFolderListing::folderPaths()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, expected);
    ScratchFolder root;
    QVERIFY(root.isValid());
    const QString photos = QDir(root.path()).filePath("photos");
    QVERIFY(QDir(root.path()).mkdir("photos"));
    QVERIFY(populate(photos, { "a.png", "b\xff.png", "c.txt" }));
    // The working folder has to be set before either listing runs, since both resolve the same
    // relative path against it.
    WorkingDirectory workingDirectory(photos);
    QVERIFY(workingDirectory.entered());

    const QList<ListedFile> files = listImageFiles(folder, imageNamePatterns);

    QCOMPARE(described(files), expected);
    // QDir does not see the undecodable name, so it is taken out before comparing. For a missing
    // folder or a file, both sides must be empty.
    QCOMPARE(representableNames(files), qdirListing(folder));
}

void TestFolderListing::subfoldersListed_data()
{
    QTest::addColumn<bool>("includesSubfolders");
    QTest::addColumn<QStringList>("expected");

    const QStringList ownImages { "a.jpg", "B.png", "link.jpg" };
    QTest::newRow("off: the folder's own images") << false << ownImages;
    // A folder's own images first, then each sub-folder's in the order of the names.
    QTest::newRow("on: every level")
        << true
        << ownImages
            + QStringList { "2026/a.jpg", "2026/12-20 wedding/c.jpg", "2026/12-20 wedding/deep/e.tiff",
                "apple/h.png", "Berlin/y.png", "Zoo/z.png", QStringLiteral("Ärger ö/ü b.png") };
}

// Hidden files and folders are left out at every depth, a linked file is a photo of its own, and a
// linked folder is not entered: neither one that loops back nor one that leads elsewhere.
void TestFolderListing::subfoldersListed()
{
    QFETCH(bool, includesSubfolders);
    QFETCH(QStringList, expected);
    ScratchFolder root;
    ScratchFolder elsewhere;
    QVERIFY(root.isValid() && elsewhere.isValid());
    QVERIFY(populate(elsewhere.path(), { "g.jpg" }));
    QVERIFY(populate(root.path(),
        { "a.jpg", "B.png", ".hidden.jpg", "notes.txt", "link.jpg -> a.jpg", "2026/", "2026/a.jpg",
            "2026/12-20 wedding/", "2026/12-20 wedding/c.jpg", "2026/12-20 wedding/.d.jpg",
            "2026/12-20 wedding/deep/", "2026/12-20 wedding/deep/e.tiff", "2026/back -> ", ".cache/",
            ".cache/f.jpg", "Ärger ö/", "Ärger ö/ü b.png", "apple/", "apple/h.png", "zeta/", "Zoo/", "Zoo/z.png",
            "Berlin/", "Berlin/y.png" }));
    QVERIFY(QFile::link(elsewhere.path(), QDir(root.path()).filePath("elsewhere")));

    const FolderListing listing = listImages({ root.path(), includesSubfolders }, imageNamePatterns);

    QCOMPARE(described(listing.files), expected);
    QCOMPARE(listing.unreadableFolders, QStringList());
}

// A sub-folder that cannot be read, or whose name cannot be spelt as a path, is named; the rest of
// the tree is listed.
void TestFolderListing::unreadableSubfoldersNamed()
{
    ScratchFolder root;
    QVERIFY(root.isValid());
    QVERIFY(populate(root.path(),
        { "a.jpg", "locked/", "locked/b.jpg", "open/", "open/c.jpg", "open/shut/", "open/shut/d.jpg",
            "bad\xff/", "bad\xff/e.jpg" }));
    const QDir folder(root.path());
    QVERIFY(QFile::setPermissions(folder.filePath("locked"), QFileDevice::Permissions()));
    QVERIFY(QFile::setPermissions(folder.filePath("open/shut"), QFileDevice::ReadOwner));
    FolderListing listing;
    {
        const FolderPermissionsKept keptAsAnyUser;
        listing = listImages({ root.path(), true }, imageNamePatterns);
    }
    const QFileDevice::Permissions open = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QVERIFY(QFile::setPermissions(folder.filePath("locked"), open));
    QVERIFY(QFile::setPermissions(folder.filePath("open/shut"), open));

    QCOMPARE(described(listing.files), (QStringList { "a.jpg", "open/c.jpg" }));
    QCOMPARE(listing.unreadableFolders, (QStringList { QStringLiteral("bad\ufffd"), "locked", "open/shut" }));
}

namespace {

// Removes a tree by descriptors, so that paths longer than the system takes are no obstacle.
void removeTreeAt(int parent, const char* name)
{
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        ::unlinkat(parent, name, 0);
        return;
    }
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(::fdopendir(folder), ::closedir);
    QList<QByteArray> entries;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            entries.append(QByteArray(entry->d_name));
    }
    for (const QByteArray& entry : entries)
        removeTreeAt(folder, entry.constData());
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

} // namespace

// A source folder whose path is as long as the system takes (4,095 bytes) can be listed, but the
// paths of its sub-folders are too long to open: they are named like folders that cannot be read.
void TestFolderListing::subfolderTooLongToOpenIsNamed()
{
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    scratch.setAutoRemove(false);
    const QByteArray base = QFile::encodeName(scratch.path());
    const auto removeScratch = qScopeGuard([&] { removeTreeAt(AT_FDCWD, base.constData()); });
    QByteArray path = base;
    while (path.size() < PATH_MAX - 1) {
        const qsizetype room = PATH_MAX - 1 - path.size() - 1;
        path += '/' + QByteArray(qMin<qsizetype>(room, 200), 'd');
        QCOMPARE(::mkdir(path.constData(), 0700), 0);
    }
    QCOMPARE(path.size(), qsizetype(PATH_MAX - 1));
    const int root = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QVERIFY(root >= 0);
    const auto closeRoot = qScopeGuard([&] { ::close(root); });
    QCOMPARE(::mkdirat(root, "2026", 0700), 0);
    const int photo = ::openat(root, "2026/a.jpg", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(photo >= 0);
    ::close(photo);

    const FolderListing listing = listImages({ QFile::decodeName(path), true }, imageNamePatterns);
    QCOMPARE(described(listing.files), QStringList());
    QCOMPARE(listing.unreadableFolders, QStringList { QStringLiteral("2026") });
}

void TestFolderListing::destinationWithinSource_data()
{
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("a folder of the source") << "src/web"
                                            << "web/";
    QTest::newRow("deeper") << "src/a/b"
                            << "a/b/";
    QTest::newRow("spelt with a trailing slash") << "src/web/"
                                                 << "web/";
    QTest::newRow("through a link") << "link-to-web"
                                    << "web/";
    QTest::newRow("the source itself") << "src" << QString();
    QTest::newRow("outside") << "out" << QString();
    QTest::newRow("a sibling whose name starts alike") << "src2" << QString();
    QTest::newRow("the source's parent") << "." << QString();
    QTest::newRow("not made yet") << "src/new" << QString();
}

void TestFolderListing::destinationWithinSource()
{
    QFETCH(QString, destination);
    QFETCH(QString, prefix);
    ScratchFolder root;
    QVERIFY(root.isValid());
    QVERIFY(populate(root.path(), { "src/", "src/web/", "src/a/", "src/a/b/", "out/", "src2/", "link-to-web -> src/web" }));
    const QDir folder(root.path());

    QCOMPARE(destinationPrefixWithin(folder.filePath("src"), folder.filePath(destination)), prefix);
}

QTEST_GUILESS_MAIN(TestFolderListing)
#include "tst_folderlisting.moc"

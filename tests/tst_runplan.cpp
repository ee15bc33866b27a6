#include "runplan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestRunPlan : public QObject {
    Q_OBJECT

private slots:
    void outputNames_data();
    void outputNames();
    void pathInFolderAlwaysJoins();
    void replacement_data();
    void replacement();
    void outputFoldersStayWithinTheDestination_data();
    void outputFoldersStayWithinTheDestination();
};

void TestRunPlan::outputNames_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("output");

    QTest::newRow("plain") << "photo.jpg"
                           << ".png"
                           << "photo"
                           << "photo.png";
    // Only the part after the last dot is cut, so photo.old.jpg keeps photo.old.
    QTest::newRow("dots in the name") << "photo.old.jpg"
                                      << ".png"
                                      << "photo.old"
                                      << "photo.old.png";
    QTest::newRow("same extension") << "a.b.png"
                                    << ".png"
                                    << "a.b"
                                    << "a.b.png";
    QTest::newRow("upper-case suffix") << "IMG_1.JPG"
                                       << ".jpeg"
                                       << "IMG_1"
                                       << "IMG_1.jpeg";
    // Without a dot the base is empty, and the output name is the extension alone.
    QTest::newRow("no dot") << "noext"
                            << ".png"
                            << ""
                            << ".png";
}

void TestRunPlan::outputNames()
{
    QFETCH(QString, fileName);
    QFETCH(QString, extension);
    QFETCH(QString, base);
    QFETCH(QString, output);

    QCOMPARE(baseName(fileName), base);
    QCOMPARE(outputFileName(fileName, extension), output);
}

void TestRunPlan::pathInFolderAlwaysJoins()
{
    QCOMPARE(
        pathInFolder(QStringLiteral("/tmp/in"), QStringLiteral("a.jpg")), QStringLiteral("/tmp/in/a.jpg"));
    // A slash is added even after a folder that ends in one. The system reads both spellings as
    // the same file, but as text the paths differ.
    QCOMPARE(
        pathInFolder(QStringLiteral("/tmp/in/"), QStringLiteral("a.jpg")), QStringLiteral("/tmp/in//a.jpg"));
}

void TestRunPlan::replacement_data()
{
    QTest::addColumn<QString>("destination"); // relative to the temporary folder
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("replaces");

    QTest::newRow("other folder") << "out"
                                  << ".jpg" << false;
    QTest::newRow("same folder, other format") << "in"
                                               << ".png" << false;
    QTest::newRow("same folder, same format") << "in"
                                              << ".jpg" << true;
    // This spelling passes through out, which therefore has to exist for the path to resolve.
    QTest::newRow("same folder, other spelling") << "out/../in/."
                                                 << ".jpg" << true;
    QTest::newRow("link to the folder") << "link"
                                        << ".jpg" << true;
    QTest::newRow("output is a link to a source") << "out"
                                                  << ".tiff" << true;
    // A hard link has no target to follow: out/b.bmp and in/b.jpg are two equal names of one file.
    // Resolving paths cannot reveal that, only the identity of the file can.
    QTest::newRow("output is a hard link to a source") << "out"
                                                       << ".bmp" << true;
    // a.jpg would become in/a.gif, which is new, but b.jpg would become in/b.gif, which is a
    // source itself. An output therefore has to be compared with all inputs, not just its own.
    QTest::newRow("one source's output is another source") << "in"
                                                           << ".gif" << true;
    // Nothing exists at these paths, so nothing can be replaced, and the absent folder must not
    // count as a match.
    QTest::newRow("missing folder") << "missing"
                                    << ".jpg" << false;
}

void TestRunPlan::replacement()
{
    QFETCH(QString, destination);
    QFETCH(QString, extension);
    QFETCH(bool, replaces);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir folder(root.path());
    QVERIFY(folder.mkdir(QStringLiteral("in")) && folder.mkdir(QStringLiteral("out")));
    const QStringList names = { QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("b.gif") };
    for (const QString& name : names) {
        QFile file(folder.filePath(QStringLiteral("in/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    }
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("in")), folder.filePath(QStringLiteral("link"))));
    QVERIFY(QFile::link(
        folder.filePath(QStringLiteral("in/a.jpg")), folder.filePath(QStringLiteral("out/a.tiff"))));
    // QFile::link makes symbolic links on Unix, so the hard link needs the POSIX call, which
    // returns 0 on success.
    QCOMPARE(::link(QFile::encodeName(folder.filePath(QStringLiteral("in/b.jpg"))).constData(),
                 QFile::encodeName(folder.filePath(QStringLiteral("out/b.bmp"))).constData()),
        0);

    QStringList inputs;
    QStringList outputs;
    for (const QString& name : names) {
        inputs.append(pathInFolder(folder.filePath(QStringLiteral("in")), name));
        outputs.append(pathInFolder(folder.filePath(destination), outputFileName(name, extension)));
    }
    QCOMPARE(replacesAnyInput(inputs, outputs), replaces);
}

void TestRunPlan::outputFoldersStayWithinTheDestination_data()
{
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<bool>("isMade");
    QTest::addColumn<QString>("madeFolder");

    QTest::newRow("no folder") << "a.jpeg" << true << QString();
    QTest::newRow("one level") << "2026/a.jpeg" << true << "2026";
    QTest::newRow("three levels, blanks and accents") << QStringLiteral("2026/12-20 wedding/Ärger/a.jpeg") << true
                                                      << QStringLiteral("2026/12-20 wedding/Ärger");
    QTest::newRow("a folder there already") << "made/a.jpeg" << true << "made";
    QTest::newRow("a link to a folder outside") << "outside/a.jpeg" << false << QString();
    QTest::newRow("a link further down") << "made/outside/a.jpeg" << false << QString();
    QTest::newRow("up and out") << "../a.jpeg" << false << QString();
    QTest::newRow("up within the name") << "made/../../a.jpeg" << false << QString();
    QTest::newRow("a file where a folder goes") << "file.jpeg/a.jpeg" << false << QString();
}

// A result goes into a real folder within the destination, or nowhere.
void TestRunPlan::outputFoldersStayWithinTheDestination()
{
    QFETCH(QString, outputName);
    QFETCH(bool, isMade);
    QFETCH(QString, madeFolder);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir folder(root.path());
    QVERIFY(folder.mkpath(QStringLiteral("out/made")) && folder.mkdir(QStringLiteral("elsewhere")));
    const QDir destination(folder.filePath(QStringLiteral("out")));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere")), destination.filePath(QStringLiteral("outside"))));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("elsewhere")), destination.filePath(QStringLiteral("made/outside"))));
    QFile file(destination.filePath(QStringLiteral("file.jpeg")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
    file.close();

    QCOMPARE(makeOutputFolders(destination.path(), outputName), isMade);

    if (!madeFolder.isEmpty())
        QVERIFY(QFileInfo(destination.filePath(madeFolder)).isDir());
    QCOMPARE(QDir(folder.filePath(QStringLiteral("elsewhere"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList());
    QCOMPARE(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        (QStringList { QStringLiteral("elsewhere"), QStringLiteral("out") }));
}

QTEST_GUILESS_MAIN(TestRunPlan)
#include "tst_runplan.moc"

// What Start checks before the first photo, for the window and the command line alike.

#include "fixtures.h"
#include "runpreparation.h"
#include "runsettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Covers the two steps of preparing a run: runPreparationOf derives the input, output and logo
// paths from the settings, and prepareRun reads the logo and tells whether an output would replace
// a source.
class TestRunPreparation : public QObject {
    Q_OBJECT

private slots:
    void pathsOfTheRun();
    void preparation_data();
    void preparation();
};

void TestRunPreparation::pathsOfTheRun()
{
    RunSettings folderRun;
    // The trailing slash is kept and another is added, so the expected inputs hold a double slash.
    folderRun.sourceFolder = QStringLiteral("in/");
    folderRun.destinationFolder = QStringLiteral("out");
    folderRun.fileNames = QStringList { QStringLiteral("a.jpg"), QStringLiteral("b.old.png") };
    folderRun.extension = QStringLiteral(".tiff");
    const RunPreparation fromFolder = runPreparationOf(folderRun, QStringLiteral("mark.png"));
    QCOMPARE(fromFolder.inputPaths,
        (QStringList { QStringLiteral("in//a.jpg"), QStringLiteral("in//b.old.png") }));
    QCOMPARE(fromFolder.outputPaths,
        (QStringList { QStringLiteral("out/a.tiff"), QStringLiteral("out/b.old.tiff") }));
    QCOMPARE(fromFolder.logoPath, QStringLiteral("mark.png"));

    RunSettings namedRun = folderRun;
    // The copy still has its source folder set, so this shows that paths named one by one take
    // precedence over the folder.
    namedRun.sourcePaths = QStringList { QStringLiteral("/x/a.jpg"), QStringLiteral("y/b.old.png") };
    const RunPreparation named = runPreparationOf(namedRun, QString());
    QCOMPARE(named.inputPaths, namedRun.sourcePaths);
    // Outputs come from the file names and the destination, so they stay the same wherever the
    // sources lie.
    QCOMPARE(named.outputPaths, fromFolder.outputPaths);
    QVERIFY(named.logoPath.isEmpty());
}

void TestRunPreparation::preparation_data()
{
    QTest::addColumn<QString>("logo");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("isLogoRead");
    QTest::addColumn<bool>("isLogoUnreadable");
    QTest::addColumn<bool>("replacesSources");

    // The folder out is not created by the test, so no output can meet an existing file.
    QTest::newRow("text, elsewhere") << ""
                                     << "out"
                                     << ".png" << false << false << false;
    QTest::newRow("text, onto the source folder") << ""
                                                  << "in"
                                                  << ".png" << false << false << true;
    QTest::newRow("logo, through a link to the source folder") << "logo.png"
                                                               << "link"
                                                               << ".png" << true << false << true;
    QTest::newRow("logo, another format in the source folder") << "logo.png"
                                                               << "in"
                                                               << ".bmp" << true << false << false;
    // The output other/a.png is new, but other/b.png is the second source. One match among the
    // outputs is enough.
    QTest::newRow("logo, onto a photo named from elsewhere") << "logo.png"
                                                             << "other"
                                                             << ".png" << true << false << true;
    // Start goes no further, so the outputs are not looked at.
    QTest::newRow("unreadable logo") << "broken.png"
                                     << "in"
                                     << ".png" << false << true << false;
}

void TestRunPreparation::preparation()
{
    QFETCH(QString, logo);
    QFETCH(QString, destination);
    QFETCH(QString, extension);
    QFETCH(bool, isLogoRead);
    QFETCH(bool, isLogoUnreadable);
    QFETCH(bool, replacesSources);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir folder(root.path());
    QVERIFY(folder.mkdir(QStringLiteral("in")) && folder.mkdir(QStringLiteral("other")));
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("in")), folder.filePath(QStringLiteral("link"))));
    saveFixture(filledImage(20, 10, Qt::white), folder.filePath(QStringLiteral("in/a.png")));
    saveFixture(filledImage(20, 10, Qt::white), folder.filePath(QStringLiteral("other/b.png")));
    saveFixture(filledImage(7, 5, Qt::red), folder.filePath(QStringLiteral("logo.png")));
    QFile broken(folder.filePath(QStringLiteral("broken.png")));
    // The name promises a PNG but the content is plain text, so the file exists and opens, yet
    // cannot be decoded.
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not an image") > 0);
    // Closing flushes the buffered bytes. Before that the file on disk could still be empty when
    // prepareRun reads it.
    broken.close();

    RunSettings run;
    run.destinationFolder = folder.filePath(destination);
    // Names and source paths are parallel lists: the entry at each place must describe the same
    // photo, because outputs are named from the first and compared with the second.
    run.fileNames = QStringList { QStringLiteral("a.png"), QStringLiteral("b.png") };
    // Named one by one, from two folders.
    run.sourcePaths = QStringList { folder.filePath(QStringLiteral("in/a.png")),
        folder.filePath(QStringLiteral("other/b.png")) };
    run.extension = extension;
    // An empty logo name has to stay empty. Passed through filePath it would become the path of
    // the folder itself and be taken for a logo to read.
    const PreparedRun prepared
        = prepareRun(runPreparationOf(run, logo.isEmpty() ? QString() : folder.filePath(logo)));

    // A 7 x 5 logo cannot be confused with the 20 x 10 photos, so the size check below shows that
    // the right file was read.
    QCOMPARE(!prepared.logo.isNull(), isLogoRead);
    if (isLogoRead)
        QCOMPARE(prepared.logo.size(), QSize(7, 5));
    QCOMPARE(prepared.isLogoUnreadable, isLogoUnreadable);
    QCOMPARE(prepared.replacesSources, replacesSources);
}

// QImage needs no GUI application, so a core application is enough here.
QTEST_GUILESS_MAIN(TestRunPreparation)
#include "tst_runpreparation.moc"

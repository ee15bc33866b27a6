#include "backgroundlisting.h"
#include "fixtures.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

QStringList namesOf(const QList<ListedFile>& files)
{
    QStringList names;
    for (const ListedFile& file : files)
        names.append(file.name);
    return names;
}

// A folder of empty files by these names.
bool populate(const QTemporaryDir& folder, const QStringList& names)
{
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    return folder.isValid();
}

} // namespace

class TestBackgroundListing : public QObject {
    Q_OBJECT

private slots:
    void listComesOnTheAskingThread();
    void newestRequestWins_data();
    void newestRequestWins();
    void endingWaitsForTheListingsUnderWay();
};

void TestBackgroundListing::listComesOnTheAskingThread()
{
    QTemporaryDir folder;
    QVERIFY(populate(folder, { "b.png", "A.JPG", "notes.txt" }));
    BackgroundListing listing([](const ListingRequest& request) { return listImages(request, imageNamePatterns); });
    QStringList names;
    QThread* handedOverOn = nullptr;
    connect(&listing, &BackgroundListing::listed, this, [&](const FolderListing& listing) {
        names = namesOf(listing.files);
        handedOverOn = QThread::currentThread();
    });

    listing.list({ folder.path() });
    QVERIFY(listing.isListing());
    QTRY_VERIFY(!listing.isListing());

    QCOMPARE(names, (QStringList { "A.JPG", "b.png" }));
    QCOMPARE(handedOverOn, QThread::currentThread());
    QTRY_COMPARE(folderListingThreadCount(), 0);
}

void TestBackgroundListing::newestRequestWins_data()
{
    QTest::addColumn<bool>("olderComesFirst");
    QTest::newRow("older list first") << true;
    QTest::newRow("older list last") << false;
}

// Whichever list comes first, only the newest request's is handed over, and only once.
void TestBackgroundListing::newestRequestWins()
{
    QFETCH(bool, olderComesFirst);
    QTemporaryDir older;
    QTemporaryDir newer;
    QVERIFY(populate(older, { "old.png" }) && populate(newer, { "new.png" }));
    ListingGate olderGate(older.path());
    ListingGate newerGate(newer.path());
    const BackgroundListing::Lister olderLister = olderGate.lister();
    const BackgroundListing::Lister newerLister = newerGate.lister();
    BackgroundListing listing([&](const ListingRequest& request) {
        return request.folder == older.path() ? olderLister(request) : newerLister(request);
    });
    QList<QStringList> handedOver;
    connect(&listing, &BackgroundListing::listed, this,
        [&](const FolderListing& listing) { handedOver.append(namesOf(listing.files)); });

    listing.list({ older.path() });
    listing.list({ newer.path() });
    QTRY_COMPARE(folderListingThreadCount(), 2);
    (olderComesFirst ? olderGate : newerGate).open();
    QTRY_COMPARE(folderListingThreadCount(), 1);
    // The first list was handed over before its thread ended.
    QCoreApplication::processEvents();
    QCOMPARE(listing.isListing(), olderComesFirst);
    (olderComesFirst ? newerGate : olderGate).open();
    QTRY_COMPARE(folderListingThreadCount(), 0);
    QCoreApplication::processEvents();

    QVERIFY(!listing.isListing());
    QCOMPARE(handedOver, QList<QStringList> { QStringList { "new.png" } });
}

void TestBackgroundListing::endingWaitsForTheListingsUnderWay()
{
    QTemporaryDir folder;
    QVERIFY(populate(folder, { "a.png" }));
    ListingGate gate(folder.path());
    auto listing = std::make_unique<BackgroundListing>(gate.lister());
    QSignalSpy listed(listing.get(), &BackgroundListing::listed);
    QVERIFY(listed.isValid());
    listing->list({ folder.path() });
    listing->list({ folder.path() });
    QTRY_COMPARE(folderListingThreadCount(), 2);

    gate.open();
    listing.reset();

    QTRY_COMPARE(folderListingThreadCount(), 0);
    QCOMPARE(listed.size(), 0);
}

QTEST_MAIN(TestBackgroundListing)
#include "tst_backgroundlisting.moc"

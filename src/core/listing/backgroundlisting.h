// A source folder listed on a thread of its own, only the newest request's list handed over.
#pragma once

#include "folderlisting.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Lists folders on threads of their own, so that a large folder does not hold up the thread that
// asks, and hands each list over on that thread. Only the newest request counts: the list of one
// that a newer request overtook is dropped, however late it comes.
class BackgroundListing : public QObject {
    Q_OBJECT

public:
    using Lister = std::function<FolderListing(const ListingRequest& request)>;

    // The lister is called on the listing threads, with nothing shared between its calls.
    explicit BackgroundListing(Lister lister, QObject* parent = nullptr);
    // Waits for the listings still under way, so that no thread outlives the object.
    ~BackgroundListing() override;

    void list(const ListingRequest& request);
    // Whether the newest request's list is still to come.
    bool isListing() const { return handedOverRequest != newestRequest; }

signals:
    void listed(const FolderListing& listing);

private slots:
    void takeLists();

private:
    struct FinishedListing {
        quint64 request;
        FolderListing listing;
    };

    const Lister lister;
    quint64 newestRequest = 0;
    quint64 handedOverRequest = 0;
    // By request; joined once their lists are taken, so that each has ended by then.
    std::map<quint64, std::thread> listingThreads;
    // Guards finishedListings, which the listing threads fill and the asking thread empties. The
    // standard library's primitives rest on pthreads, whose hand-overs ThreadSanitizer follows,
    // where Qt's event queue uses futexes it cannot see.
    std::mutex handOver;
    std::vector<FinishedListing> finishedListings;
};

// The listing threads and the hand-over of their lists to the thread that asked.
#include "backgroundlisting.h"

#include <pthread.h>

#include <utility>

BackgroundListing::BackgroundListing(Lister lister, QObject* parent)
    : QObject(parent)
    , lister(std::move(lister))
{
}

BackgroundListing::~BackgroundListing()
{
    for (auto& [request, thread] : listingThreads)
        thread.join();
}

void BackgroundListing::list(const ListingRequest& listingRequest)
{
    const quint64 request = ++newestRequest;
    listingThreads.emplace(request, std::thread([this, request, listingRequest] {
        // So that a debugger or top names what the thread is doing.
        pthread_setname_np(pthread_self(), "folder listing");
        FolderListing listing = lister(listingRequest);
        {
            std::lock_guard<std::mutex> lock(handOver);
            finishedListings.push_back({ request, std::move(listing) });
        }
        // By name, so that the queued call carries nothing of this thread's but the wake-up.
        QMetaObject::invokeMethod(this, "takeLists", Qt::QueuedConnection);
    }));
}

void BackgroundListing::takeLists()
{
    std::vector<FinishedListing> finished;
    {
        std::lock_guard<std::mutex> lock(handOver);
        finished.swap(finishedListings);
    }
    for (FinishedListing& listing : finished) {
        // The thread has handed its list over, so it ends at once.
        const auto thread = listingThreads.find(listing.request);
        thread->second.join();
        listingThreads.erase(thread);
        if (listing.request != newestRequest)
            continue;
        handedOverRequest = listing.request;
        emit listed(listing.listing);
    }
}

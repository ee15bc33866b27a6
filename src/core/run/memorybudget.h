// The memory a run's photos may hold at once, and the budget its workers share.
#pragma once

#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <set>

// How much decoded photo memory a run may hold at once: a quarter of the machine's physical
// memory, at most 1 GiB, so a run leaves room for everything else the user has open. An unknown
// physical size gets the cap.
qint64 memoryBudgetBytes(qint64 physicalBytes);

// The machine's physical memory in bytes, or 0 when the system does not say.
qint64 physicalMemoryBytes();

// Whether a photo of this decoded size may start while others hold the given amount. One photo is
// always allowed, so a photo larger than the whole budget still loads, on its own.
bool admitsPhoto(qint64 heldBytes, int holders, qint64 photoBytes, qint64 budgetBytes);

// The budget shared by a run's worker threads. A photo that must wait for room is not overtaken:
// photos that ask after it, by a later ticket, wait behind it, so a large photo is not starved
// by small ones. While none waits, photos are admitted as they ask.
//
// Besides the photos it admits, the budget holds memory that workers keep between photos (their
// decode buffers): charged when a photo leaves it behind, given back when it is freed.
class MemoryBudget {
public:
    explicit MemoryBudget(qint64 budgetBytes);

    // Waits until there is room and no earlier ticket waits, then holds the bytes for a photo.
    // Returns false, holding nothing, once the budget is closed.
    bool acquire(int ticket, qint64 photoBytes);
    // The same without waiting: false, holding nothing, when the photo would have to wait.
    bool tryAcquire(int ticket, qint64 photoBytes);
    // The photo is done; of the bytes it held, keptBytes stay held as its worker's kept memory.
    void release(qint64 photoBytes, qint64 keptBytes = 0);
    // A photo in flight needs more than it was admitted with. It never waits for it, since photos
    // in flight waiting on each other could wait for ever; later photos wait instead.
    void charge(qint64 bytes);
    // Memory held under the budget was freed.
    void giveBack(qint64 bytes);
    // Wakes every waiter with a refusal; used when a run stops.
    void close();

    qint64 heldBytes() const;
    int photosHolding() const;
    int photosWaiting() const;

private:
    bool mayEnter(int ticket, qint64 photoBytes) const;
    void hold(qint64 photoBytes);
    void wakeWaiters();

    // Guards every member below; waiters sleep on roomOrTurnChanged. The standard library's
    // primitives rest on pthreads, whose every hand-over ThreadSanitizer follows.
    mutable std::mutex mutex;
    std::condition_variable roomOrTurnChanged;
    const qint64 budgetBytes;
    qint64 held = 0;
    int holders = 0;
    std::set<int> waitingTickets;
    bool isClosed = false;
};

// The budget's size from the machine's memory, and admission in ticket order.
#include "memorybudget.h"

#include <unistd.h>

namespace {

constexpr qint64 budgetCapBytes = qint64(1) << 30;

} // namespace

qint64 memoryBudgetBytes(qint64 physicalBytes)
{
    if (physicalBytes <= 0)
        return budgetCapBytes;
    return qMin(physicalBytes / 4, budgetCapBytes);
}

qint64 physicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return qint64(pages) * pageSize;
}

bool admitsPhoto(qint64 heldBytes, int holders, qint64 photoBytes, qint64 budgetBytes)
{
    return holders == 0 || heldBytes + photoBytes <= budgetBytes;
}

MemoryBudget::MemoryBudget(qint64 budgetBytes)
    : budgetBytes(budgetBytes)
{
}

bool MemoryBudget::mayEnter(int ticket, qint64 photoBytes) const
{
    return admitsPhoto(held, holders, photoBytes, budgetBytes)
        && (waitingTickets.empty() || *waitingTickets.begin() >= ticket);
}

void MemoryBudget::hold(qint64 photoBytes)
{
    held += photoBytes;
    ++holders;
}

bool MemoryBudget::acquire(int ticket, qint64 photoBytes)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (!isClosed && !mayEnter(ticket, photoBytes)) {
        waitingTickets.insert(ticket);
        roomOrTurnChanged.wait(lock, [&] { return isClosed || mayEnter(ticket, photoBytes); });
        waitingTickets.erase(ticket);
        roomOrTurnChanged.notify_all();
    }
    if (isClosed)
        return false;
    hold(photoBytes);
    return true;
}

bool MemoryBudget::tryAcquire(int ticket, qint64 photoBytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (isClosed || !mayEnter(ticket, photoBytes))
        return false;
    hold(photoBytes);
    return true;
}

void MemoryBudget::release(qint64 photoBytes, qint64 keptBytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    held -= photoBytes - keptBytes;
    --holders;
    wakeWaiters();
}

void MemoryBudget::charge(qint64 bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    held += bytes;
}

void MemoryBudget::giveBack(qint64 bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    held -= bytes;
    wakeWaiters();
}

void MemoryBudget::wakeWaiters()
{
    if (!waitingTickets.empty())
        roomOrTurnChanged.notify_all();
}

void MemoryBudget::close()
{
    std::lock_guard<std::mutex> lock(mutex);
    isClosed = true;
    roomOrTurnChanged.notify_all();
}

qint64 MemoryBudget::heldBytes() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return held;
}

int MemoryBudget::photosHolding() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return holders;
}

int MemoryBudget::photosWaiting() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return int(waitingTickets.size());
}

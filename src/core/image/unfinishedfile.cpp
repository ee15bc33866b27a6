// A table of temporary names in fixed heldNames, each with an atomic state, read by the end of the
// program while writers go on.
#include "unfinishedfile.h"

#include <array>
#include <atomic>
#include <climits>
#include <cstring>
#include <ctime>

#include <sched.h>
#include <unistd.h>

namespace {

enum State : int {
    Free,
    // Taken by a writer, its name being copied in.
    Claimed,
    // The name is in place and the file is being made.
    Making,
    Made,
};

struct Slot {
    std::atomic<int> state { Free };
    char name[PATH_MAX] = {};
};

// One for each of the most workers a run may have (the command line's -j 1024); a writer that
// finds none free waits for one. Only the pages of slots in use are ever touched.
constexpr int slotCount = 1024;
std::array<Slot, slotCount> heldNames;
std::atomic_bool isEnding { false };

constexpr long waitNanoseconds = 100'000'000;

long nanosecondsSince(const timespec& start)
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - start.tv_sec) * 1'000'000'000L + (now.tv_nsec - start.tv_nsec);
}

int claimSlot()
{
    while (!isEnding.load()) {
        for (int index = 0; index < slotCount; ++index) {
            int expected = Free;
            if (heldNames[size_t(index)].state.compare_exchange_strong(expected, Claimed))
                return index;
        }
        ::sched_yield();
    }
    return -1;
}

} // namespace

UnfinishedFile::~UnfinishedFile() { release(); }

bool UnfinishedFile::hold(const QByteArray& name)
{
    if (name.size() >= PATH_MAX)
        return false;
    if (slot < 0)
        slot = claimSlot();
    if (slot < 0)
        return false;
    Slot& held = heldNames[size_t(slot)];
    held.state.store(Claimed);
    std::memcpy(held.name, name.constData(), size_t(name.size()) + 1);
    // Either the end sees this name before it removes the files, or this writer sees the end
    // coming and makes nothing: both stores come before the other side's load.
    held.state.store(Making);
    if (isEnding.load()) {
        release();
        return false;
    }
    return true;
}

void UnfinishedFile::markMade()
{
    if (slot >= 0)
        heldNames[size_t(slot)].state.store(Made);
}

void UnfinishedFile::release()
{
    if (slot < 0)
        return;
    heldNames[size_t(slot)].state.store(Free);
    slot = -1;
}

void removeUnfinishedFiles()
{
    isEnding.store(true);
    timespec start {};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    for (Slot& held : heldNames) {
        int state = held.state.load();
        while ((state == Claimed || state == Making) && nanosecondsSince(start) < waitNanoseconds) {
            ::sched_yield();
            state = held.state.load();
        }
        // A file still being made once the wait is over is removed as well, should it be there.
        if (state == Making || state == Made)
            ::unlink(held.name);
    }
}

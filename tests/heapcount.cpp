// malloc and its kin over glibc's own entry points, each counting the usable size of what it hands
// out or takes back.
#include "heapcount.h"

#ifdef IMPRINTA_COUNTS_HEAP

#include <atomic>
#include <cerrno>
#include <cstddef>

#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* memory);
}

namespace {

std::atomic<qint64> inUse { 0 };
std::atomic<qint64> peak { 0 };

void* counted(void* memory)
{
    if (!memory)
        return memory;
    const qint64 now = inUse.fetch_add(qint64(malloc_usable_size(memory))) + qint64(malloc_usable_size(memory));
    qint64 highest = peak.load();
    while (now > highest && !peak.compare_exchange_weak(highest, now)) { }
    return memory;
}

void uncount(void* memory)
{
    if (memory)
        inUse.fetch_sub(qint64(malloc_usable_size(memory)));
}

} // namespace

extern "C" {

void* malloc(size_t size) { return counted(__libc_malloc(size)); }

void* calloc(size_t count, size_t size) { return counted(__libc_calloc(count, size)); }

void* realloc(void* memory, size_t size)
{
    uncount(memory);
    void* moved = __libc_realloc(memory, size);
    // A failed realloc keeps the old block.
    return counted(moved || size == 0 ? moved : memory);
}

void free(void* memory)
{
    uncount(memory);
    __libc_free(memory);
}

void* memalign(size_t alignment, size_t size) { return counted(__libc_memalign(alignment, size)); }

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** memory, size_t alignment, size_t size)
{
    void* aligned = memalign(alignment, size);
    if (!aligned && size != 0)
        return ENOMEM;
    *memory = aligned;
    return 0;
}

} // extern "C"

bool countsHeap() { return true; }

qint64 heapBytesInUse() { return inUse.load(); }

qint64 heapPeakBytes() { return peak.load(); }

void resetHeapPeak() { peak.store(inUse.load()); }

#else

bool countsHeap() { return false; }

qint64 heapBytesInUse() { return 0; }

qint64 heapPeakBytes() { return 0; }

void resetHeapPeak() { }

#endif

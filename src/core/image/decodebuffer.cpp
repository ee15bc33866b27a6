// The decode buffer's memory: grown for a photo, handed out as images over it, and given back
// a few megabytes of pages at a time.
#include "decodebuffer.h"
#include "allocationlimit.h"

#include <QPixelFormat>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

qint64 bytesPerLine(int width, int depth) { return ((qint64(width) * depth + 31) >> 5) << 2; }

std::shared_ptr<uchar[]> allocate(size_t bytes)
{
    uchar* data = new (std::nothrow) uchar[bytes];
    if (!data)
        return nullptr;
    return std::shared_ptr<uchar[]>(data, [bytes](uchar* allocated) {
        dropPages(allocated, bytes);
        delete[] allocated;
    });
}

// Each image over the memory holds a share of it, given back when Qt drops the image's data.
void releaseShare(void* share) { delete static_cast<std::shared_ptr<uchar[]>*>(share); }

} // namespace

void dropPages(uchar* data, size_t bytes)
{
    constexpr size_t chunkBytes = 4 << 20;
    const auto pageBytes = uintptr_t(sysconf(_SC_PAGESIZE));
    // Only whole pages inside the allocation, so that the allocator's own bookkeeping stays.
    const uintptr_t first = (uintptr_t(data) + pageBytes - 1) & ~(pageBytes - 1);
    const uintptr_t end = (uintptr_t(data) + bytes) & ~(pageBytes - 1);
    for (uintptr_t start = first; start < end; start += chunkBytes)
        madvise(reinterpret_cast<void*>(start), std::min<size_t>(chunkBytes, end - start), MADV_DONTNEED);
}

QImage DecodeBuffer::imageOf(const QSize& size, QImage::Format format)
{
    const int depth = int(QImage::toPixelFormat(format).bitsPerPixel());
    if (size.isEmpty() || depth == 0 || !fitsAllocationLimit(size, depth))
        return QImage();
    const qint64 lineBytes = bytesPerLine(size.width(), depth);
    const qint64 neededBytes = lineBytes * size.height();
    if (!servesInPlace(neededBytes)) {
        giveBack();
        memory = allocate(size_t(neededBytes));
        if (!memory)
            return QImage();
        reserved = neededBytes;
    }
    capacity = std::max(capacity, qsizetype(neededBytes));
    return QImage(memory.get(), size.width(), size.height(), qsizetype(lineBytes), format, releaseShare,
        new std::shared_ptr<uchar[]>(memory));
}

bool DecodeBuffer::servesInPlace(qint64 neededBytes) const
{
    return memory && memory.use_count() == 1 && neededBytes <= reserved;
}

qsizetype DecodeBuffer::fitTo(qint64 neededBytes)
{
    // An image still held over the memory keeps all of its pixels.
    if (neededBytes <= 0 || !servesInPlace(neededBytes))
        return capacity < neededBytes || capacity > 2 * neededBytes ? giveBack() : 0;
    if (capacity <= 2 * neededBytes)
        return 0;
    // Only the pages past what the photo needs are dropped: those it decodes into stay faulted in.
    const qsizetype givenBack = capacity - qsizetype(neededBytes);
    dropPages(memory.get() + neededBytes, size_t(givenBack));
    capacity = qsizetype(neededBytes);
    return givenBack;
}

qsizetype DecodeBuffer::giveBack()
{
    const qsizetype givenBack = capacity;
    memory.reset();
    capacity = 0;
    reserved = 0;
    return givenBack;
}

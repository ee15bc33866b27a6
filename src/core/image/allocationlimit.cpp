// The limit on one image's memory: raised for large photos, and checked by the program's own
// decoders and renderers as Qt's readers check it.
#include "allocationlimit.h"

#include <QImageReader>

namespace {

constexpr int allocationLimitMegabytes = 2048;

} // namespace

void raiseImageAllocationLimit() { QImageReader::setAllocationLimit(allocationLimitMegabytes); }

bool fitsAllocationLimit(const QSize& size, int depth)
{
    const qint64 limitBytes = qint64(QImageReader::allocationLimit()) << 20;
    const qint64 lineBytes = ((qint64(size.width()) * qMax(depth, 32) + 31) >> 5) << 2;
    return limitBytes <= 0 || lineBytes * size.height() <= limitBytes;
}

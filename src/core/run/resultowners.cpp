#include "resultowners.h"

#include <utility>

int ResultOwners::noteWritten(const QString& outputName, int photoIndex)
{
    const auto earlier = ownerByName.find(outputName);
    if (earlier == ownerByName.end()) {
        ownerByName.insert(outputName, photoIndex);
        return -1;
    }
    return std::exchange(*earlier, photoIndex);
}

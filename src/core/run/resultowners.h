// Which photo of a run each written result is the work of.
#pragma once

#include <QHash>
#include <QString>

// The later of two photos of one output name replaces the earlier one's result, as if they had been
// done one after the other; the earlier photo is then left with no result of its own.
class ResultOwners {
public:
    // Notes that the photo's result was written under the name. Returns the earlier photo whose
    // result it replaced, or -1 when it replaced none.
    int noteWritten(const QString& outputName, int photoIndex);

private:
    QHash<QString, int> ownerByName;
};

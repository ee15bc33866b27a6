#include "systemerror.h"

#include <cstring>

QString systemErrorText(int errorNumber)
{
    // The GNU strerror_r, which needs no buffer of its own for the errors it knows and, unlike
    // strerror, may be called from several threads at once.
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(errorNumber, buffer, sizeof buffer));
}

#include "librarymessages.h"

#include <QtGlobal>

#include <tiffio.h>

void quietImageLibraries()
{
    static const bool isQuiet = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    Q_UNUSED(isQuiet);
}

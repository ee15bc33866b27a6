#include "readfailure.h"

#include <QCoreApplication>

QString readFailureReason(ReadFailure failure)
{
    switch (failure) {
    case ReadFailure::EndsEarly:
        return QCoreApplication::translate("Imprinta", "it ends before its last row");
    case ReadFailure::DamagedData:
        return QCoreApplication::translate("Imprinta", "its image data is damaged");
    case ReadFailure::Unknown:
        break;
    }
    return QString();
}

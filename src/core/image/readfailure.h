// Why a file that looked like an image could not be read, where its decoder can tell.
#pragma once

#include <QString>

enum class ReadFailure {
    // Nothing more is known than that the file could not be read.
    Unknown,
    // The data runs out before the image's last row (or, progressive, before its last scan).
    EndsEarly,
    // The data says it is damaged where rows would come from it.
    DamagedData,
};

// The reason as the user reads it after "could not be read", in the program's language; empty
// where nothing more is known.
QString readFailureReason(ReadFailure failure);

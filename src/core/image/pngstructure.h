// A PNG file's chunks walked before Qt's reader decodes it, so that a file cut short or damaged is
// told as such, in the program's words: libpng says so only on standard error, which a run keeps
// for its own lines.
#pragma once

#include "readfailure.h"

#include <optional>

class QIODevice;

// Why a PNG file's image cannot be read whole: the file ends before the head of the chunk after
// its image data (libpng reads that far), or a chunk the image needs fails its checksum. Nothing
// when the chunks are whole up to there; the rest is libpng's to judge. The device must be able
// to seek; its position is kept.
std::optional<ReadFailure> pngStructureFailure(QIODevice& device);

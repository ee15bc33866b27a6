// Where a TIFF, WebP or HEIF file places its parts, read from the file itself: whether it ends
// before them. Their readers refuse a file cut short, but say only that it cannot be read.
#pragma once

class QIODevice;

// Whether the file ends before a part its own structure places: a TIFF's directory, strip or
// tile, a WebP's RIFF chunk, a HEIF file's top-level box; the format is told by the content (Qt's
// reader forgets it once it failed). The device must be able to seek; its position is kept.
bool endsBeforeItsParts(QIODevice& device);

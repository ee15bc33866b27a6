// Where an image file places its parts, read from the file itself: whether it ends before them.
// The TIFF, WebP and HEIF readers refuse a file cut short, but say only that it cannot be read;
// the BMP and GIF readers read it.
#pragma once

class QIODevice;

// Whether the file ends before a part its own structure places: a TIFF's directory, strip or
// tile, a WebP's RIFF chunk, a HEIF file's top-level box; the format is told by the content (Qt's
// reader forgets it once it failed). The device must be able to seek; its position is kept.
bool endsBeforeItsParts(QIODevice& device);
// Whether a BMP or GIF file ends before the pixels of its (first) image do. Qt's readers of these
// formats read such a file without a word: a GIF's missing rows come out in its background, and a
// BMP's as whatever the memory held. A BMP compressed by run lengths cannot tell.
bool endsBeforeItsPixels(QIODevice& device);

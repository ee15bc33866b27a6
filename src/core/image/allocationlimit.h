// The limit on the memory one image may take, which Qt's readers hold images to and the program's
// own decoders and renderers keep to as well.
#pragma once

#include <QSize>

// Lets photos up to about 500 megapixels load, while an image that declares a larger size is
// still refused before it is decoded. Call once at start, before any image is read.
void raiseImageAllocationLimit();
// Whether an image of this size and depth in bits a pixel stays within the limit that Qt's readers
// hold images to, counted as they count it: at least 32 bits a pixel. Memory the program fills
// itself (a decode buffer, an HEIF decode, a rendered logo) keeps to it too, so that a file
// declaring a huge size cannot take the machine's memory by another way.
bool fitsAllocationLimit(const QSize& size, int depth = 32);

// Work on a large image moved onto a thread of Qt's global pool, where Qt's painter and scaling work
// in place.
#pragma once

#include <QtGlobal>

#include <functional>

class QImage;

// Runs work on an image on a thread of Qt's global pool and waits for it. Qt's painter and smooth
// scaling split large images into small batches for that pool and wait for every batch, unless
// they already run on one of its threads: then they work in place, the same pixels in a fraction
// of the time, and several photos at once do not crowd the pool. Small images, and callers that
// are themselves on a thread of the pool, run the work directly.
void runOnPoolThread(const QImage& image, const std::function<void()>& work);

// The same whatever the image's size, for work that Qt splits into batches for its pool even on
// small images, such as drawing an image turned with smooth filtering.
void runOnPoolThread(const std::function<void()>& work);

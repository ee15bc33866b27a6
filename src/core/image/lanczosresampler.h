// Resampling an image to a size through libvips: Lanczos-3 where it shrinks, cubic where it grows.
#pragma once

#include <QImage>

class QSize;

// The image resampled to exactly this size with libvips: a side that shrinks through its Lanczos-3
// filter, sharp down to the result's finest detail where a box or bilinear filter blurs, and a side
// that grows through its cubic (Catmull-Rom) interpolator, libvips having no Lanczos kernel there. An image
// with alpha is resampled premultiplied; 8- and 16-bit images keep their depth, grey ones their
// single channel. The same image when the size is its own; null for an empty size or when libvips
// fails.
QImage lanczosResized(const QImage& image, const QSize& size);

// The memory lanczosResized holds besides the image and the result: the strips it resamples
// through, and a premultiplied or converted copy of the source when the source's format needs one.
qint64 lanczosWorkingBytes(const QSize& sourceSize, QImage::Format format, const QSize& size);

// Resampling an image to a size through FFmpeg's libswscale: Lanczos-3, each channel on its own.
#pragma once

#include <QImage>

class QSize;

// The image resampled to exactly this size through libswscale's Lanczos-3 filter, sharp down to
// the result's finest detail where a box or bilinear filter blurs, pixel centres kept on pixel
// centres whether a side shrinks or grows. An image with alpha is resampled premultiplied; 8- and
// 16-bit images keep their depth, grey ones their single channel. The same image when the size is
// its own; null for an empty size or when libswscale fails. Safe on any thread: each call has
// scalers of its own.
QImage lanczosResized(const QImage& image, const QSize& size);

// The memory lanczosResized holds besides the image and the result: the planes and scalers it
// resamples through, and a premultiplied or converted copy of the source when its format needs one.
qint64 lanczosWorkingBytes(const QSize& sourceSize, QImage::Format format, const QSize& size);

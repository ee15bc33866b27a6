// What the Resize group does to an image, and the sizes it gives a photo, worked out before decoding.
#pragma once

#include <QSize>

class QImage;

// What the Resize group asks for. A width or height of -1 stands for a field left empty.
struct ResizeSettings {
    bool enabled = false;
    bool keepsAspect = false;
    int width = -1;
    int height = -1;
};

// Scales the image as the settings ask, through lanczosResized. Returns false, leaving the image
// unchanged, when resizing is on but a size it needs is missing: an exact size needs both, keeping
// the aspect ratio at least one. A size of 0 gives a null image.
bool applyResize(QImage& image, const ResizeSettings& settings);

// The size an image of this size has after applyResize, rounded as Qt rounds it; the size itself
// when the resize is off or lacks a size it needs.
QSize resizedSize(const QSize& size, const ResizeSettings& settings);

// Scales the image to exactly this size, through lanczosResized.
void resizeTo(QImage& image, const QSize& size);

// The size libjpeg decodes an image of this size to at 1/denominator of it: each side rounded up.
QSize reducedSize(const QSize& size, int denominator);

// How many times smaller than this size an image can be decoded and still be 1.85 times the
// resized size in both directions: the largest of 2, 4 and 8 that is. 1 for any other resize.
int decodeReductionFor(const QSize& size, const ResizeSettings& settings);

// What the resize makes of a photo of this upright size, worked out at once for the photo's plan:
// its result's size (resizedSize) and, when its decoder can decode it reduced, the reduction it is
// decoded at (decodeReductionFor) and the size it is decoded to (reducedSize).
struct ResizePlan {
    QSize resultSize;
    int decodeReduction = 1;
    QSize decodedSize;
};
ResizePlan resizePlanOf(const QSize& uprightSize, const ResizeSettings& settings, bool decodesReduced);

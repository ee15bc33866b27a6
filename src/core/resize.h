#pragma once

class QImage;
class QSize;

// What the Resize group asks for. A width or height of -1 stands for a field left empty.
struct ResizeSettings {
    bool enabled = false;
    bool keepsAspect = false;
    int width = -1;
    int height = -1;
};

// Scales the image as the settings ask, smoothly. Returns false, leaving the image unchanged, when
// resizing is on but a size it needs is missing: an exact size needs both, keeping the aspect ratio
// at least one. A size of 0 gives a null image.
bool applyResize(QImage& image, const ResizeSettings& settings);

// The size an image of this size has after applyResize, within a pixel of Qt's rounding; the
// size itself when the resize is off or lacks a size it needs.
QSize resizedSize(const QSize& size, const ResizeSettings& settings);

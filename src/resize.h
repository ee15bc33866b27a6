#pragma once

class QImage;

// What the Resize group asks for. A width or height of -1 stands for a field left empty.
struct ResizeSettings {
    bool enabled = false;
    bool keepsAspect = false;
    int width = -1;
    int height = -1;
};

// Scales the image as the settings ask, smoothly. Returns false, leaving the image unchanged, when
// resizing is on but the sizes it needs are missing: both of them for an exact size, or at least
// one of them when keeping the aspect ratio. A size of 0 gives a null image.
bool applyResize(QImage& image, const ResizeSettings& settings);

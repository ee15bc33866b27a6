// What became of one photo of a run, as its job and everything that shows its outcome tell it.
#pragma once

enum class PhotoResult {
    Saved,
    SaveFailed,
    Unreadable,
    // Painting could not begin on the image; it is skipped without a word.
    NotPaintable,
    // The resize lacks a size it needs; nothing of the run is saved.
    NeedsSizes,
    // The run stopped before the photo was saved; nothing of it was written.
    Dropped,
};

#pragma once

#include <atomic>

class DecodeBuffer;
class MemoryBudget;
struct RunSettings;

// What became of one photo of a run.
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

// Reads, stamps, resizes and saves the photo at this index of the run's file list, from any
// thread. Under the index as its ticket, it holds of the budget what it needs on its way (the
// decoded photo, its copies, the encoded bytes) from before decoding until it is written, and
// leaves the memory its decode buffer keeps charged there. Nothing is written once stopping is set.
PhotoResult processPhoto(const RunSettings& settings, int index, DecodeBuffer& buffer, MemoryBudget& budget,
    const std::atomic_bool& stopping);

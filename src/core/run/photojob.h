// One photo of a run, from its plan to its written result.
#pragma once

#include "photoresult.h"

#include <atomic>

class DecodeBuffer;
class MemoryBudget;
struct RunSettings;

// Reads, stamps, resizes and saves the photo at this index of the run's file list, from any
// thread. Under the index as its ticket, it holds of the budget what it needs on its way (the
// decoded photo, its copies, the encoded bytes) from before decoding until it is written, and
// leaves the memory its decode buffer keeps charged there. Nothing is written once stopping is set.
PhotoResult processPhoto(const RunSettings& settings, int index, DecodeBuffer& buffer, MemoryBudget& budget,
    const std::atomic_bool& stopping);

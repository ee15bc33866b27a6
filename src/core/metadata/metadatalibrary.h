// exiv2 readied for use on several threads at once.
#pragma once

#include <mutex>

// Readies exiv2 for photos read and written on several threads at once: its XMP toolkit is set up
// with a lock, and its own log messages are silenced, since a damaged photo is reported once by
// the run. Call it once on the main thread, before any worker starts; until then no metadata is
// carried.
void prepareMetadataLibrary();

// Whether prepareMetadataLibrary has run.
bool isMetadataLibraryReady();

// Held while exiv2 parses or writes an XMP packet. Its XMP toolkit keeps one registry of namespace
// prefixes for the whole process, which every packet parsed changes (a packet that writes "xap:"
// makes it write "xap:" from then on), and is not safe to parse with on two threads at once.
std::unique_lock<std::recursive_mutex> xmpToolkitLock();

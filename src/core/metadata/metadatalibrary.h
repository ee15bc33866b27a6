// exiv2 readied for use on several threads at once.
#pragma once

// Readies exiv2 for photos read and written on several threads at once: its XMP toolkit is set up
// with a lock, and its own log messages are silenced, since a damaged photo is reported once by
// the run. Call it once on the main thread, before any worker starts; until then no metadata is
// carried.
void prepareMetadataLibrary();

// Whether prepareMetadataLibrary has run.
bool isMetadataLibraryReady();

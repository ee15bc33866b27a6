// The values of a photo's metadata that a text mark names.
#pragma once

struct PhotoTextValues;
struct SourceMetadata;

// Puts in the values that a text mark names from the photo's metadata, each from EXIF and the maker
// notes (through exiv2's own look-ups), else XMP, else IPTC: when it was taken (the capture dates
// first, the record's last change only where none is given), the camera, lens and exposure, and the
// artist, copyright and title. A value the metadata lacks, or that cannot be read, is left as it
// was. Safe on any thread.
void addMetadataValues(const SourceMetadata& metadata, PhotoTextValues& values);

// The values of a photo's metadata that a text mark names.
#pragma once

struct PhotoTextValues;
struct SourceMetadata;

// Puts in the values that a text mark names from the photo's metadata: when it was taken (EXIF
// DateTimeOriginal, else DateTimeDigitized, else DateTime), the camera, lens and exposure, and the
// artist, copyright and title from EXIF, else XMP, else IPTC. A value the metadata lacks, or that
// cannot be read, is left as it was. Safe on any thread.
void addMetadataValues(const SourceMetadata& metadata, PhotoTextValues& values);

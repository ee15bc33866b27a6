// A source's metadata as exiv2 parsed it, within the metadata room.
#pragma once

#include <exiv2/exif.hpp>
#include <exiv2/iptc.hpp>
#include <exiv2/xmp_exiv2.hpp>

#include <string>

// A source's metadata as exiv2 parsed it, for the core's own use: carried into the result, and
// read for the values a text mark names.
struct ParsedMetadata {
    Exiv2::ExifData exif;
    Exiv2::IptcData iptc;
    Exiv2::XmpData xmp;
    std::string comment;
    // The source's XMP packet could not be parsed, even with each property once, so it is lost.
    bool isXmpUnreadable = false;

    bool isEmpty() const { return exif.empty() && iptc.empty() && xmp.empty() && comment.empty(); }
};

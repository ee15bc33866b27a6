// Pictures hidden in metadata values, told by their signatures, so that none is carried into a result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Whether the bytes hold a picture anywhere within them: a JPEG, PNG, TIFF, GIF, BMP, WebP,
// JPEG 2000, JPEG XL container, Photoshop or ISO media file (HEIF, AVIF, and movies alike), told
// by its signature and the structure that follows it. Linear in the size, since every value of
// every photo's metadata passes here: after each signature only a bounded number of bytes is
// looked at, however the structure that follows is made.
bool holdsPicture(const std::uint8_t* bytes, std::size_t size);
// Whether a text holds a picture, as its bytes or as base64, in which XMP keeps its pictures.
bool textHoldsPicture(const std::uint8_t* text, std::size_t size);
bool textHoldsPicture(const std::string& text);

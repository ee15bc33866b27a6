#pragma once

#include <QImage>

class DecodeBuffer;
class QImageReader;
struct RunSettings;

enum class PhotoResult;

// A photo as a run reads it: upright, without the texts its reader made of metadata the run does
// not carry. Null when it cannot be read.
QImage readPhoto(const RunSettings& settings, QImageReader& reader, DecodeBuffer& buffer);

// Stamps and resizes a photo read by readPhoto as the run writes it, before it is encoded: the
// same pixels for the run and for anything that shows what the run will write. Returns Saved when
// the image is ready to encode.
PhotoResult finishPhoto(const RunSettings& settings, QImage& image);

#pragma once

#include <QImage>

class DecodeBuffer;
class QImageReader;
struct RunSettings;

enum class PhotoResult;

// A photo as a run reads it: upright, without the texts its reader made of metadata the run does
// not carry. Null when it cannot be read.
QImage readPhoto(const RunSettings& settings, QImageReader& reader, DecodeBuffer& buffer);

// Whether readPhoto gives the same image of a file under both settings, so that a photo read
// once serves a change of the others.
bool readsAlike(const RunSettings& first, const RunSettings& second);

// Stamps and resizes a photo read by readPhoto as the run writes it, before it is encoded: the
// same pixels for the run and for anything that shows what the run will write. Returns Saved when
// the image is ready to encode.
PhotoResult finishPhoto(const RunSettings& settings, QImage& image);

#pragma once

#include "photomemory.h"

#include <QImage>
#include <QSize>

class DecodeBuffer;
class QImageReader;
struct RunSettings;

enum class PhotoResult;

// How a run decodes a photo: at its own size, or, when it is a JPEG photo the run scales down to a
// quarter or less anyway, at 1/2, 1/4 or 1/8 of it, the smallest that stays twice the result's size.
struct PhotoReduction {
    // The photo's own size, upright, that the result's size and the mark's follow from.
    QSize uprightSize;
    int denominator = 1;

    bool operator==(const PhotoReduction& other) const
    {
        return uprightSize == other.uprightSize && denominator == other.denominator;
    }
};

// The reduction for a photo, from its header alone.
PhotoReduction photoReductionOf(const RunSettings& settings, QImageReader& reader);

// What a photo needs in memory on its way to a file of the output format, from its header alone:
// its result's size follows from its upright size, a HEIF decode also holds the codec's planes,
// and the WebP and AVIF encoders hold several times the picture while they work.
PhotoMemory photoMemoryOfFile(QImageReader& reader, const RunSettings& settings, const QByteArray& outputFormat,
    const PhotoReduction& reduction);

// A photo as a run reads it: upright, without the texts its reader made of metadata the run does
// not carry, reduced as asked. Null when it cannot be read.
QImage readPhoto(const RunSettings& settings, QImageReader& reader, DecodeBuffer& buffer,
    const PhotoReduction& reduction = {});

// Whether readPhoto gives the same image of a file under both settings, so that a photo read
// once serves a change of the others.
bool readsAlike(const RunSettings& first, const RunSettings& second);

// Stamps and resizes a photo read by readPhoto as the run writes it, before it is encoded: the
// same pixels for the run and for anything that shows what the run will write. On a reduced photo
// the mark is reduced as much and the result has the size the photo at its own size would get,
// so the two look alike. Returns Saved when the image is ready to encode.
PhotoResult finishPhoto(const RunSettings& settings, QImage& image, const PhotoReduction& reduction = {});

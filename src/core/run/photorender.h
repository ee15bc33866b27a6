// A photo of a run read, stamped and resized by its plan, before it is encoded: the same pixels for
// the run and for the preview that shows what the run will write.
#pragma once

#include "photoplan.h"
#include "photoresult.h"
#include "readfailure.h"

#include <QImage>
#include <QString>

class DecodeBuffer;
class QImageReader;
struct RunSettings;

// A photo as a run reads it: upright, without the texts its reader made of metadata the run does
// not carry, decoded at the plan's reduction. Null when it cannot be read, and then the failure
// tells why, as far as its decoder knows.
QImage readPhoto(const RunSettings& settings, QImageReader& reader, DecodeBuffer& buffer, const PhotoPlan& plan,
    ReadFailure* failure = nullptr);

// Whether readPhoto gives the same image of a file under both settings, so that a photo read
// once serves a change of the others.
bool readsAlike(const RunSettings& first, const RunSettings& second);
// The same for two plans of one file: the same size and reduction.
bool readsAlike(const PhotoPlan& first, const PhotoPlan& second);

// Stamps and resizes a photo read by readPhoto as the run writes it, before it is encoded. On a
// reduced photo the mark is reduced as much and the result has the plan's size, the one the photo
// at its own size would get, so the two look alike. Without a plan the image is taken at its own
// size. Returns Saved when the image is ready to encode.
PhotoResult finishPhoto(const RunSettings& settings, QImage& image, const PhotoPlan& plan = {});
// The same with this line in place of the watermark's text, for a text that names each photo.
PhotoResult finishPhotoWithText(
    const RunSettings& settings, QImage& image, const PhotoPlan& plan, const QString& text);

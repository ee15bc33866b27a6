// JPEG photos decoded by libjpeg-turbo straight into Qt's 32-bit pixels, whole or reduced.
#pragma once

#include <QImage>

class QIODevice;

// What a decode made of a file.
enum class JpegOutcome {
    Decoded,
    // Not taken here (CMYK, a size other than the image's, a stream libjpeg refuses): the image is
    // left for Qt's reader to fill.
    LeftToQt,
    // The data runs out before the last row, or before the last scan of a progressive file. A file
    // that lacks only its end marker after every row is decoded.
    EndsEarly,
    // The coded data is damaged: rows came out of data that is missing or wrong.
    DamagedData,
};

// Decodes a JPEG file, read from the device's current position, into an image already made at the size and in
// the format that Qt's JPEG reader gives for it, with the same pixels, density, comments and colour profile
// as that reader, but letting libjpeg-turbo write the 32-bit pixels itself, where Qt's reader repacks every
// row. Only colour or grey files are taken. A file cut short or with damaged coded data is told as such,
// where Qt's reader would give its missing rows grey.
// With a denominator of 2, 4 or 8, libjpeg decodes the file at that fraction of its size (each side
// rounded up), scaling in the DCT, for an image made at that size; Qt's reader has no such pixels.
JpegOutcome decodeJpeg(QIODevice& device, QImage& image, int denominator = 1);
// Decodes the coded data of a JPEG file that the decoder leaves to Qt's reader (CMYK) at an eighth
// of its size into nothing, to tell whether it is whole: EndsEarly or DamagedData as decodeJpeg
// tells them, else LeftToQt.
JpegOutcome checkJpegData(QIODevice& device);

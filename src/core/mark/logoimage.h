// Logos as read from their files, and at the widths the photos ask for.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// A logo as read from its file: the image at its own size and, for an SVG logo, the document it
// was rendered from, so that other sizes are drawn from the vector rather than scaled.
struct LogoImage {
    QImage image;
    QByteArray svg;
};

// Reads a logo. An SVG document is rendered at its declared size, with every reference to
// anything outside the file dropped first, so that rendering reads nothing else; other images are
// read as readImage reads them. The image is null when the file cannot be read or rendered.
LogoImage readLogoImage(const QString& path);

// The same for an SVG document already read.
LogoImage svgLogo(const QByteArray& document);

// The logo at a width, its height in proportion to the nearest pixel: rendered from the SVG
// document when there is one, otherwise scaled from the image with smooth filtering. Null when it
// would take more memory than the readers' allocation limit lets an image take.
QImage logoAtWidth(const QImage& logo, const QByteArray& svg, int width);

class QPainter;
class QRectF;

// Renders an SVG logo into a rectangle through the painter's transform, so that a turned logo is
// drawn from its vector rather than turned as pixels.
void paintSvgLogo(QPainter& painter, const QByteArray& svg, const QRectF& target);

// Logos read: SVG documents cleaned of outside references and rendered, other images read as photos
// are; and scaled or rendered anew at a width.
#include "logoimage.h"
#include "allocationlimit.h"
#include "imagefiles.h"
#include "lanczosresampler.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <mutex>

namespace {

// Qt does not document QSvgRenderer as thread-safe, so one renders at a time.
std::mutex svgRendering;

// No raster format the program reads starts with '<': such a file is taken as an SVG document.
bool looksLikeXml(QByteArray head)
{
    if (head.startsWith("\xef\xbb\xbf"))
        head.remove(0, 3);
    return head.trimmed().startsWith('<');
}

// Links within the document and data carried in it are all that rendering may follow.
bool isOutsideReference(const QXmlStreamAttribute& attribute)
{
    if (attribute.name() != QLatin1String("href"))
        return false;
    const QStringView target = attribute.value().trimmed();
    return !target.startsWith(QLatin1Char('#'))
        && !target.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

bool hasOutsideReference(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (isOutsideReference(attribute))
                return true;
        }
    }
    return false;
}

// Qt SVG loads an <image> from any file its link names, so those links are taken out.
QByteArray withoutOutsideReferences(const QByteArray& svg)
{
    if (!hasOutsideReference(svg))
        return svg;
    QByteArray cleaned;
    QXmlStreamReader reader(svg);
    QXmlStreamWriter writer(&cleaned);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            writer.writeCurrentToken(reader);
            continue;
        }
        writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
        for (const QXmlStreamNamespaceDeclaration& declaration : reader.namespaceDeclarations())
            writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            if (!isOutsideReference(attribute))
                writer.writeAttribute(attribute);
        }
    }
    return reader.hasError() ? QByteArray() : cleaned;
}

QImage renderedSvg(const QByteArray& svg, const QSize& size)
{
    const std::lock_guard<std::mutex> lock(svgRendering);
    QSvgRenderer renderer(svg);
    if (!renderer.isValid() || size.isEmpty() || !fitsAllocationLimit(size))
        return QImage();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

QSize declaredSvgSize(const QByteArray& svg)
{
    const std::lock_guard<std::mutex> lock(svgRendering);
    const QSvgRenderer renderer(svg);
    return renderer.isValid() ? renderer.defaultSize() : QSize();
}

} // namespace

LogoImage svgLogo(const QByteArray& document)
{
    const QByteArray svg = withoutOutsideReferences(document);
    const QImage image = renderedSvg(svg, declaredSvgSize(svg));
    if (image.isNull())
        return {};
    return { image, svg };
}

LogoImage readLogoImage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (looksLikeXml(file.peek(64)))
        return svgLogo(file.readAll());
    file.close();
    // Qt's SVG reader would render a compressed document with the links this program drops.
    const QByteArray format = QImageReader::imageFormat(path);
    if (format == "svg" || format == "svgz")
        return {};
    return { readImage(path), QByteArray() };
}

QImage logoAtWidth(const QImage& logo, const QByteArray& svg, int width)
{
    if (logo.isNull() || width < 1)
        return QImage();
    const int height = qMax(1, qRound(qreal(logo.height()) * width / logo.width()));
    if (!fitsAllocationLimit(QSize(width, height)))
        return QImage();
    if (!svg.isEmpty())
        return renderedSvg(svg, QSize(width, height));
    return lanczosResized(logo, QSize(width, height));
}

void paintSvgLogo(QPainter& painter, const QByteArray& svg, const QRectF& target)
{
    const std::lock_guard<std::mutex> lock(svgRendering);
    QSvgRenderer renderer(svg);
    if (renderer.isValid())
        renderer.render(&painter, target);
}

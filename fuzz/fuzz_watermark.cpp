// Feeds arbitrary bytes through the path every source file of a run takes: read by the photo
// formats alone (libheif reads HEIC and AVIF), stamp with a logo or a text, resize, write in one of
// the output formats, carry the input's metadata into what was written (exiv2 parses the input's
// EXIF, IPTC and XMP, whatever they hold; for AVIF the encoder writes them), and read it back. The
// decoded image is also painted as a logo, as a user's logo file would be, and the text and the
// logo at a share of the canvas and within a margin; bytes that are an SVG document are drawn as an
// SVG logo at its own size and at a share. Whenever the program's own JPEG decoder takes an input,
// it must give exactly what Qt's reader gives.

#include "heifdecoder.h"
#include "imagefiles.h"
#include "jpegdecoder.h"
#include "logoimage.h"
#include "metadatalibrary.h"
#include "photometadata.h"
#include "resize.h"
#include "watermark.h"

#include <QBuffer>
#include <QColorSpace>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The last eight bytes of an input choose the settings, so any image file followed by eight bytes
// makes a seed: output format, anchor, opacity, flags, width, height, quality and point size.
constexpr std::size_t settingsSize = 8;

const char* const outputFormats[]
    = { "bmp", "jpg", "jpeg", "png", "ppm", "tiff", "xbm", "xpm", "webp", "avif" };

// The AV1 encoder takes seconds for a few megapixels under the sanitizers; what it is handed is
// the fuzzer's concern only as far as sizes go, which small images cover.
constexpr int largestAvifSide = 512;

enum Flag : std::uint8_t {
    UsesText = 1,
    Bold = 2,
    Italic = 4,
    Underline = 8,
    Resizes = 16,
    KeepsAspect = 32,
    HasWidth = 64,
    HasHeight = 128,
};

struct Settings {
    QByteArray format;
    Watermark watermark;
    ResizeSettings resize;
    int quality = -1;
};

Settings settingsFrom(const std::uint8_t* bytes)
{
    Settings settings;
    settings.format = outputFormats[bytes[0] % std::size(outputFormats)];
    settings.watermark.anchor = Anchor(bytes[1] % 9);
    settings.watermark.opacityPercent = bytes[2] % 101;
    const std::uint8_t flags = bytes[3];
    settings.watermark.usesText = flags & UsesText;
    settings.resize.enabled = flags & Resizes;
    settings.resize.keepsAspect = flags & KeepsAspect;
    settings.resize.width = (flags & HasWidth) ? bytes[4] : -1;
    settings.resize.height = (flags & HasHeight) ? bytes[5] : -1;
    settings.quality = bytes[6] % 101;

    TextStyle style;
    style.baseFont = QFont(QStringLiteral("Liberation Sans"));
    style.bold = flags & Bold;
    style.italic = flags & Italic;
    style.underline = flags & Underline;
    style.pointSize = QString::number(bytes[7] % 97);
    settings.watermark.font = textWatermarkFont(style);
    settings.watermark.text = QStringLiteral("Imprinta © 2024 — 写真");
    settings.watermark.color = QColor(40, 90, 200);
    return settings;
}

QImage makeLogo()
{
    QImage logo(13, 7, QImage::Format_ARGB32);
    logo.fill(QColor(200, 30, 30, 160));
    return logo;
}

// The size and margin of the marks painted on the canvas, from the bytes that size the resize.
void sizeOnCanvas(Watermark& watermark, const std::uint8_t* bytes)
{
    watermark.size = { MarkSizeMode(bytes[4] % 5), 1 + bytes[5] % 100 };
    watermark.marginPercent = bytes[6] % 26;
}

void paintOnCanvas(const Watermark& watermark)
{
    QPainter painter;
    QImage canvas(64, 48, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    if (!paintWatermark(painter, canvas, watermark))
        std::abort();
}

void paintAsSvgLogo(const QByteArray& bytes, const Watermark& sized)
{
    const LogoImage logo = svgLogo(bytes);
    if (logo.image.isNull())
        return;
    Watermark watermark = sized;
    watermark.usesText = false;
    watermark.logo = logo.image;
    watermark.logoSvg = logo.svg;
    paintOnCanvas(watermark);
    watermark.size.mode = MarkSizeMode::OwnSize;
    paintOnCanvas(watermark);
}

bool sameBytes(const QImage& first, const QImage& second)
{
    for (int y = 0; y < first.height(); ++y) {
        if (std::memcmp(first.constScanLine(y), second.constScanLine(y), size_t(first.bytesPerLine())) != 0)
            return false;
    }
    return true;
}

void checkJpegDecoder(const QByteArray& bytes)
{
    QBuffer qtInput;
    qtInput.setData(bytes);
    qtInput.open(QIODevice::ReadOnly);
    QImageReader reader(&qtInput);
    if (reader.format() != "jpeg")
        return;
    const QImage expected = reader.read();
    if (expected.isNull())
        return;
    // Decoded at a quarter of its size, as a run does for a resize, a damaged file must not crash
    // libjpeg's scaled decoding either.
    QImage reduced((expected.width() + 3) / 4, (expected.height() + 3) / 4, expected.format());
    QBuffer reducedInput;
    reducedInput.setData(bytes);
    reducedInput.open(QIODevice::ReadOnly);
    decodeJpeg(reducedInput, reduced, 4);
    QImage decoded(expected.size(), expected.format());
    QBuffer ownInput;
    ownInput.setData(bytes);
    ownInput.open(QIODevice::ReadOnly);
    if (decodeJpeg(ownInput, decoded) != JpegOutcome::Decoded)
        return;
    if (!sameBytes(decoded, expected) || decoded.text() != expected.text()
        || decoded.dotsPerMeterX() != expected.dotsPerMeterX()
        || decoded.dotsPerMeterY() != expected.dotsPerMeterY()
        || decoded.colorSpace() != expected.colorSpace())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Text needs fonts, and fonts need a GUI application; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Every thread of Qt's pool makes a GLib main context for its event dispatcher as it starts
    // (QThreadPrivate::start, QEventDispatcherGlib, g_main_context_new: 2032 bytes from g_malloc0
    // and two small lists). Now and then the leak check after an input finds one of them reachable
    // from no thread, whichever input came then, and the input never reproduces it. No image path
    // needs an event loop on those threads, so Qt's own dispatcher serves instead of GLib's.
    qputenv("QT_NO_GLIB", "1");
    static int argc = 1;
    static char name[] = "fuzz_watermark";
    static char* argv[] = { name, nullptr };
    new QGuiApplication(argc, argv);
    // Fonts are found and cached on first use; doing that here keeps those lasting allocations out
    // of the leak check that follows every input.
    QImage warmUp(8, 8, QImage::Format_RGB32);
    QPainter painter(&warmUp);
    painter.setFont(QFont(QStringLiteral("Liberation Sans")));
    painter.drawText(warmUp.rect(), Qt::AlignCenter, QStringLiteral("Imprinta"));
    painter.end();
    // Large images only cost time here: 32 MB still takes a few megapixels. The program's own
    // limit is the bad-input test's concern.
    QImageReader::setAllocationLimit(32);
    prepareMetadataLibrary();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < settingsSize)
        return 0;
    Settings settings = settingsFrom(data + size - settingsSize);
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size - settingsSize));
    checkJpegDecoder(bytes);
    Watermark sized = settings.watermark;
    sizeOnCanvas(sized, data + size - settingsSize);
    paintAsSvgLogo(bytes, sized);
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    QImageReader photoReader(&input);
    if (!limitToPhotoFormats(photoReader))
        return 0;
    QImage image = readImage(&input);
    if (image.isNull())
        return 0;

    QPainter painter;
    QImage canvas(64, 48, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    Watermark asLogo = settings.watermark;
    asLogo.usesText = false;
    asLogo.logo = image;
    if (!paintWatermark(painter, canvas, asLogo))
        std::abort();
    asLogo.size = sized.size;
    asLogo.marginPercent = sized.marginPercent;
    paintOnCanvas(asLogo);
    sized.usesText = true;
    paintOnCanvas(sized);

    if (!settings.watermark.usesText)
        settings.watermark.logo = makeLogo();
    if (!paintWatermark(painter, image, settings.watermark))
        std::abort();

    // Keeping the aspect of a thin image can ask for a huge result; small images keep it in bounds.
    if (image.width() <= 256 && image.height() <= 256 && !applyResize(image, settings.resize))
        return 0;

    QByteArray encoded;
    if (settings.format == "avif") {
        if (image.width() > largestAvifSide || image.height() > largestAvifSide)
            return 0;
        HeifMetadataBlocks blocks;
        metadataBlocksFromBytes(bytes, image.size(), blocks);
        if (!encodeImage(image, settings.format, settings.quality, blocks, encoded))
            return 0;
    } else {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        if (!writeImage(image, &sink, settings.format, settings.quality))
            return 0;
        sink.close();
        // Metadata that cannot be carried leaves the result exactly as it was encoded.
        encoded = sink.data();
        const QByteArray withoutMetadata = encoded;
        const MetadataOutcome outcome = carryMetadataFromBytes(bytes, settings.format, encoded);
        if (outcome != MetadataOutcome::Carried && outcome != MetadataOutcome::XmpNotCarried
            && encoded != withoutMetadata)
            std::abort();
    }
    QBuffer output;
    output.setData(encoded);
    output.open(QIODevice::ReadOnly);
    // What the program wrote, it must be able to read again. Qt's readers refuse some sizes that its
    // writers take (an XBM wider than 32767), so this holds for ordinary sizes only.
    const QImage written = readImage(&output);
    if (image.width() <= 8192 && image.height() <= 8192 && written.size() != image.size())
        std::abort();
    return 0;
}

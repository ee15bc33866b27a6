// A logo and a line of text laid out as one block, sized as a whole and painted in its own
// coordinates.
#include "markblock.h"
#include "logoimage.h"
#include "scaledlogocache.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

struct LineOfText {
    QFont font;
    qreal scale = 1;
    QSizeF size;
    qreal ascent = 0;
};

LineOfText lineOf(const QFont& font, qreal scale, const QString& text, const QPaintDevice& resolution)
{
    const QFontMetricsF metrics(font, &resolution);
    return { font, scale, QSizeF(metrics.horizontalAdvance(text), metrics.height()), metrics.ascent() };
}

QImage logoAtWidthOf(const Watermark& watermark, int width)
{
    if (width == watermark.logo.width())
        return watermark.logo;
    if (watermark.scaledLogos)
        return watermark.scaledLogos->logoAtWidth(watermark.logo, watermark.logoSvg, width);
    return logoAtWidth(watermark.logo, watermark.logoSvg, width);
}

// A text alone is fitted to its width as a level text is; with a logo, the block as a whole is.
MarkBlock textBlock(const Watermark& watermark, int width, const QPaintDevice& resolution)
{
    const FittedText fitted = width == 0 ? FittedText { watermark.font, 1 }
                                         : fitTextToWidth(watermark.font, watermark.text, width, resolution);
    const LineOfText line = lineOf(fitted.font, fitted.scale, watermark.text, resolution);
    MarkBlock block;
    block.size = line.size * line.scale;
    block.text = watermark.text;
    block.font = line.font;
    block.textScale = line.scale;
    block.textAscent = line.ascent;
    block.color = watermark.color;
    block.lineHeight = line.size.height() * line.scale;
    return block;
}

MarkBlock logoBlock(const Watermark& watermark, int width)
{
    MarkBlock block;
    const QSize own = watermark.logo.size();
    if (own.isEmpty())
        return block;
    const int scaledWidth = width == 0 ? own.width() : width;
    const int scaledHeight
        = width == 0 ? own.height() : qMax(1, qRound(qreal(own.height()) * width / own.width()));
    block.size = QSizeF(scaledWidth, scaledHeight);
    block.logoRect = QRectF(QPointF(0, 0), block.size);
    return block;
}

// The logo at its own size and the line at its points, arranged, then scaled as one to the width.
MarkBlock logoWithTextBlock(const Watermark& watermark, int width, const QPaintDevice& resolution)
{
    const QSizeF logo = watermark.logo.size();
    const LineOfText line = lineOf(watermark.font, 1, watermark.text, resolution);
    const qreal gap = line.size.height() * logoTextGapPerLineHeight;
    MarkBlock block;
    QPointF logoAt;
    if (watermark.textPlacement == TextPlacement::BelowLogo) {
        block.size = QSizeF(qMax(logo.width(), line.size.width()), logo.height() + gap + line.size.height());
        logoAt = QPointF((block.size.width() - logo.width()) / 2, 0);
        block.textOrigin = QPointF((block.size.width() - line.size.width()) / 2, logo.height() + gap);
    } else {
        block.size = QSizeF(logo.width() + gap + line.size.width(), qMax(logo.height(), line.size.height()));
        logoAt = QPointF(0, (block.size.height() - logo.height()) / 2);
        block.textOrigin = QPointF(logo.width() + gap, (block.size.height() - line.size.height()) / 2);
    }
    const qreal scale = width == 0 || block.size.width() <= 0 ? 1 : width / block.size.width();
    block.size *= scale;
    block.logoRect = QRectF(logoAt * scale, logo * scale);
    block.textOrigin *= scale;
    block.text = watermark.text;
    block.font = line.font;
    block.textScale = scale;
    block.textAscent = line.ascent;
    block.color = watermark.color;
    block.lineHeight = line.size.height() * scale;
    return block;
}

// A turned raster logo shrunk in the block is oversampled, from the logo resampled to the
// oversampling's multiple of its size in the block where that is smaller than its own.
void takeTurnedLogo(MarkBlock& block, const Watermark& watermark)
{
    block.logo = watermark.logo;
    block.logoSvg = watermark.logoSvg;
    block.isLogoOversampled = logoIsOversampled(block, watermark);
    if (!block.isLogoOversampled)
        return;
    const int width = qRound(block.logoRect.width() * turnedLogoOversampling);
    if (width >= watermark.logo.width())
        return;
    const QImage smaller = logoAtWidthOf(watermark, width);
    if (!smaller.isNull())
        block.logo = smaller;
}

// A level logo is scaled or rendered to its whole pixels, as a logo alone is; a turned one is
// drawn from its own size, or oversampled, through the turn.
void takeLogo(MarkBlock& block, const Watermark& watermark)
{
    if (block.logoRect.isEmpty())
        return;
    if (block.isTurned) {
        takeTurnedLogo(block, watermark);
        return;
    }
    block.logoRect = QRectF(block.logoRect.topLeft().toPoint(),
        QSizeF(qRound(block.logoRect.width()), qRound(block.logoRect.height())));
    block.logo = logoAtWidthOf(watermark, qMax(1, qRound(block.logoRect.width())));
}

// A transparent pixel around the logo, so that its turned edges are filtered as its inside is.
QImage withTransparentBorder(const QImage& logo)
{
    QImage bordered(logo.size() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    bordered.fill(Qt::transparent);
    QPainter painter(&bordered);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(1, 1), logo);
    return bordered;
}

} // namespace

MarkBlock markBlockLayoutOf(const Watermark& watermark, const QSize& photoSize, const QPaintDevice& resolution)
{
    const int width = markTargetWidth(watermark.size, photoSize);
    MarkBlock block;
    if (!watermark.usesText)
        block = logoBlock(watermark, width);
    else if (!watermark.usesLogoWithText)
        block = textBlock(watermark, width, resolution);
    else
        block = logoWithTextBlock(watermark, width, resolution);
    block.isTurned = watermark.angleDegrees != 0;
    return block;
}

bool logoIsOversampled(const MarkBlock& block, const Watermark& watermark)
{
    return block.isTurned && watermark.logoSvg.isEmpty() && !block.logoRect.isEmpty()
        && block.logoRect.width() < watermark.logo.width();
}

MarkBlock markBlockOf(const Watermark& watermark, const QSize& photoSize, const QPaintDevice& resolution)
{
    MarkBlock block = markBlockLayoutOf(watermark, photoSize, resolution);
    takeLogo(block, watermark);
    return block;
}

void paintMarkBlock(QPainter& painter, const MarkBlock& block)
{
    paintMarkLogo(painter, block);
    paintMarkText(painter, block);
}

void paintMarkLogo(QPainter& painter, const MarkBlock& block)
{
    if (block.logo.isNull())
        return;
    if (!block.isTurned) {
        painter.drawImage(block.logoRect.topLeft(), block.logo);
        return;
    }
    if (!block.logoSvg.isEmpty()) {
        paintSvgLogo(painter, block.logoSvg, block.logoRect);
        return;
    }
    const qreal pixelWidth = block.logoRect.width() / block.logo.width();
    const qreal pixelHeight = block.logoRect.height() / block.logo.height();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(block.logoRect.adjusted(-pixelWidth, -pixelHeight, pixelWidth, pixelHeight),
        withTransparentBorder(block.logo));
}

void paintMarkText(QPainter& painter, const MarkBlock& block)
{
    if (block.text.isEmpty())
        return;
    painter.save();
    painter.translate(block.textOrigin);
    painter.scale(block.textScale, block.textScale);
    if (block.isTurned) {
        // Turned glyphs are filled from their outlines: the painter's turned glyph cache puts each
        // glyph at a whole pixel and hints it to a grid the turn no longer has. The outlines take
        // their points at the layer's resolution, as drawn text does.
        QFont outlines(block.font, painter.device());
        outlines.setHintingPreference(QFont::PreferNoHinting);
        QPainterPath line;
        line.addText(QPointF(0, block.textAscent), outlines, block.text);
        painter.fillPath(line, block.color);
    } else {
        painter.setFont(block.font);
        painter.setPen(block.color);
        painter.drawText(QPointF(0, block.textAscent), block.text);
    }
    painter.restore();
}

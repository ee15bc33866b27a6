#include "watermark.h"

#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace {

enum class Place { Start, Middle, End };

// The anchors run row by row, three to a row.
Place horizontalPlace(Anchor anchor) { return Place(int(anchor) % 3); }

Place verticalPlace(Anchor anchor) { return Place(int(anchor) / 3); }

int offsetFor(Place place, int outer, int inner)
{
    switch (place) {
    case Place::Start:
        return 0;
    case Place::Middle:
        return outer / 2 - inner / 2;
    case Place::End:
        break;
    }
    return outer - inner;
}

// The painter refuses palette images, and on 1-bit images it rounds a stamp to black or nothing;
// either way the stamp would be lost, so such images are painted in full colour.
void makePaintable(QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        break;
    default:
        break;
    }
}

// When the painter is translucent, Qt's raster engine hands each glyph's and each logo's spans to
// the global thread pool in small batches and waits for every batch, which on a photo costs
// several times the blending itself. Painting from one of the pool's own threads makes it blend in
// place: the same pixels, in a third of the time. On small images the hand-over costs more than
// it saves.
constexpr qint64 handOverPixels = 1000000;

template <typename Painting> void paintOnPoolThread(const QImage& image, Painting painting)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    // Waiting from within the pool for another of its threads could wait forever.
    if (qint64(image.width()) * image.height() < handOverPixels || pool->contains(QThread::currentThread())) {
        painting();
        return;
    }
    // The hand-over and the hand-back are ordered by one mutex made before any thread of the
    // pool, a primitive that ThreadSanitizer follows; Qt's pool and semaphores hand over through
    // futexes that it cannot see. The painting itself runs outside the mutex.
    static std::mutex handOver;
    std::condition_variable handedBack;
    bool isDone = false;
    std::unique_lock<std::mutex> lock(handOver);
    pool->start([state = std::make_pair(&painting, &isDone), signal = &handedBack] {
        {
            std::lock_guard<std::mutex> takeOver(handOver);
        }
        (*state.first)();
        std::lock_guard<std::mutex> handBack(handOver);
        *state.second = true;
        signal->notify_one();
    });
    handedBack.wait(lock, [&] { return isDone; });
}

bool paintOn(QPainter& painter, QImage& image, const Watermark& watermark)
{
    if (!painter.begin(&image))
        return false;
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(watermark.opacityPercent / 100.0);
    if (watermark.usesText) {
        painter.setFont(watermark.font);
        painter.setPen(watermark.color);
        painter.drawText(image.rect(), int(textAlignment(watermark.anchor)), watermark.text);
    } else {
        painter.drawImage(
            QPointF(logoPosition(watermark.anchor, image.size(), watermark.logo.size())), watermark.logo);
    }
    painter.end();
    return true;
}

} // namespace

QPoint logoPosition(Anchor anchor, const QSize& imageSize, const QSize& logoSize)
{
    return QPoint(offsetFor(horizontalPlace(anchor), imageSize.width(), logoSize.width()),
        offsetFor(verticalPlace(anchor), imageSize.height(), logoSize.height()));
}

Qt::Alignment textAlignment(Anchor anchor)
{
    static const Qt::Alignment horizontal[] = { Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight };
    static const Qt::Alignment vertical[] = { Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom };
    return horizontal[int(horizontalPlace(anchor))] | vertical[int(verticalPlace(anchor))];
}

QFont textWatermarkFont(const TextStyle& style)
{
    QFont font = style.baseFont;
    if (style.bold)
        font.setWeight(QFont::Bold);
    if (style.italic)
        font.setItalic(true);
    if (style.underline)
        font.setUnderline(true);
    const qreal pointSize = style.pointSize.toDouble();
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    return font;
}

bool paintWatermark(QPainter& painter, QImage& image, const Watermark& watermark)
{
    makePaintable(image);
    bool painted = false;
    paintOnPoolThread(image, [&] { painted = paintOn(painter, image, watermark); });
    return painted;
}

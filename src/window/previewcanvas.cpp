#include "previewcanvas.h"

#include <QPaintEvent>
#include <QPainter>

PreviewCanvas::PreviewCanvas(QWidget* parent)
    : QWidget(parent)
{
}

void PreviewCanvas::showFitted(const QImage& image)
{
    shown = image;
    atFullSize = false;
    update();
}

void PreviewCanvas::showAtFullSize(const QImage& image)
{
    shown = image;
    atFullSize = true;
    resize(sizeHint());
    update();
}

QSize PreviewCanvas::sizeHint() const
{
    if (!atFullSize || shown.isNull())
        return QWidget::sizeHint();
    return (QSizeF(shown.size()) / devicePixelRatioF()).toSize();
}

// The picture comes fitted to the canvas, but until a new one arrives after a resize the one at
// hand is scaled to fit on the fly, so the window never shows a picture that overflows it.
QRect PreviewCanvas::fittedRect() const
{
    QSizeF size = QSizeF(shown.size()) / devicePixelRatioF();
    if (size.width() > width() || size.height() > height())
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QSize whole = size.toSize();
    return QRect(QPoint((width() - whole.width()) / 2, (height() - whole.height()) / 2), whole);
}

void PreviewCanvas::paintEvent(QPaintEvent* event)
{
    if (shown.isNull())
        return;
    QPainter painter(this);
    if (atFullSize) {
        const qreal ratio = devicePixelRatioF();
        const QRect exposed = event->rect();
        const QRectF source(QPointF(exposed.topLeft()) * ratio, QSizeF(exposed.size()) * ratio);
        painter.drawImage(QRectF(exposed), shown, source);
        return;
    }
    const QRect target = fittedRect();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, target.size() != shown.size());
    painter.drawImage(target, shown);
}

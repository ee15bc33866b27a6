#pragma once

#include <QImage>
#include <QWidget>

// Shows the preview's picture: fitted within itself, centred, or at its own size, one image pixel
// to one screen pixel, for a scroll area to move over. It paints only the part that is exposed,
// so even a 45-megapixel photo costs the window's thread no more than the screen it covers.
class PreviewCanvas : public QWidget {
    Q_OBJECT

public:
    explicit PreviewCanvas(QWidget* parent = nullptr);

    void showFitted(const QImage& image);
    void showAtFullSize(const QImage& image);
    const QImage& picture() const { return shown; }
    bool isAtFullSize() const { return atFullSize; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect fittedRect() const;

    QImage shown;
    bool atFullSize = false;
};

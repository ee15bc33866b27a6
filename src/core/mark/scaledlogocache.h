// A run's logo at each width and reduction its photos ask for, made once and shared by its workers.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>

#include <deque>
#include <map>
#include <mutex>

// A watermark's logo at each width its photos ask for, made once and shared by a run's workers.
// It keeps logos of at most so many bytes, dropping the oldest first, so that a folder of many
// sizes at a large share does not keep a large logo for each; the newest is always kept.
class ScaledLogoCache {
public:
    static constexpr qint64 defaultKeptBytes = qint64(256) << 20;

    explicit ScaledLogoCache(qint64 keptBytes = defaultKeptBytes)
        : keptBytes(keptBytes)
    {
    }

    // The run's logo (with its SVG document, if any) at a width, as logoAtWidth makes it.
    QImage logoAtWidth(const QImage& logo, const QByteArray& svg, int width);
    // A logo of the run reduced for its place on a photo decoded reduced (markReducedAt), made
    // once for each reduction and remainder of its place rather than once a photo.
    QImage reducedAt(const QImage& logo, int denominator, const QPoint& position);

private:
    // Guards logos. It is held while a logo is made, so that workers asking for one width at once
    // make it once between them, and so that only one SVG renderer is at work at a time: Qt does
    // not document QSvgRenderer as thread-safe.
    const qint64 keptBytes;
    std::mutex scaling;
    std::map<int, QImage> logos;
    std::deque<int> widthsByAge;
    qint64 bytes = 0;
    struct ReducedLogo {
        qint64 sourceKey;
        int denominator;
        QPoint remainder;
        QImage logo;
    };
    // The latest few, under the same mutex: a run has one logo, or one for each width.
    std::deque<ReducedLogo> reducedLogos;
};

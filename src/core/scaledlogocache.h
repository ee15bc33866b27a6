#pragma once

#include <QImage>

#include <map>
#include <mutex>

struct Watermark;

// A watermark's logo at each width its photos ask for, made once and shared by a run's workers.
class ScaledLogoCache {
public:
    QImage logoAtWidth(const Watermark& watermark, int width);

private:
    // Guards logos. It is held while a logo is made, so that workers asking for one width at once
    // make it once between them, and so that only one SVG renderer is at work at a time: Qt does
    // not document QSvgRenderer as thread-safe.
    std::mutex scaling;
    std::map<int, QImage> logos;
};

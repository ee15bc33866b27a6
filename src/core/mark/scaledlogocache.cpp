// The scaled and reduced logos kept for a run, the oldest dropped beyond the cache's bytes.
#include "scaledlogocache.h"
#include "logoimage.h"
#include "reducedmark.h"

QImage ScaledLogoCache::logoAtWidth(const QImage& logo, const QByteArray& svg, int width)
{
    std::lock_guard<std::mutex> lock(scaling);
    const auto found = logos.find(width);
    if (found != logos.end())
        return found->second;
    const QImage scaled = ::logoAtWidth(logo, svg, width);
    logos.emplace(width, scaled);
    widthsByAge.push_back(width);
    bytes += scaled.sizeInBytes();
    while (bytes > keptBytes && widthsByAge.size() > 1) {
        const auto oldest = logos.find(widthsByAge.front());
        bytes -= oldest->second.sizeInBytes();
        logos.erase(oldest);
        widthsByAge.pop_front();
    }
    return scaled;
}

QImage ScaledLogoCache::reducedAt(const QImage& logo, int denominator, const QPoint& position)
{
    constexpr size_t keptReducedLogos = 16;
    const QPoint remainder(position.x() & (denominator - 1), position.y() & (denominator - 1));
    std::lock_guard<std::mutex> lock(scaling);
    for (const ReducedLogo& reduced : reducedLogos) {
        if (reduced.sourceKey == logo.cacheKey() && reduced.denominator == denominator
            && reduced.remainder == remainder)
            return reduced.logo;
    }
    const QImage reduced = markReducedAt(logo, denominator, position);
    if (reducedLogos.size() == keptReducedLogos)
        reducedLogos.pop_front();
    reducedLogos.push_back({ logo.cacheKey(), denominator, remainder, reduced });
    return reduced;
}

#include "scaledlogocache.h"
#include "logoimage.h"
#include "watermark.h"

QImage ScaledLogoCache::logoAtWidth(const Watermark& watermark, int width)
{
    std::lock_guard<std::mutex> lock(scaling);
    const auto found = logos.find(width);
    if (found != logos.end())
        return found->second;
    const QImage logo = ::logoAtWidth(watermark.logo, watermark.logoSvg, width);
    logos.emplace(width, logo);
    widthsByAge.push_back(width);
    bytes += logo.sizeInBytes();
    while (bytes > keptBytes && widthsByAge.size() > 1) {
        const auto oldest = logos.find(widthsByAge.front());
        bytes -= oldest->second.sizeInBytes();
        logos.erase(oldest);
        widthsByAge.pop_front();
    }
    return logo;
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

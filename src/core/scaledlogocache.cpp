#include "scaledlogocache.h"
#include "logoimage.h"
#include "watermark.h"

QImage ScaledLogoCache::logoAtWidth(const Watermark& watermark, int width)
{
    std::lock_guard<std::mutex> lock(scaling);
    const auto found = logos.find(width);
    if (found != logos.end())
        return found->second;
    // The leading :: reaches the free function; without it the name would mean this method.
    const QImage logo = ::logoAtWidth(watermark.logo, watermark.logoSvg, width);
    logos.emplace(width, logo);
    widthsByAge.push_back(width);
    bytes += logo.sizeInBytes();
    // Age counts from creation, not last use. Callers' copies share the pixels, so dropping an
    // entry leaves them valid.
    while (bytes > keptBytes && widthsByAge.size() > 1) {
        const auto oldest = logos.find(widthsByAge.front());
        bytes -= oldest->second.sizeInBytes();
        logos.erase(oldest);
        widthsByAge.pop_front();
    }
    return logo;
}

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
    return logo;
}

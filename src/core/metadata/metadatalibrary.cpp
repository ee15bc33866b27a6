// exiv2's XMP toolkit set up with a lock, and its log silenced.
#include "metadatalibrary.h"

#include <exiv2/error.hpp>
#include <exiv2/xmp_exiv2.hpp>

#include <atomic>

namespace {

std::atomic_bool isReady { false };

// Serialises the XMP toolkit's shared state, which exiv2 reaches from every thread that parses or
// writes an XMP packet. exiv2 takes it too, within a parse this program holds it for, so it is
// recursive.
std::recursive_mutex xmpToolkitMutex;

void lockXmpToolkit(void* mutex, bool locks)
{
    auto* toolkitMutex = static_cast<std::recursive_mutex*>(mutex);
    if (locks)
        toolkitMutex->lock();
    else
        toolkitMutex->unlock();
}

} // namespace

void prepareMetadataLibrary()
{
    if (isReady.load())
        return;
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    // Without a lock function exiv2 would set the toolkit up lazily, unguarded, on whichever
    // worker first meets an XMP packet.
    const auto lock = xmpToolkitLock();
    Exiv2::XmpParser::initialize(lockXmpToolkit, &xmpToolkitMutex);
    isReady.store(true);
}

bool isMetadataLibraryReady() { return isReady.load(); }

std::unique_lock<std::recursive_mutex> xmpToolkitLock()
{
    return std::unique_lock<std::recursive_mutex>(xmpToolkitMutex);
}

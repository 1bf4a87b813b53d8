/*
 * Vets and records the links a game opens, passing them to the desktop if so configured, and gives
 * a world its Platform on demand.
 */
#include "engine/platform/platform.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

bool Platform::OpenLink(const std::string& url) {
    if (const Result<> openable = IsOpenableLink(url); !openable) {
        Log::Error("not opening a link: " + openable.error());
        return false;
    }
    // Recorded before the hand-over, so a link whose handler fails to start is still listed.
    opened_.push_back(url);
    if (handling_ == LinkHandling::recordOnly) return true;
    if (const Result<> opened = opener_.Open(url); !opened) {
        Log::Error("not opening the link " + url + ": " + opened.error());
        return false;
    }
    return true;
}

Platform& PlatformOf(World& world) {
    if (Platform* existing = world.system<Platform>()) return *existing;
    return world.AddSystem<Platform>();
}

} // namespace engine

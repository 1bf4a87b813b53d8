#include "engine/platform/platform.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

bool Platform::OpenLink(const std::string& url) {
    std::string error;
    if (!IsOpenableLink(url, error)) {
        Log::Error("not opening a link: " + error);
        return false;
    }
    opened_.push_back(url);
    if (handling_ == LinkHandling::recordOnly) return true;
    if (!opener_.Open(url, error)) {
        Log::Error("not opening the link " + url + ": " + error);
        return false;
    }
    return true;
}

Platform& PlatformOf(World& world) {
    if (Platform* existing = world.system<Platform>()) return *existing;
    return world.AddSystem<Platform>();
}

} // namespace engine

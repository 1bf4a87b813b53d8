/*
 * Finds a world's remote configuration service, adding its system on the first request.
 */
#include "engine/core/world.h"
#include "engine/remote_config/remote_config.h"

namespace engine {

RemoteConfigService& RemoteConfigOf(World& world) {
    if (auto* system = world.system<RemoteConfig>()) return system->service();
    return world.AddSystem<RemoteConfig>().service();
}

} // namespace engine

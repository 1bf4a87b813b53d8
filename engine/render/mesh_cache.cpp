/*
 * Keeps built meshes in a list ordered by use, with a hash map from each key to its list node. A
 * request moves a hit to the front, or builds and counts a new entry and then drops entries from
 * the back until the byte total fits the budget. The list, the map and the total have to change
 * together.
 */
#include "engine/render/mesh_cache.h"

#include "engine/core/world.h"

#include <charconv>

namespace engine {

MeshPtr MeshCache::Get(const std::string& key, const std::function<MeshData()>& build,
                       const std::string& name) {
    if (const auto it = index_.find(key); it != index_.end()) {
        // Splicing relinks the node without copying it, so the iterators held in index_ stay
        // valid.
        recent_.splice(recent_.begin(), recent_, it->second);
        return it->second->mesh;
    }
    MeshPtr mesh = MakeMesh(build(), name);
    const std::size_t bytes = BytesOf(mesh->data());
    recent_.push_front({key, mesh, bytes});
    index_.emplace(key, recent_.begin());
    bytes_ += bytes;
    trim();
    return mesh;
}

void MeshCache::trim() {
    // The size test spares the newest entry, so a mesh larger than the whole budget is still kept
    // until another one arrives.
    while (bytes_ > budget_ && recent_.size() > 1) {
        const Entry& oldest = recent_.back();
        bytes_ -= oldest.bytes;
        // The key lives in the list node, so the map entry has to go before pop_back destroys it.
        index_.erase(oldest.key);
        recent_.pop_back();
    }
}

std::string MeshKey(std::string_view what, std::initializer_list<double> values) {
    std::string key(what);
    for (double value : values) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr; // the shortest exact form
        key += ' ';
        key.append(text, end);
    }
    return key;
}

std::size_t BytesOf(const MeshData& d) {
    const std::size_t own = d.positions.size() * sizeof(glm::vec3) + d.normals.size() * sizeof(glm::vec3) +
                            d.colors.size() * sizeof(glm::vec4) + d.uvs.size() * sizeof(glm::vec2) +
                            d.indices.size() * sizeof(std::uint32_t);
    return own + (d.farVersion ? BytesOf(*d.farVersion) : 0);
}

MeshCache& MeshCacheOf(World& world) {
    if (auto* cache = world.system<MeshCache>()) return *cache;
    return world.AddSystem<MeshCache>();
}

} // namespace engine

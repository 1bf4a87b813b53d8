#pragma once

#include "engine/core/system.h"
#include "engine/render/mesh.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class World;

// Meshes built once and shared. Each is kept under a key naming what builds it and from what, so a
// scene loaded again gets the same meshes, and with them the same GPU copies, instead of building and
// uploading them anew. At most `budgetBytes` of mesh data is kept; the meshes asked for least recently
// go first (a scene still holding one keeps it alive, as without the cache).
class MeshCache : public System {
  public:
    static constexpr std::size_t kBudgetBytes = std::size_t(64) << 20;
    explicit MeshCache(std::size_t budgetBytes = kBudgetBytes) : budget_(budgetBytes) {}

    // The mesh kept under `key`, or the one `build` makes now (named `name`), kept from then on.
    MeshPtr Get(const std::string& key, const std::function<MeshData()>& build, const std::string& name = {});

    std::size_t size() const { return index_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    struct Entry {
        std::string key;
        MeshPtr mesh;
        std::size_t bytes;
    };
    void trim();

    std::list<Entry> recent_; // the most recently asked for first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t budget_, bytes_ = 0;
};

// A cache key: what builds the mesh followed by the values it is built from, each written exactly
// ("city block 44 10.5"), so different values never share a key.
std::string MeshKey(std::string_view what, std::initializer_list<double> values);

// The bytes a mesh's data holds, its far version included.
std::size_t BytesOf(const MeshData& data);

// The world's mesh cache, created on first use; it lasts as long as the world, across scene loads.
MeshCache& MeshCacheOf(World& world);

} // namespace engine

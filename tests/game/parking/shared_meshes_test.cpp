#include "engine/render/mesh_renderer.h"
#include "tests/game/parking/parking_fixture.h"

#include <map>

namespace {

using SharedMeshes = ParkingSceneTest;

// The ids of the meshes drawn under the city district, by object.
std::multimap<std::string, std::uint64_t> cityMeshes(const engine::World& world,
                                                     const engine::SceneObject& city) {
    std::multimap<std::string, std::uint64_t> meshes;
    world.ForEachObject([&](engine::SceneObject& o) {
        const auto* r = o.GetComponent<engine::MeshRenderer>();
        if (r && r->mesh && o.IsChildOf(city)) meshes.emplace(o.name(), r->mesh->id());
    });
    return meshes;
}

// The city's buildings, trees, kerbs and streets are built on the first load only.
TEST_F(SharedMeshes, LoadingTheSceneAgainReusesTheCitysMeshes) {
    play(ParkingMode::city, 0, 0);
    const auto first = cityMeshes(world, *manager().CityObjects);
    play(ParkingMode::city, 0, 0);
    const auto second = cityMeshes(world, *manager().CityObjects);
    EXPECT_GT(first.size(), 30u);
    EXPECT_EQ(second, first);
}

} // namespace

#pragma once

#include <vector>

namespace engine {
class Image;
class SceneObject;
class World;
} // namespace engine

namespace mission_content {
struct Content;
}

// The 36 mission objects of "MainScene", inactive until the scene controller activates one: each
// with its NMission_Controller set up from the missions file, its two paths on children 0 and 1,
// its bay (a drop-off bay or a car bay), its places, its props, and what its start runs.
namespace mission_objects {

struct Built {
    engine::SceneObject* root = nullptr;
    std::vector<engine::SceneObject*> missions;
};

Built Build(engine::World& world, const mission_content::Content& content, engine::Image* parkingProgress);

// What a car bay takes: its marking is sized for ordinary or long cars, and its trigger counts a
// motorbike once it stands inside the marking.
enum class CarBayFor { cars, longCars, motorbikes };

// The two kinds of bay under `mission`, inactive: a drop-off bay (ParkingPoint) for a towed trailer or
// a helicopter, and a car bay (CarParking_Point); `progress` is the HUD's parking ring.
engine::SceneObject* DropOffBay(engine::World& world, engine::SceneObject* mission, bool helicopter,
                                engine::Image* progress);
engine::SceneObject* CarBay(engine::World& world, engine::SceneObject* mission, CarBayFor vehicles,
                            engine::Image* progress);

} // namespace mission_objects

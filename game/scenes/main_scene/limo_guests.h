#pragma once

namespace engine {
class SceneObject;
class World;
} // namespace engine

// The wedding guests at the limousines' drop-off bays: they wait in front of the bays and, once a
// limousine is parked, walk to its door and get in.
namespace limo_guests {

engine::SceneObject* Build(engine::World& world);

} // namespace limo_guests

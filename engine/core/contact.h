#pragma once

namespace engine {

class Collider; // the physics layer defines colliders
class SceneObject;

// What a component learns when a collision starts: the other collider and how fast the two met.
struct Collision {
    Collider* collider = nullptr;       // the other collider
    SceneObject* otherObject = nullptr; // the object carrying it
    float relativeSpeed = 0;            // metres per second
};

} // namespace engine

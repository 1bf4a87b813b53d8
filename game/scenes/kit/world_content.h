#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class World;
} // namespace engine

// What a level designer edits of the world (content/world.json): the named places that missions start
// from or lead to, and each scene's fog and sun. The grid of roads, the areas and the meshes built on
// them stay in C++ (main_scene/world_layout.h), because they have to fit one another.
namespace world_content {

struct NamedPlace {
    std::string name;
    glm::vec3 position{0.0f};
    float heading = 0.0f; // degrees, 0 faces +Z
};

struct SceneLook {
    float fogStart = 120.0f;
    float fogEnd = 700.0f;
    glm::vec3 sunAngles{50.0f, -40.0f, 0.0f}; // degrees about x, y and z
    float sunIntensity = 1.05f;
};

struct Content {
    std::vector<NamedPlace> places; // in file order
    std::map<std::string, SceneLook, std::less<>> scenes;
};

// Reads the text of world.json; `file` names it in errors, with the entry that is wrong.
engine::Result<Content> Parse(const std::string& text, const std::string& file);
engine::Result<Content> Load(const std::filesystem::path& file);

// content/world.json, read once; a bad file is logged and gives no places and the default looks.
const Content& World();
// Sets the fog of `world` and turns `sun` as world.json gives for `scene`.
void ApplyLook(engine::World& world, engine::SceneObject& sun, const std::string& scene);

} // namespace world_content

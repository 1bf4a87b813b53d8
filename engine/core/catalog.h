#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class SceneObject;

using SceneBuilder = std::function<void(World&)>;
using TemplateBuilder = std::function<SceneObject*(World&)>;

// Scenes by name: a builder assembles the scene's objects in the world.
class SceneCatalog {
  public:
    static void Register(std::string name, SceneBuilder build);
    static const SceneBuilder* Find(std::string_view name);
    static std::vector<std::string> Names();
};

// Templates ("resources") by path, e.g. "cars/car1". A builder returns the template's root.
class TemplateCatalog {
  public:
    static void Register(std::string path, TemplateBuilder build);
    static const TemplateBuilder* Find(std::string_view path);
    static std::vector<std::string> Paths();
};

} // namespace engine

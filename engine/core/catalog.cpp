/*
 * Holds two process-wide tables, one of scene builders and one of template builders, filled by
 * Register and searched by Find. The maps are ordered, so the listings come out sorted.
 */
#include "engine/core/catalog.h"

#include <map>

namespace engine {
namespace {
// Created on first use, so registering during another file's static initialisation works.
// std::less<> lets Find search by string_view without making a string.
std::map<std::string, SceneBuilder, std::less<>>& scenes() {
    static std::map<std::string, SceneBuilder, std::less<>> s;
    return s;
}
std::map<std::string, TemplateBuilder, std::less<>>& templates() {
    static std::map<std::string, TemplateBuilder, std::less<>> t;
    return t;
}
} // namespace

void SceneCatalog::Register(std::string name, SceneBuilder build) {
    // Registering a name again replaces its builder.
    scenes()[std::move(name)] = std::move(build);
}

const SceneBuilder* SceneCatalog::Find(std::string_view name) {
    auto it = scenes().find(name);
    // Points into the map; adding other entries leaves it valid.
    return it == scenes().end() ? nullptr : &it->second;
}

std::vector<std::string> SceneCatalog::Names() {
    std::vector<std::string> names;
    for (const auto& [name, _] : scenes())
        names.push_back(name);
    return names;
}

void TemplateCatalog::Register(std::string path, TemplateBuilder build) {
    templates()[std::move(path)] = std::move(build);
}

const TemplateBuilder* TemplateCatalog::Find(std::string_view path) {
    auto it = templates().find(path);
    return it == templates().end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateCatalog::Paths() {
    std::vector<std::string> paths;
    for (const auto& [path, _] : templates())
        paths.push_back(path);
    return paths;
}

} // namespace engine

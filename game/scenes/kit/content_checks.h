#pragma once

#include "engine/core/content_folder.h"
#include "engine/core/content_problems.h"
#include "engine/platform/input_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

// What the scenes' content files share: reading a file through the checked input path, and the
// scenes' content read once, where a bad file is reported as a content problem and gives empty content.
namespace content_checks {

// Reads `file` through the checked input path and gives its text to `parse(text, name)`; a file that
// cannot be read fails the same way as a bad one.
template <class Parse>
auto Load(const std::filesystem::path& file, Parse parse) -> decltype(parse(std::string(), std::string())) {
    const engine::Result<std::string> text = engine::ReadInputFile(file);
    if (!text) return text.failure();
    return parse(*text, file.string());
}

// The content of content/`name`, or empty content with the problem reported.
template <class Content, class LoadFile>
Content LoadOrReport(const char* name, LoadFile load) {
    engine::Result<Content> loaded = load(engine::ContentFolder() / name);
    if (loaded) return std::move(*loaded);
    engine::ReportContentProblem(loaded.error());
    return Content{};
}

// The light systems of a built scene that have fewer phase objects (lamps) than their cycle needs,
// one problem each, naming the junction and the phases missing.
std::vector<std::string> LightSystemProblems(const engine::World& world);
// Logs each of them as a content problem; true when there is none.
bool CheckLightSystems(const engine::World& world);

} // namespace content_checks

#pragma once

#include "engine/core/content_folder.h"
#include "engine/core/content_problems.h"
#include "engine/platform/json_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

// What the scenes' content files share: reading a file through the checked input path, and the
// scenes' content read once, where a bad file is reported as a content problem and gives empty content.
namespace content_checks {

// The whole text of `file` (a regular file under the input cap); on failure false with the reason.
bool ReadWhole(const std::filesystem::path& file, std::string& text, std::string& error);

// `text` parsed as a JSON object; on failure false with "FILE: line L, column C: ...".
template <class Json>
bool ParseObject(const std::string& text, const std::string& file, Json& root, std::string& error) {
    engine::BasicJsonFile<Json> parsed = engine::ParseJson<Json>(text, file);
    if (!parsed.ok()) {
        error = std::move(parsed.error);
        return false;
    }
    root = std::move(parsed.value);
    return true;
}

// Reads `file` with `parse(text, name, out, error)`; a file that cannot be read fails the same way.
template <class Content, class Parse>
bool Load(const std::filesystem::path& file, Content& out, std::string& error, Parse parse) {
    std::string text;
    if (!ReadWhole(file, text, error)) return false;
    return parse(text, file.string(), out, error);
}

// The content of content/`name`, or empty content with the problem reported.
template <class Content, class LoadFile>
Content LoadOrReport(const char* name, LoadFile load) {
    Content content;
    std::string error;
    if (!load(engine::ContentFolder() / name, content, error)) engine::ReportContentProblem(error);
    return content;
}

// The light systems of a built scene that have fewer phase objects (lamps) than their cycle needs,
// one problem each, naming the junction and the phases missing.
std::vector<std::string> LightSystemProblems(const engine::World& world);
// Logs each of them as a content problem; true when there is none.
bool CheckLightSystems(const engine::World& world);

} // namespace content_checks

/*
 * Turns the text of world.json into named places and scene looks, and gives up at the first bad
 * entry. Parse checks the top-level keys, then hands each section to readNamed, which opens a
 * strict reader per entry and lets a callback store what it read. Load runs the same Parse on a
 * file, and World keeps one result for the whole program, with empty content standing in when
 * loading fails.
 */
#include "game/scenes/kit/world_content.h"

#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/vehicles/strict_json.h"
#include "game/scenes/kit/content_checks.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace world_content {
namespace {

using json = nlohmann::ordered_json; // the places keep the file's order

// Each entry of an object keyed by name, read strictly under "FILE.KEY.NAME".
template <class Read>
engine::Result<> readNamed(const json& root, const std::string& file, const char* key, Read read) {
    if (!root.contains(key) || !root[key].is_object())
        return engine::Fail(file + ": \"" + key + "\" must be an object of named entries");
    for (const auto& [name, value] : root[key].items()) {
        const nlohmann::json fields = value; // the strict reader's own kind of JSON
        engine::StrictObject entry(fields, file + "." + key + "." + name);
        if (entry.ok()) read(name, entry);
        // Finish comes after the callback's reads and before the last ok() check, so whatever it
        // reports fails the entry too.
        entry.Finish();
        if (!entry.ok()) return entry.result();
    }
    return engine::Ok();
}

} // namespace

engine::Result<Content> Parse(const std::string& text, const std::string& file) {
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // turns into an ordinary failure.
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return engine::Fail(file + ": not a JSON object");
    for (const auto& [key, value] : root.items())
        if (key != "places" && key != "scenes") return engine::Fail(file + ": unknown key \"" + key + "\"");
    Content out;
    const engine::Result<> places =
        readNamed(root, file, "places", [&](const std::string& name, engine::StrictObject& entry) {
            const glm::vec3 position = entry.Vec3("position");
            // A place with a bad field is still added, but readNamed then returns the failure and
            // Parse drops the whole result.
            out.places.push_back({name, position, entry.Number("heading", -360.0f, 360.0f)});
        });
    if (!places) return places.failure();
    const engine::Result<> scenes =
        readNamed(root, file, "scenes", [&](const std::string& name, engine::StrictObject& entry) {
            SceneLook look;
            look.fogStart = entry.Number("fogStart", 0.0f, 10000.0f);
            look.fogEnd = entry.Number("fogEnd", 0.0f, 10000.0f);
            look.sunAngles = entry.Vec3("sunAngles");
            look.sunIntensity = entry.Number("sunIntensity", 0.0f, 10.0f);
            // Equal distances fail as well: 120 and 120 is refused. The ok() test comes first so
            // that a field which failed to read is not also compared.
            if (entry.ok() && look.fogEnd <= look.fogStart) entry.Fail("fogEnd must be beyond fogStart");
            out.scenes.emplace(name, look);
        });
    if (!scenes) return scenes.failure();
    return out;
}

engine::Result<Content> Load(const std::filesystem::path& file) { return content_checks::Load(file, Parse); }

const Content& World() {
    // Filled on the first call, so later edits of the file show only after a restart.
    static const Content content = [] {
        engine::Result<Content> loaded = Load(engine::ContentFolder() / "world.json");
        if (loaded) return std::move(*loaded);
        engine::ReportContentProblem(loaded.error());
        return Content{};
    }();
    return content;
}

} // namespace world_content

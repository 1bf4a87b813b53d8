/*
 * Holds the one set of player settings of the process in a function-local static that the Settings
 * calls reach through state(). Load decides which file later changes are written to. Change edits
 * the settings in place, tells the listeners and then saves, and stops early when the edit left
 * them equal.
 */
#include "engine/settings/settings.h"

#include "engine/core/log.h"
#include "engine/platform/file_write.h"
#include "engine/platform/json_file.h"

#include <map>

namespace engine {
namespace {

struct State {
    PlayerSettings settings;
    std::filesystem::path file;
    std::map<std::size_t, Settings::Listener> listeners;
    std::size_t nextListener = 1;
};

State& state() {
    static State state;
    return state;
}

} // namespace

const PlayerSettings& Settings::current() { return state().settings; }

std::vector<std::string> Settings::Load(const std::filesystem::path& file) {
    State& s = state();
    // Set before reading, so that a missing or unreadable file still becomes the target of later
    // saves.
    s.file = file;
    s.settings = {};
    std::vector<std::string> problems;
    const Result<nlohmann::json> doc = ReadJsonFile(file);
    if (IsMissingFile(doc)) return problems;
    if (doc)
        s.settings = PlayerSettingsFrom(*doc, problems);
    else
        problems.push_back(doc.error() + "; every setting has its default");
    for (std::string& p : problems) {
        if (!p.starts_with(file.string())) p = file.string() + ": " + p;
        Log::Warning(p);
    }
    return problems;
}

void Settings::Change(const std::function<void(PlayerSettings&)>& edit) {
    State& s = state();
    const PlayerSettings before = s.settings;
    edit(s.settings);
    if (s.settings == before) return;
    const auto listeners = s.listeners; // a listener may remove itself
    // Going through the copy means that a listener removed by another during this round is still
    // called once more.
    for (const auto& [id, listener] : listeners)
        listener(s.settings);
    if (s.file.empty()) return;
    if (const Result<> written = WriteFileAtomically(s.file, ToJson(s.settings)); !written)
        Log::Error(written.error());
}

std::size_t Settings::AddListener(Listener listener) {
    // Ids count up from 1 and are not reused until Reset.
    const std::size_t id = state().nextListener++;
    state().listeners[id] = std::move(listener);
    return id;
}

void Settings::RemoveListener(std::size_t id) { state().listeners.erase(id); }

void Settings::Reset() { state() = State{}; }

} // namespace engine

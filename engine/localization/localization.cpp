/*
 * Keeps the current language of a world and translates the texts shown in it. LocalizationOf
 * creates the service on first use from a table that tableOf caches for the whole process, and the
 * constructor then picks the starting language from the preferences. SetCurrentLanguage switches
 * the language and refreshes the registered LocalizedText components, which call back into
 * Translate. Those components are held as raw pointers, so they must be unregistered before they
 * go away.
 */
#include "engine/localization/localization.h"

#include "engine/core/content_folder.h"
#include "engine/core/content_problems.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/localization/localized_text.h"
#include "engine/prefs/preference_store.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct DefaultFolder {
    std::filesystem::path folder;
    std::string sourceLanguage = "English";
};

// Worlds read this when their service is created, so a later SetDefaultFolder does not affect a
// service that already exists.
DefaultFolder& defaultFolder() {
    static DefaultFolder folder;
    return folder;
}

// Each folder is read once per process; every world shares what was read.
std::shared_ptr<const LanguageTable> tableOf(const DefaultFolder& where) {
    static std::mutex mutex;
    static std::map<std::pair<std::filesystem::path, std::string>, std::shared_ptr<const LanguageTable>>
        cache;
    // Held while the files are read too, so two threads asking for the same folder cannot both
    // load it and report its problems twice.
    std::lock_guard lock(mutex);
    auto& entry = cache[{where.folder, where.sourceLanguage}];
    if (!entry) {
        // Without a folder the table holds no language: current_ stays empty and Translate returns
        // texts unchanged.
        if (where.folder.empty()) {
            entry = std::make_shared<LanguageTable>(where.sourceLanguage);
        } else {
            std::vector<std::string> errors;
            // The table is cached even when loading had errors, so a faulty folder is neither read
            // nor reported again for the next world.
            entry = std::make_shared<LanguageTable>(
                LanguageTable::Load(where.folder, where.sourceLanguage, errors));
            for (const std::string& error : errors)
                ReportContentProblem(error);
        }
    }
    return entry;
}

// "French (Canada)" -> "French", "fr-CA" / "fr_CA" -> "fr"; empty when there is no region to drop.
std::string withoutRegion(std::string_view name) {
    // In "French (Canada)" the last " (" is at position 6, which leaves "French". A position of 0
    // is rejected here and below because nothing would remain in front of the region.
    if (name.ends_with(')')) {
        if (const auto open = name.rfind(" ("); open != std::string_view::npos && open > 0)
            return std::string(name.substr(0, open));
    }
    if (const auto dash = name.find_first_of("-_"); dash != std::string_view::npos && dash > 0)
        return std::string(name.substr(0, dash));
    return {};
}

} // namespace

Localization::Localization(World& world, std::shared_ptr<const LanguageTable> table)
    : world_(world), table_(std::move(table)) {
    if (table_->hasSource()) current_ = table_->sourceLanguage();
    if (const PreferenceStore* prefs = world_.prefs()) {
        if (const auto saved = prefs->GetString(kPreferenceKey)) {
            // The saved language may have been removed or disabled since. In that case the
            // preference is left as it is, so it applies again once the language is back.
            const std::string language = Resolve(*saved);
            if (!language.empty())
                current_ = language;
            else
                Log::Warning("the saved language \"" + *saved + "\" is not available; showing " +
                             (current_.empty() ? std::string("the texts as written") : current_));
        }
    }
}

void Localization::SetDefaultFolder(std::filesystem::path folder, std::string sourceLanguage) {
    defaultFolder() = {std::move(folder), std::move(sourceLanguage)};
}

// Gives back the language's name even when asked by code, because current_ is compared with names.
// The full name is tried before the shortened one, so a table with its own "French (Canada)"
// prefers that to "French".
std::string Localization::Resolve(std::string_view name) const {
    const auto available = [&](std::string_view wanted) -> std::string {
        for (const Language& language : table_->languages())
            if (language.enabled && (language.name == wanted || language.code == wanted))
                return language.name;
        return {};
    };
    if (name.empty()) return {};
    if (std::string found = available(name); !found.empty()) return found;
    const std::string shorter = withoutRegion(name);
    return shorter.empty() ? std::string() : available(shorter);
}

bool Localization::SetCurrentLanguage(std::string_view name) {
    const std::string language = Resolve(name);
    if (language.empty()) return false;
    // Must be set before the refresh below, since Translate reads it.
    current_ = language;
    if (PreferenceStore* prefs = world_.prefs()) prefs->SetString(kPreferenceKey, current_);
    // Walks a copy because a refresh may change live_, and looks each pointer up in live_ again so
    // that a text unregistered meanwhile is not touched.
    const std::vector<LocalizedText*> live = live_; // a refresh may activate or deactivate texts
    for (LocalizedText* text : live)
        if (std::find(live_.begin(), live_.end(), text) != live_.end()) text->Refresh();
    return true;
}

std::string Localization::Translate(std::string_view source) {
    if (current_.empty() || current_ == table_->sourceLanguage()) return std::string(source);
    const Language* language = table_->find(current_);
    if (language) {
        if (const auto it = language->texts.find(std::string(source)); it != language->texts.end())
            return it->second;
    }
    // emplace reports true only for a new pair, so a label refreshed many times warns once, while
    // the same text missing in another language warns again.
    if (warned_.emplace(current_, std::string(source)).second)
        Log::Warning("no " + current_ + " translation of the text \"" + std::string(source) +
                     "\"; showing it in " + table_->sourceLanguage());
    return std::string(source);
}

void Localization::watch(LocalizedText& text) {
    if (std::find(live_.begin(), live_.end(), &text) == live_.end()) live_.push_back(&text);
}

void Localization::unwatch(LocalizedText& text) { std::erase(live_, &text); }

// Other component types give a null cast and are ignored.
void Localization::ComponentGoingAway(Component& component) {
    if (auto* text = dynamic_cast<LocalizedText*>(&component)) unwatch(*text);
}

Localization& LocalizationOf(World& world) {
    if (Localization* existing = world.system<Localization>()) return *existing;
    DefaultFolder where = defaultFolder();
    // An empty path also counts as relative; joining it would turn "no folder" into the content
    // folder itself.
    if (where.folder.is_relative() && !where.folder.empty()) where.folder = ContentFolder() / where.folder;
    return world.AddSystem<Localization>(world, tableOf(where));
}

} // namespace engine

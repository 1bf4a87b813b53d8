#pragma once

#include "engine/core/system.h"
#include "engine/localization/language_table.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;
class LocalizedText;

// The localization service of a world: the current language, kept in the preference store under
// kPreferenceKey, and the translation of the texts shown to the player.
class Localization : public System {
  public:
    static constexpr const char* kPreferenceKey = "Localization.Language";

    // Takes the language saved in the world's preference store, if it is still available, else the
    // source language.
    Localization(World& world, std::shared_ptr<const LanguageTable> table);

    // Where LocalizationOf finds the languages of new worlds (read once per folder and process); a
    // relative folder is inside the content folder.
    static void SetDefaultFolder(std::filesystem::path folder, std::string sourceLanguage = "English");

    const LanguageTable& table() const { return *table_; }
    // Empty when no language is loaded at all.
    const std::string& currentLanguage() const { return current_; }

    // The available language a name stands for: the language of that name or code, else the same with
    // its region dropped ("French (Canada)", "fr-CA" -> "French"). Disabled languages are not
    // available. Empty when there is none.
    std::string Resolve(std::string_view name) const;
    bool hasLanguage(std::string_view name) const { return !Resolve(name).empty(); }
    // Makes the language current, stores it and re-translates every live localized text. Returns false,
    // changing nothing, when the language is not available.
    bool SetCurrentLanguage(std::string_view name);

    // The text in the current language. A text the language does not translate is shown as it is, with
    // one warning per language and text.
    std::string Translate(std::string_view source);
    bool isSourceText(std::string_view text) const { return table_->isSourceText(text); }

    void ComponentGoingAway(Component& component) override;

  private:
    friend class LocalizedText;
    void watch(LocalizedText& text);
    void unwatch(LocalizedText& text);

    World& world_;
    std::shared_ptr<const LanguageTable> table_;
    std::string current_;
    std::vector<LocalizedText*> live_;
    std::set<std::pair<std::string, std::string>> warned_;
};

// The localization of a world, created on first use with the default folder's languages.
Localization& LocalizationOf(World& world);

} // namespace engine

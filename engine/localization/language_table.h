#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// One language the game can be shown in: the translation of each source text.
struct Language {
    std::string name; // as the player picks it: "French"
    std::string code; // "fr"
    bool enabled = true;
    std::unordered_map<std::string, std::string> texts; // source text -> translation
};

// Every language of the game, read from a folder with one JSON file per language, named after it.
//
// The source language's file (English.json) is the catalogue of every text the player can see:
//     {"language": "English", "code": "en", "texts": ["PLAY", "SETTINGS", ...]}
// Each other file translates texts of that catalogue; a text it leaves out is shown in the source
// language:
//     {"language": "French", "code": "fr", "enabled": true, "texts": {"PLAY": "JOUER", ...}}
// A file with an unknown key, a missing or wrong value, or a translation of a text the catalogue does
// not hold is refused as a whole, with the file, the entry and what is wrong.
class LanguageTable {
  public:
    // Reads every *.json of `folder`. Problems are added to `errors`, one line each; the languages that
    // were read fine are kept.
    static LanguageTable Load(const std::filesystem::path& folder, std::string_view sourceLanguage,
                              std::vector<std::string>& errors);

    // Adds one language from the text of its file (`file` names it in errors). The source language
    // must come first. A refused file fails with one line naming it.
    Result<> Add(std::string_view file, std::string_view json);

    explicit LanguageTable(std::string sourceLanguage = "English") : source_(std::move(sourceLanguage)) {}

    const std::string& sourceLanguage() const { return source_; }
    bool hasSource() const { return hasSource_; }
    const std::vector<std::string>& catalogue() const { return catalogue_; } // in file order
    bool isSourceText(std::string_view text) const { return catalogueSet_.contains(std::string(text)); }
    const std::vector<Language>& languages() const { return languages_; } // the source language first
    const Language* find(std::string_view name) const;

  private:
    std::string source_;
    bool hasSource_ = false;
    std::vector<std::string> catalogue_;
    std::unordered_set<std::string> catalogueSet_;
    std::vector<Language> languages_;
};

} // namespace engine

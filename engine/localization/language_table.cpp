/*
 * Builds the table of languages from JSON files and refuses a faulty file as a whole. Load decides
 * the order of the files and hands the text of each to Add, which parses it, has readHeader check
 * the common entries, and then reads the texts either as the catalogue or as translations of it.
 * Add collects everything in local variables and changes the table in its last steps, so a refused
 * file leaves no trace. The source language has to come first because the translations are checked
 * against its catalogue.
 */
#include "engine/localization/language_table.h"

#include "engine/platform/json_file.h"

#include <algorithm>

namespace engine {
namespace {

using nlohmann::json;

Failure fail(std::string_view file, const std::string& what) { return Fail(std::string(file) + ": " + what); }

// Compares with 'a' to 'z' directly, so the result does not depend on the locale: "fr" and "fil"
// pass, "FR" and "fr-CA" do not.
bool isLanguageCode(const std::string& code) {
    return code.size() >= 2 && code.size() <= 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The entries every language file has; `texts` is read by the caller.
Result<Language> readHeader(const json& root, std::string_view file) {
    Language language;
    static const char* known[] = {"language", "code", "enabled", "texts"};
    // Runs before the other checks so that a misspelt optional entry, such as "enable", is
    // reported instead of being ignored.
    for (const auto& [key, value] : root.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            return fail(file, "\"" + CutForMessage(key) +
                                  "\" is not a known entry (language, code, enabled, texts)");
    // The contains test must come first: operator[] on a const json object must not be given a
    // missing key.
    if (!root.contains("language") || !root["language"].is_string() ||
        root["language"].get<std::string>().empty())
        return fail(file, "\"language\" must be the language's name");
    language.name = root["language"].get<std::string>();
    if (!root.contains("code") || !root["code"].is_string() ||
        !isLanguageCode(root["code"].get<std::string>()))
        return fail(file, "\"code\" must be a language code of 2 or 3 small letters, such as \"fr\"");
    language.code = root["code"].get<std::string>();
    if (root.contains("enabled")) {
        if (!root["enabled"].is_boolean()) return fail(file, "\"enabled\" must be true or false");
        language.enabled = root["enabled"].get<bool>();
    }
    // Checks no more than presence, because the type depends on the language: a list for the
    // source language, an object for the others. Add tests that.
    if (!root.contains("texts")) return fail(file, "\"texts\" is missing");
    return language;
}

std::string quotedText(const std::string& text) { return "\"" + CutForMessage(text) + "\""; }

} // namespace

// Matches the exact name and also finds disabled languages. The pointer leads into languages_, so
// a later Add can invalidate it.
const Language* LanguageTable::find(std::string_view name) const {
    for (const Language& language : languages_)
        if (language.name == name) return &language;
    return nullptr;
}

Result<> LanguageTable::Add(std::string_view file, std::string_view text) {
    const Result<json> parsed = ParseJson(text, std::string(file));
    if (!parsed) return parsed.failure();
    const json& root = *parsed;
    Result<Language> header = readHeader(root, file);
    if (!header) return header.failure();
    Language language = std::move(*header);
    if (find(language.name)) return fail(file, "the language " + language.name + " is defined twice");
    const json& texts = root["texts"];
    const bool isSource = language.name == source_;
    // Passes in two cases: the source language while there is none yet, or another language once
    // there is one.
    if (isSource != !hasSource_)
        return fail(file, isSource ? "the source language is defined twice"
                                   : "the source language " + source_ + " must be read first");
    if (isSource) {
        if (!texts.is_array() || texts.empty())
            return fail(file, "\"texts\" of the source language must be a list of every text shown");
        // The vector keeps the file's order for catalogue(), while the set finds duplicates here
        // and later answers whether a text is in the catalogue.
        std::vector<std::string> catalogue;
        std::unordered_set<std::string> seen;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string where = "texts[" + std::to_string(i) + "]";
            if (!texts[i].is_string() || texts[i].get<std::string>().empty())
                return fail(file, where + " must be a non-empty string");
            const std::string source = texts[i].get<std::string>();
            if (!seen.insert(source).second)
                return fail(file, where + ": " + quotedText(source) + " is listed twice");
            catalogue.push_back(source);
        }
        // Every text has passed by now, so the table is changed here and not earlier; a failure
        // halfway through the list would otherwise leave a partial catalogue.
        catalogue_ = std::move(catalogue);
        catalogueSet_ = std::move(seen);
        hasSource_ = true;
        languages_.insert(languages_.begin(), std::move(language));
        return Ok();
    }
    if (!texts.is_object()) return fail(file, "\"texts\" must map source texts to their translations");
    for (const auto& [source, translation] : texts.items()) {
        const std::string where = "texts." + quotedText(source);
        if (!catalogueSet_.contains(source))
            return fail(file, where + " is not a text of " + source_ + ".json");
        if (!translation.is_string() || translation.get<std::string>().empty())
            return fail(file, where + " must be a non-empty string");
        language.texts.emplace(source, translation.get<std::string>());
    }
    languages_.push_back(std::move(language));
    return Ok();
}

LanguageTable LanguageTable::Load(const std::filesystem::path& folder, std::string_view sourceLanguage,
                                  std::vector<std::string>& errors) {
    LanguageTable table{std::string(sourceLanguage)};
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // A folder that cannot be opened sets ec and gives an empty range, so the loop above adds
    // nothing and the reason is reported here.
    if (ec) {
        errors.push_back(folder.string() + ": cannot be read: " + ec.message());
        return table;
    }
    // Directory order is unspecified; sorting gives the languages and the errors the same order on
    // every run.
    std::sort(files.begin(), files.end());
    // The source language first: the others are checked against its catalogue.
    std::stable_partition(files.begin(), files.end(),
                          [&](const auto& f) { return f.stem().string() == sourceLanguage; });
    // After the partition a source file can only be at the front, so looking at the first entry is
    // enough.
    if (files.empty() || files.front().stem().string() != sourceLanguage) {
        errors.push_back(folder.string() + ": there is no " + std::string(sourceLanguage) +
                         ".json listing the texts");
        return table;
    }
    for (const auto& file : files) {
        const std::string name = file.string();
        const Result<std::string> in = ReadInputFile(file);
        Result<> added = in ? table.Add(name, *in) : in.failure();
        // The name is known only after parsing, so the file is added first and taken out again if
        // the name does not fit. The last element is the language just added: translations are
        // appended, and the source language goes into an empty table.
        if (added && table.languages_.back().name != file.stem().string()) {
            added = Fail(name + ": the language " + table.languages_.back().name + " belongs in " +
                         table.languages_.back().name + ".json");
            table.languages_.pop_back();
        }
        if (added) continue;
        errors.push_back(added.error());
        // Stops after a refused source file, since every further file would fail with the same
        // complaint that the source must be read first. A refused translation costs just its own
        // language.
        if (!table.hasSource_) return table; // nothing can be checked without the catalogue
    }
    return table;
}

} // namespace engine

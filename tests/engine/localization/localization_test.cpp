// The localization service: strict language files, the current language kept in the preference
// store, the fallback to the source text with one warning, and labels that follow the language.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/localization/language_table.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "tests/support/game_frame.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

namespace {

using engine::LanguageTable;
using engine::Localization;

// The source language lists its texts in an array, and that list is the catalogue the other
// languages are checked against.
constexpr const char* kEnglish =
    R"({"language": "English", "code": "en", "texts": ["PLAY", "BACK", "Level"]})";
// Other languages map source texts to translations. "Level" is left out here, which is allowed: a
// missing translation is dealt with when the text is asked for, not when the file is read.
constexpr const char* kFrench =
    R"({"language": "French", "code": "fr", "texts": {"PLAY": "JOUER", "BACK": "RETOUR"}})";
// A disabled language is still read without an error, but it can't be resolved or chosen.
constexpr const char* kGerman =
    R"({"language": "German", "code": "de", "enabled": false, "texts": {"PLAY": "SPIELEN"}})";

// Builds a table from JSON texts. The English one has to come first, because a translation is
// refused until the source texts are known. One file name serves them all: Add doesn't compare it
// with the language, that check shows up only when a folder is loaded.
std::shared_ptr<const LanguageTable> table(std::initializer_list<const char*> files) {
    auto t = std::make_shared<LanguageTable>("English");
    for (const char* json : files) {
        const engine::Result<> added = t->Add("test.json", json);
        // This doesn't stop the helper, so a bad text is reported and the test goes on with the
        // languages that were accepted.
        EXPECT_TRUE(added.ok()) << added.error();
    }
    return t;
}

// A world with its own preferences and a localization service, and a log capture around them.
// Members are destroyed in reverse order, so the store outlives the world that points to it, and
// the log is declared first to catch warnings from the constructor as well.
struct LocalizedWorld {
    engine::LogCapture log;
    std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::OpenInMemory();
    engine::World world;
    Localization* localization = nullptr;

    explicit LocalizedWorld(std::shared_ptr<const LanguageTable> languages = table({kEnglish, kFrench,
                                                                                    kGerman})) {
        // Localization reads the saved language in its constructor, so the store has to be in
        // place before the system is added.
        world.setPrefs(prefs.get());
        localization = &world.AddSystem<Localization>(world, std::move(languages));
    }
    engine::Text* Label(const std::string& source) {
        engine::SceneObject* o = world.CreateObject("Label");
        auto* text = o->AddComponent<engine::Text>();
        text->text = source;
        // The source is assigned after AddComponent returns, so the component can't know it while
        // it is being added. The label test runs a frame before it changes the language.
        o->AddComponent<engine::LocalizedText>()->source = source;
        return text;
    }
    int Warnings() {
        int n = 0;
        for (const auto& line : log.lines())
            n += line.level == engine::LogLevel::warning ? 1 : 0;
        return n;
    }
};

// Each case starts from a new table with English in it and adds one faulty French.json. Only a
// part of the message is compared, along with the file name in front. The cut-off text is 22
// characters long, so its syntax error is reported at column 23, just past the end.
TEST(LanguageTable, RefusesBadFilesWithTheEntryAndTheProblem) {
    const struct {
        const char* json;
        const char* problem;
    } cases[] = {
        {"[1, 2]", "expected a JSON object ({...}) at the top level, found array"},
        {R"({"language": "French",)", "line 1, column 23: syntax error"},
        {R"({"language": "French", "code": "fr", "texts": {}, "colour": "blue"})",
         "\"colour\" is not a known entry"},
        {R"({"code": "fr", "texts": {}})", "\"language\" must be"},
        {R"({"language": "French", "code": "FR", "texts": {}})", "\"code\" must be a language code"},
        {R"({"language": "French", "code": "fr", "enabled": "yes", "texts": {}})",
         "\"enabled\" must be true or false"},
        {R"({"language": "French", "code": "fr"})", "\"texts\" is missing"},
        {R"({"language": "French", "code": "fr", "texts": {"PLAY": ""}})",
         "texts.\"PLAY\" must be a non-empty string"},
        {R"({"language": "French", "code": "fr", "texts": {"PLAY": 3}})",
         "texts.\"PLAY\" must be a non-empty string"},
        {R"({"language": "French", "code": "fr", "texts": {"PLAYY": "JOUER"}})",
         "texts.\"PLAYY\" is not a text of English.json"},
        {R"({"language": "French", "code": "fr", "texts": ["PLAY"]})", "must map source texts"},
        {R"({"language": "English", "code": "en", "texts": ["PLAY"]})",
         "the language English is defined twice"},
    };
    for (const auto& c : cases) {
        LanguageTable t("English");
        const auto english = t.Add("English.json", kEnglish);
        ASSERT_TRUE(english.ok()) << english.error();
        const auto french = t.Add("French.json", c.json);
        EXPECT_FALSE(french.ok()) << c.json;
        EXPECT_NE(french.error().find("French.json: "), std::string::npos) << french.error();
        EXPECT_NE(french.error().find(c.problem), std::string::npos) << french.error();
        EXPECT_EQ(t.find("French"), nullptr) << "a refused file adds nothing";
    }
    LanguageTable empty("English");
    const auto early = empty.Add("French.json", kFrench);
    EXPECT_FALSE(early.ok());
    EXPECT_NE(early.error().find("must be read first"), std::string::npos) << early.error();
    // The refused French file left the table usable, so the same one takes this next attempt.
    // Positions in the list count from 0, so the second "A" is texts[1].
    const auto twice =
        empty.Add("English.json", R"({"language": "English", "code": "en", "texts": ["A", "A"]})");
    EXPECT_FALSE(twice.ok());
    EXPECT_NE(twice.error().find("texts[1]: \"A\" is listed twice"), std::string::npos) << twice.error();
}

TEST(LanguageTable, AFolderKeepsTheGoodFilesAndNamesTheBadOnes) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("towline-lang-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "English.json") << kEnglish;
    std::ofstream(folder / "French.json") << kFrench;
    std::ofstream(folder / "Italian.json")
        << R"({"language": "Italian", "code": "it", "texts": {"NOPE": "NO"}})";
    // The content is valid, but the language isn't the one the file is named after. Load refuses
    // that, so a language can be found by its file name.
    std::ofstream(folder / "Spanish.json") << R"({"language": "Catalan", "code": "ca", "texts": {}})";
    // Files that aren't .json are skipped silently: there are two errors below, and neither is
    // about this one.
    std::ofstream(folder / "notes.txt") << "not a language";
    std::vector<std::string> errors;
    const LanguageTable t = LanguageTable::Load(folder, "English", errors);
    // Removed before the checks, so a failed ASSERT leaves nothing behind. The load further down
    // relies on the folder being gone.
    std::filesystem::remove_all(folder);

    ASSERT_EQ(errors.size(), 2u);
    // Errors are looked up by index, so Load has to report Italian.json before Spanish.json,
    // whatever order the file system lists them in.
    EXPECT_NE(errors[0].find("Italian.json: texts.\"NOPE\" is not a text of English.json"),
              std::string::npos);
    EXPECT_NE(errors[1].find("Spanish.json: the language Catalan belongs in Catalan.json"),
              std::string::npos);
    ASSERT_EQ(t.languages().size(), 2u);
    EXPECT_EQ(t.languages()[0].name, "English");
    EXPECT_EQ(t.languages()[1].name, "French");
    EXPECT_EQ(t.catalogue(), (std::vector<std::string>{"PLAY", "BACK", "Level"}));

    std::vector<std::string> none;
    const LanguageTable missing = LanguageTable::Load(folder, "English", none);
    EXPECT_EQ(none.size(), 1u) << "a missing folder is one error";
    EXPECT_TRUE(missing.languages().empty());
}

// A name or a code is tried with its region cut off, at the bracket, the hyphen or the underscore:
// "fr-CA" becomes "fr" and then French. The result is the language's name, or an empty string when
// nothing usable is left, as with "(Canada)".
TEST(Localization, NamesAndCodesResolveWithTheRegionDroppedButNotToDisabledLanguages) {
    LocalizedWorld w;
    const struct {
        const char* asked;
        const char* resolved;
    } cases[] = {{"French", "French"},
                 {"fr", "French"},
                 {"French (Canada)", "French"},
                 {"fr-CA", "French"},
                 {"fr_BE", "French"},
                 {"English", "English"},
                 {"German", ""},
                 {"German (Austria)", ""},
                 {"Japanese", ""},
                 {"", ""},
                 {"(Canada)", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(w.localization->Resolve(c.asked), c.resolved) << c.asked;
}

TEST(Localization, TheLanguageIsKeptUnderItsOwnKeyAndAnUnavailableOneChangesNothing) {
    LocalizedWorld w;
    EXPECT_EQ(w.localization->currentLanguage(), "English");
    EXPECT_FALSE(w.localization->SetCurrentLanguage("German")); // disabled
    // Neither starting in English nor the refused change wrote anything, so the key is still
    // absent.
    EXPECT_FALSE(w.prefs->HasKey(Localization::kPreferenceKey));
    EXPECT_TRUE(w.localization->SetCurrentLanguage("fr-CA"));
    EXPECT_EQ(w.localization->currentLanguage(), "French");
    // The resolved name is stored, not the "fr-CA" that was asked for.
    EXPECT_EQ(w.prefs->GetString(Localization::kPreferenceKey), "French");

    // The next start of the game reads it back; a saved language that went away falls back.
    engine::World again;
    again.setPrefs(w.prefs.get());
    EXPECT_EQ(Localization(again, table({kEnglish, kFrench})).currentLanguage(), "French");
    // The saved value is written directly, past SetCurrentLanguage, which would have refused it.
    // The service then starts in the source language and logs a warning in place of an error.
    w.prefs->SetString(Localization::kPreferenceKey, "Klingon");
    EXPECT_EQ(Localization(again, table({kEnglish, kFrench})).currentLanguage(), "English");
    EXPECT_TRUE(w.log.contains("the saved language \"Klingon\" is not available"));
    EXPECT_EQ(Localization(again, std::make_shared<LanguageTable>()).currentLanguage(), "")
        << "no languages loaded: none is current";
}

TEST(Localization, AMissingTranslationShowsTheSourceTextWithOneWarningNamingIt) {
    LocalizedWorld w;
    w.localization->SetCurrentLanguage("French");
    w.log.lines();
    // Warnings are counted from here, so only those from the Translate calls below make the
    // difference: none for "PLAY", one for the first "Level" and none for the second.
    const int before = w.Warnings();
    EXPECT_EQ(w.localization->Translate("PLAY"), "JOUER");
    EXPECT_EQ(w.localization->Translate("Level"), "Level");
    EXPECT_EQ(w.localization->Translate("Level"), "Level");
    EXPECT_EQ(w.Warnings(), before + 1) << "one warning per text and language";
    EXPECT_TRUE(w.log.contains("no French translation of the text \"Level\""));
}

// A label is translated only while it shows a text the service knows. "0$" isn't in the catalogue,
// so it stays as it is in French. A label the game has rewritten is left alone until it holds a
// source text again.
TEST(Localization, LabelsFollowTheLanguageButKeepTheGamesOwnTexts) {
    LocalizedWorld w;
    engine::Text* play = w.Label("PLAY");
    engine::Text* money = w.Label("0$");
    engine::Text* score = w.Label("BACK");
    w.world.Frame(kFrame);
    EXPECT_EQ(play->text, "PLAY");

    score->text = "Score 12"; // the game writes a text of its own
    w.localization->SetCurrentLanguage("French");
    EXPECT_EQ(play->text, "JOUER");
    EXPECT_EQ(money->text, "0$");
    EXPECT_EQ(score->text, "Score 12") << "left alone";

    score->text = "BACK"; // a source text again: translated from now on
    // French is already the current language, so it goes to English and back to make a real change
    // that reaches the label.
    w.localization->SetCurrentLanguage("English");
    w.localization->SetCurrentLanguage("French");
    EXPECT_EQ(score->text, "RETOUR");

    // A label that is hidden while the language changes catches up when it is shown.
    play->sceneObject().SetActive(false);
    // The hidden label keeps its French text through the change and is brought up to date by
    // SetActive(true) itself, with no frame in between.
    w.localization->SetCurrentLanguage("English");
    EXPECT_EQ(play->text, "JOUER");
    play->sceneObject().SetActive(true);
    EXPECT_EQ(play->text, "PLAY");

    // Destroyed labels are forgotten.
    w.world.Destroy(&score->sceneObject());
    // The frame lets the destruction go through before the next change of language, which must
    // reach the remaining label without touching the destroyed one.
    w.world.Frame(kFrame);
    EXPECT_TRUE(w.localization->SetCurrentLanguage("French"));
    EXPECT_EQ(play->text, "JOUER");
}

} // namespace

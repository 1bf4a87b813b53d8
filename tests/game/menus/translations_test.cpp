// The game's languages: every text a built scene shows is translated in every language, and every
// translation can be drawn by the game's fonts.
#include "engine/core/catalog.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "game/scenes/main_scene/mission_content.h"
#include "menu_world.h"

#include <map>
#include <set>

namespace {

// The UTF-8 code points of a text; false when it is not valid UTF-8.
bool decode(const std::string& text, std::vector<char32_t>& out) {
    for (std::size_t i = 0; i < text.size();) {
        // Unsigned, because a plain char may be negative from 0x80 up and the shifts below would
        // then give the wrong class.
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one; 0xE2 >> 4 is 0xE, so
        // two. A continuation byte such as 0x80 matches no case and gives -1.
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xE  ? 2
                          : (c >> 3) == 0x1E ? 3
                                             : -1;
        if (extra < 0) return false;
        if (i + std::size_t(extra) >= text.size() && extra > 0) return false; // cut short
        // Keeps only the payload bits of the lead byte: five, four or three of them for one, two
        // or three following bytes.
        char32_t point = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80) return false;
            // Each following byte adds six bits. For 0xC3 0xA9 the lead gives 3, and 3 * 64 + 0x29
            // is 233, the code point of é.
            point = (point << 6) | (next & 0x3F);
        }
        // Points read before a bad byte stay in the output, so a caller must not use it after a
        // false result.
        out.push_back(point);
        i += std::size_t(extra) + 1;
    }
    return true;
}

struct SceneTexts {
    std::set<std::string> localized;    // source texts of the scene's localized labels
    // These entries start with the object's name so that a failure can be traced to its label. The
    // localized ones are bare texts, because they serve as lookup keys.
    std::set<std::string> notLocalized; // texts with words made without a LocalizedText
};

// Builds the scene in a world of its own, so nothing from one scene is counted in the next.
SceneTexts textsOf(const std::string& scene) {
    MenuWorld w;
    w.world.LoadSceneImmediately(scene);
    SceneTexts texts;
    w.world.ForEachObject([&](engine::SceneObject& o) {
        auto* text = o.GetComponent<engine::Text>();
        if (!text) return;
        auto* localized = o.GetComponent<engine::LocalizedText>();
        if (!localized) {
            // Texts without words need no translation and are skipped.
            if (engine::LocalizedText::HasWords(text->text))
                texts.notLocalized.insert(o.name() + ": " + text->text);
            return;
        }
        // Collects the source and not the text on show, which may already be translated. Labels
        // with translation switched off are left out.
        if (localized->translated && engine::LocalizedText::HasWords(localized->source))
            texts.localized.insert(localized->source);
    });
    return texts;
}

TEST(Translations, EveryTextOfEveryBuiltSceneHasATranslationInEveryLanguage) {
    MenuWorld probe;
    const engine::LanguageTable& table = engine::LocalizationOf(probe.world).table();
    // Stops here when the source list is absent, since every text would otherwise be reported as
    // missing.
    ASSERT_TRUE(table.hasSource()) << "content/lang/English.json lists the texts";
    EXPECT_GE(table.languages().size(), 5u) << "English and at least four more";

    for (const std::string& scene : engine::SceneCatalog::Names()) {
        SCOPED_TRACE(scene);
        const SceneTexts texts = textsOf(scene);
        for (const std::string& loose : texts.notLocalized)
            ADD_FAILURE() << "not made with ui_kit::Label, so never translated: " << loose;
        // Gathers all gaps of a scene, sorted by text, so one failure lists them together with the
        // languages that lack each.
        std::map<std::string, std::string> missing; // text -> where it is missing
        for (const std::string& source : texts.localized) {
            // The source language is checked through isSourceText, and the loop over languages
            // therefore passes over it.
            if (!table.isSourceText(source)) missing[source] += " " + table.sourceLanguage() + ".json";
            for (const engine::Language& language : table.languages())
                if (language.name != table.sourceLanguage() && !language.texts.contains(source))
                    missing[source] += " " + language.name;
        }
        if (missing.empty()) continue;
        std::string list;
        for (const auto& [source, where] : missing)
            list += "\n  \"" + source + "\" is missing from" + where;
        ADD_FAILURE() << missing.size()
                      << " text(s) lack translations (list them in content/lang/English.json and "
                      << "translate them, or ui_kit::KeepVerbatim the label):" << list;
    }
}

// The transport missions write their objective into the message dialog and their caption into the
// HUD from content, not from labels, so the scene walk above cannot see them.
TEST(Translations, EveryMissionObjectiveAndTheCaptionsWordsAreTranslated) {
    MenuWorld probe;
    const engine::LanguageTable& table = engine::LocalizationOf(probe.world).table();
    std::vector<std::string> texts = {"OBJECTIVE", "Chapter No:", "Level No"};
    const auto& missions = mission_content::Current().missions;
    // A short mission list would let the test pass while checking too little, so the count is
    // settled first.
    ASSERT_EQ(missions.size(), std::size_t(mission_content::kMissionCount));
    for (const auto& m : missions)
        texts.push_back(m.objective);
    for (const std::string& source : texts) {
        EXPECT_TRUE(table.isSourceText(source))
            << "\"" << source << "\" is not in " << table.sourceLanguage();
        for (const engine::Language& language : table.languages()) {
            if (language.name == table.sourceLanguage()) continue;
            EXPECT_TRUE(language.texts.contains(source)) << language.name << " lacks \"" << source << "\"";
        }
    }
}

TEST(Translations, EachLanguageTranslatesTheWholeCatalogueInLettersTheFontsCanDraw) {
    MenuWorld probe;
    const engine::LanguageTable& table = engine::LocalizationOf(probe.world).table();
    for (const engine::Language& language : table.languages()) {
        if (language.name == table.sourceLanguage()) continue;
        SCOPED_TRACE(language.name);
        EXPECT_TRUE(language.enabled);
        // The catalogue is checked whole, whether or not a built scene shows the text.
        for (const std::string& source : table.catalogue())
            EXPECT_TRUE(language.texts.contains(source)) << "\"" << source << "\"";
        for (const auto& [source, translation] : language.texts) {
            std::vector<char32_t> points;
            // An assertion and not an expectation, because the points of a badly encoded text are
            // incomplete and not worth checking.
            ASSERT_TRUE(decode(translation, points)) << "not UTF-8: " << translation;
            // Latin-1 ends at 0xFF: é (0xE9) passes, while œ (0x153) fails.
            for (char32_t p : points)
                EXPECT_LE(p, char32_t(0xFF)) << "the UI fonts carry Latin-1 only: \"" << translation << "\"";
        }
    }
}

} // namespace

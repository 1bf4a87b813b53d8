// Store pages: only configured store prefixes followed by a well-formed identifier are opened.
#include "engine/platform/platform.h"
#include "game/services/StoreLink.h"
#include "tests/game/menus/menu_world.h"

namespace {

// Each row goes through Validate with the same default configuration. The accepted rows pair a
// package name with details?id= or a maker's name with dev?id=. The refused ones break the prefix,
// its letter case or the form of the identifier, and two of them put the right kind of name behind
// the wrong prefix or with a bad character.
TEST(StoreLink, OnlyConfiguredPrefixesWithAWellFormedIdentifierPass) {
    const GameConfig config; // details?id= for packages, dev?id= for the maker's page
    const struct {
        const char* link;
        bool opens;
    } cases[] = {
        {"market://details?id=com.towline.transport", true},
        {"market://details?id=com.a_b.c9", true},
        {"market://dev?id=Towline+Games", true},
        {"market://dev?id=towline.games-2", true},
        {"https://example.com/details?id=com.towline.transport", false}, // not a store prefix
        {"market://details?id=", false},
        {"market://details?id=towline", false}, // one segment
        {"market://details?id=com..towline", false},
        {"market://details?id=com.1towline", false}, // a segment starts with a digit
        {"market://details?id=com.towline&referrer=evil", false},
        {"market://details?id=com.towline;rm -rf ~", false},
        {"market://details?id=com.towline/../../x", false},
        {"market://details?id=Towline+Games", false}, // a store name is no package
        {"market://dev?id=Towline Games", false},
        {"market://dev?id=%2Fetc%2Fpasswd", false},
        {"market://dev?id=+Games", false},
        {"MARKET://details?id=com.towline.transport", false},
    };
    for (const auto& c : cases) {
        // The message carries the link because all rows share this one check. It is put together
        // only when the check fails.
        const engine::Result<> valid = StoreLink::Validate(c.link, config);
        EXPECT_EQ(bool(valid), c.opens) << c.link << ": " << valid.error();
    }
    // The text is 151 + 2 = 153 characters, only letters and a single dot, so its length is what
    // this case is about.
    EXPECT_FALSE(StoreLink::IsPackageIdentifier(std::string(151, 'a') + ".b"));
}

TEST(StoreLink, TheMenuOpensTheGamesPageAndTheMakersPageAndRefusesAnEditedLink) {
    MenuWorld w;
    w.Load("garage_scene");
    engine::Platform& platform = engine::PlatformOf(w.world);
    ASSERT_TRUE(w.Press("RateButton"));
    ASSERT_TRUE(w.Press("MoreGamesButton"));
    EXPECT_EQ(platform.openedLinks(), (std::vector<std::string>{"market://details?id=com.towline.transport",
                                                                "market://dev?id=Towline+Games"}));

    // The link changes after the menu has loaded, so the next press has to judge the value as it
    // stands at that moment.
    Game_Manager::Instance()->moreAppsLink = "https://evil.example/phish";
    // The press itself still succeeds. The refusal happens behind the button and shows in the log
    // and in the list of opened links, which keeps its two entries.
    ASSERT_TRUE(w.Press("MoreGamesButton"));
    EXPECT_EQ(platform.openedLinks().size(), 2u);
    EXPECT_TRUE(w.log.contains("the store link \"https://evil.example/phish\" is not opened"));
}

} // namespace

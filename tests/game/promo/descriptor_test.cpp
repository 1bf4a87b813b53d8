// Reading the promotion descriptor.
#include "engine/core/log.h"
#include "game/promo/MoreAppsDescriptor.h"

#include <gtest/gtest.h>

namespace {

// One row of the table; version and apps are compared only when parses is true.
struct ParseCase {
    const char* name;
    const char* text;
    bool parses;
    int version;
    int apps;
};

TEST(PromoDescriptor, ParsesOrRefusesWithTheHandlersLine) {
    // Only the Android list counts: "full" has two iOS entries and still gives 1 app. A version
    // that is missing or is text reads as 0, and 1e30 is held at the largest 32-bit int, while a
    // list or entry of the wrong type refuses the whole text.
    const ParseCase cases[] = {
        {"full", R"({"Version": 4, "AppsList-Android": [{"AppTitle": "A", "IconUrl": "u", "Id": "com.a.b"}],
                    "AppsList-iOS": [{}, {}]})",
         true, 4, 1},
        {"no Android list", R"({"Version": 2, "AppsList-iOS": [{"AppTitle": "x"}]})", true, 2, 0},
        {"no version", R"({"AppsList-Android": [{}, {}]})", true, 0, 2},
        {"version as text", R"({"Version": "9", "AppsList-Android": []})", true, 0, 0},
        {"version out of range", R"({"Version": 1e30})", true, 2147483647, 0},
        {"not JSON", "{Version: 1", false, 0, 0},
        {"empty", "", false, 0, 0},
        {"root is a list", "[1, 2]", false, 0, 0},
        {"list is not a list", R"({"AppsList-Android": {"AppTitle": "x"}})", false, 0, 0},
        {"entry is not an object", R"({"AppsList-Android": ["com.a.b"]})", false, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row. With a shared one, the line logged for "not JSON" would
        // satisfy the check for every later row, even if that row were refused silently.
        engine::LogCapture log;
        const auto parsed = more_apps::ParseDescriptor(c.text, "MoreAppsPage: Json parse error");
        ASSERT_EQ(parsed.has_value(), c.parses);
        // Checks both directions: a refusal logs the caller's line, and a successful parse does
        // not.
        EXPECT_EQ(log.contains(engine::LogLevel::error, "MoreAppsPage: Json parse error"), !c.parses);
        if (!parsed) continue;
        EXPECT_EQ(parsed->Version, c.version);
        EXPECT_EQ(parsed->AppsCount, c.apps);
        EXPECT_EQ(int(parsed->Items.size()), c.apps);
    }
}

// The JSON member "Id" fills both Id and appID. The second entry has a number for a title and no
// Id, yet it keeps its place in the list.
TEST(PromoDescriptor, AnEntryTakesItsTextsAndTheIdTwice) {
    const auto parsed = more_apps::ParseDescriptor(
        R"({"AppsList-Android": [{"AppTitle": "Crane", "IconUrl": "https://h/i.png", "Id": "com.towline.crane"},
                                 {"AppTitle": 7}]})",
        "x");
    ASSERT_TRUE(parsed);
    const AppItemRectangle& first = parsed->Items[0];
    EXPECT_EQ(first.AppTitle, "Crane");
    EXPECT_EQ(first.IconUrl, "https://h/i.png");
    EXPECT_EQ(first.Id, "com.towline.crane");
    EXPECT_EQ(first.appID, "com.towline.crane");
    EXPECT_EQ(parsed->Items[1].AppTitle, "") << "a member that is not text reads as no text";
    EXPECT_EQ(parsed->Items[1].Id, "");
}

} // namespace

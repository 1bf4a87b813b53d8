/*
 * Checks how the ad identifiers are read from the "ads" section of a JSON file: a good section
 * replaces the entries it names, a bad one is refused whole with a message, and a missing one is
 * no error. The identifiers are static members shared by the whole process, so a case creates a
 * KeepIds before it loads anything.
 */
#include "game/ads/AdsIDS.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Holds a temporary settings file for as long as the object lives. The process id keeps parallel
// test processes apart, but objects within one process share the same path, so only one may exist
// at a time.
struct ConfigFile {
    fs::path path = fs::temp_directory_path() / ("towline-ads-" + std::to_string(getpid()) + ".json");
    // The unnamed stream closes at the end of the statement, so the text is on disk before a case
    // calls Load.
    explicit ConfigFile(const std::string& text) { std::ofstream(path) << text; }
    ~ConfigFile() { fs::remove(path); }
};

// Puts the identifiers back as they were, so each case starts from the same values.
struct KeepIds {
    // Copied when the object is built, which is why it is declared ahead of the load.
    std::string game = AdsIDS::videoGameID, unit = AdsIDS::rewardedAdID;
    bool testing = AdsIDS::videoAdTesting;
    ~KeepIds() {
        AdsIDS::videoGameID = game;
        AdsIDS::rewardedAdID = unit;
        AdsIDS::videoAdTesting = testing;
    }
};

TEST(AdsIDS, AGoodSectionReplacesTheIdentifiersItNames) {
    KeepIds keep;
    const std::string bigBanner = AdsIDS::bigBannerID;
    ConfigFile file(R"({"game": {"rateUsLink": "market://x"},
                       "ads": {"videoGameID": "5550001", "videoAdTesting": true, "rewardedAdID": "12/34"}})");
    const engine::Result<> loaded = AdsIDS::Load(file.path);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(AdsIDS::videoGameID, "5550001");
    EXPECT_TRUE(AdsIDS::videoAdTesting);
    EXPECT_EQ(AdsIDS::rewardedAdID, "12/34");
    EXPECT_EQ(AdsIDS::bigBannerID, bigBanner) << "identifiers not named keep their values";
}

// The section is the text between the outer braces of the file; the error is the message without
// the path in front.
struct BadCase {
    const char* section;
    const char* error;
};

TEST(AdsIDS, ABadSectionIsRefusedWithTheEntryAndWhatIsWrongAndChangesNothing) {
    // The first row puts a valid rewardedAdID beside an unknown entry, so a load that kept the
    // good part would fail the last check of the loop. The videoGameID rows show that a bare
    // number is refused even when its digits would do as a string.
    const BadCase cases[] = {
        {R"("ads": {"rewardedAdID": "12/34", "bannerID": "1/2"})", "ads.bannerID is not a known setting"},
        {R"("ads": {"videoAdTesting": "false"})", "ads.videoAdTesting must be true or false"},
        {R"("ads": {"videoGameID": 3718452})", "ads.videoGameID must be a string"},
        {R"("ads": {"videoGameID": "37a8"})", "ads.videoGameID is \"37a8\", which is not decimal digits"},
        {R"("ads": {"rewardedAdID": "12~34"})",
         "ads.rewardedAdID is \"12~34\", which is not a publisher number and a unit number joined by \"/\""},
        {R"("ads": {"primaryAppID": "12/34"})", "ads.primaryAppID is \"12/34\", which is not a publisher "
                                                "number and an application number joined by \"~\""},
        {R"("ads": {"devicTestID": "5f3c2a91-7b4e-4d2a-9c61-0e8b7d4a2f13"})",
         "ads.devicTestID is \"5f3c2a91-7b4e-4d2a-9c61-0e8b7d4a2f13\", which is not a space followed by a "
         "device "
         "identifier of the form 8-4-4-4-12 hexadecimal digits"},
        {R"("ads": [1, 2])", "ads must be an object"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.section);
        KeepIds keep;
        const std::string before = AdsIDS::rewardedAdID;
        ConfigFile file(std::string("{") + c.section + "}");
        const engine::Result<> refused = AdsIDS::Load(file.path);
        EXPECT_FALSE(refused.ok());
        // The message starts with the file's path, as in "<path>: ads must be an object".
        EXPECT_EQ(refused.error(), file.path.string() + ": " + c.error);
        EXPECT_EQ(AdsIDS::rewardedAdID, before) << "nothing is taken from a refused section";
    }
}

TEST(AdsIDS, AFileWithoutAnAdsSectionKeepsTheDefaultsAndTheShippedFileLoads) {
    KeepIds keep;
    const std::string game = AdsIDS::videoGameID;
    ConfigFile file(R"({"game": {}})");
    const engine::Result<> withoutAds = AdsIDS::Load(file.path);
    EXPECT_TRUE(withoutAds.ok()) << withoutAds.error();
    EXPECT_EQ(AdsIDS::videoGameID, game);
    const engine::Result<> shipped = AdsIDS::Load(fs::path(TOWLINE_CONTENT_DIR) / "config.json");
    EXPECT_TRUE(shipped.ok()) << shipped.error();
    // Also guards the shipped settings: turning videoAdTesting on in that file makes this case
    // fail.
    EXPECT_FALSE(AdsIDS::videoAdTesting);
}

} // namespace

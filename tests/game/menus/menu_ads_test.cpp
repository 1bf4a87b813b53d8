// The menu with the real ad facade and the simulated networks behind it, as the start-up scene
// leaves them: what the menu asks the networks for is what ends up on screen.
#include "engine/ads/ad_networks.h"
#include "game/ads/IAdManager.h"
#include "game/menus/Sub_Levels_2.h"
#include "game/scenes/startup/ad_manager_object.h"
#include "menu_world.h"

namespace {

using Kind = engine::FullScreenAdKind;

struct MenuWithAds : ::testing::Test, MenuWorld {
    engine::AdNetworks& ads = engine::AdNetworksOf(world);

    void SetUp() override {
        {
            engine::World::BuildScope scope(world);
            ad_manager_object::BuildOnce(world);
        }
        Seconds(9); // every wrapper has made its first request and been filled
        ads.CompletePendingLoads();
        Load("garage_scene");
        ASSERT_NE(IAdManager::Instance, nullptr) << "the facade outlives the load";
    }
    // Closes whatever is on screen and lets the wrappers load their next ads.
    void Dismiss() {
        ads.PlayerCloses();
        Seconds(2);
        ads.CompletePendingLoads();
    }
};

TEST_F(MenuWithAds, ShowAdAsksForAnInterstitialOnlyAboveOneGigabyte) {
    NMain_Menu::PhoneMemorySize = 1024;
    Menu().ShowAd();
    EXPECT_FALSE(ads.showing()) << "exactly 1024 MB: no interstitial";
    NMain_Menu::PhoneMemorySize = 1025;
    Menu().ShowAd();
    EXPECT_EQ(ads.showing(), Kind::interstitial);
}

TEST_F(MenuWithAds, PlayShowsAnInterstitialWhateverTheMemory) {
    NMain_Menu::PhoneMemorySize = 512;
    ASSERT_TRUE(Press("PlayButton"));
    EXPECT_EQ(ads.showing(), Kind::interstitial);
}

TEST_F(MenuWithAds, TheMenuAsksForTheTopCentreBannerWhenItAppears) {
    Seconds(2);
    ads.CompletePendingLoads();
    EXPECT_EQ(ads.bannerState(engine::BannerSlot::center), engine::AdNetworks::BannerState::visible);
}

TEST_F(MenuWithAds, AWatchedRewardedAdFromTheMenuPaysAThousand) {
    const int before = prefs->GetInt("Earning");
    ASSERT_TRUE(Press("FreeCoinsButton"));
    ASSERT_EQ(ads.showing(), Kind::rewarded);
    ads.PlayerWatches();
    EXPECT_EQ(prefs->GetInt("Earning"), before + 1000);
    EXPECT_FALSE(ads.showing());
}

TEST_F(MenuWithAds, ALevelOfferedForAnAdOpensWhenTheAdIsWatched) {
    ASSERT_TRUE(Press("ParkingButton"));
    ASSERT_TRUE(Press("ParkingChoice"));
    ASSERT_TRUE(Press("CityParking"));
    ASSERT_TRUE(Press("NextBtn2"));
    ASSERT_TRUE(Press("CityLevel6Lock"));
    ASSERT_EQ(ads.showing(), Kind::rewarded);
    ads.PlayerSkips();
    EXPECT_EQ(prefs->GetInt("city5"), 0) << "a skipped ad opens nothing";
    Seconds(2);
    ads.CompletePendingLoads();

    ASSERT_TRUE(Press("CityLevel6Lock"));
    ads.PlayerWatches();
    EXPECT_EQ(prefs->GetInt("city5"), 1);
    EXPECT_FALSE(Find("CityLevel6Lock")->activeSelf());
}

TEST_F(MenuWithAds, TheExitDialogAsksForAnInterstitialWhenItOpens) {
    NMain_Menu::PhoneMemorySize = 512;
    ASSERT_TRUE(Press("ExitButton"));
    EXPECT_TRUE(Active("ExitDialog"));
    EXPECT_EQ(ads.showing(), Kind::interstitial);
}

} // namespace

/*
 * Checks the banner slots: the two corners, the top centre and the medium rectangle. Cases drive
 * them through the facade, a slot's own component or the trigger components, then compare the
 * state the network reports with the view and the flag the component keeps. A request stays
 * pending until loaded() completes it, so a fresh banner's state is read after that call. The
 * corner banners and the centre one replace each other, while the rectangle is shown and destroyed
 * on its own.
 */
#include "game/ads/ShowBigBanner.h"
#include "game/ads/ShowBigBannerStartUp.h"
#include "game/ads/ShowCenterTopBanner.h"
#include "tests/game/ads/ad_scene.h"

#include <gtest/gtest.h>

namespace {

using State = engine::AdNetworks::BannerState;
using engine::BannerSlot;

// Runs one frame up front, so a case begins in a world that has already started.
struct BannerScene : AdScene {
    BannerScene() { frames(1); }
    // Lets every requested banner load.
    void loaded() { ads.CompletePendingLoads(); }
    // The cases tell three states apart: none for a slot without a view, hidden for a view that is
    // kept but not on screen (also one whose load failed), and visible.
    State slot(BannerSlot s) const { return ads.bannerState(s); }
};

TEST(Banners, TheTopCentreBannerAndTheCornerBannersNeverShowTogether) {
    BannerScene s;
    s.manager->ShowLeftAndRightBanners();
    s.loaded();
    EXPECT_EQ(s.slot(BannerSlot::left), State::visible);
    EXPECT_EQ(s.slot(BannerSlot::right), State::visible);
    EXPECT_TRUE(s.left->isLeftBannerLoaded);

    // Showing the centre banner destroys the corner views instead of hiding them: their slots go
    // to none and the left flag is cleared.
    s.manager->ShowCenterTopBanner();
    s.loaded();
    EXPECT_EQ(s.slot(BannerSlot::left), State::none);
    EXPECT_EQ(s.slot(BannerSlot::right), State::none);
    EXPECT_EQ(s.slot(BannerSlot::center), State::visible);
    EXPECT_FALSE(s.left->isLeftBannerLoaded);

    s.manager->ShowLeftAndRightBanners();
    s.loaded();
    EXPECT_EQ(s.slot(BannerSlot::center), State::none);
    // The view itself is released too, so showing the centre banner again would need a new
    // request.
    EXPECT_FALSE(s.centre->bannerViewCenterTop);
    EXPECT_EQ(s.slot(BannerSlot::left), State::visible);
}

TEST(Banners, DestroyingAllBannersLeavesTheMediumRectangle) {
    BannerScene s;
    s.manager->ShowBigBanner(IAdManager::BigBannerEnum::RightTop);
    s.manager->ShowLeftTopBanner();
    s.loaded();
    // The right and centre slots were never requested, so this also covers destroying empty slots.
    // The rectangle is not included and needs its own call below.
    s.manager->DestoryAllBanners();
    for (BannerSlot slot : {BannerSlot::left, BannerSlot::right, BannerSlot::center})
        EXPECT_EQ(s.slot(slot), State::none) << engine::BannerSlotName(slot);
    EXPECT_EQ(s.slot(BannerSlot::big), State::visible);
    s.manager->DestroyBigBanner();
    EXPECT_EQ(s.slot(BannerSlot::big), State::none);
}

TEST(Banners, ACornerBannerAlreadyShowingIsNotRequestedAgainButTheOtherSlotsStillGo) {
    BannerScene s;
    s.manager->ShowLeftAndRightBanners();
    s.loaded();
    const auto leftView = s.left->bannerViewLeftTop;
    // Asking for the left banner alone still destroys the right one, even though the left view is
    // kept as it is.
    s.manager->ShowLeftTopBanner();
    EXPECT_EQ(s.left->bannerViewLeftTop, leftView);
    EXPECT_EQ(s.slot(BannerSlot::right), State::none);
}

TEST(Banners, AFailedCornerViewStaysUntilDestroyedAndThenTheNextShowRequestsAgain) {
    BannerScene s;
    s.ads.SetPrimaryFills(false);
    s.left->ShowLeftTopBanner();
    s.loaded();
    const auto failed = s.left->bannerViewLeftTop;
    ASSERT_TRUE(failed);
    // A failed load leaves the view in place with the flag false, so the two must not be taken to
    // mean the same thing.
    EXPECT_FALSE(s.left->isLeftBannerLoaded);
    s.ads.SetPrimaryFills(true);
    // The view that is still there keeps this call from making a request, even though the network
    // would fill it now. DestroyBanner has to come first.
    s.left->ShowLeftTopBanner();
    s.loaded();
    EXPECT_EQ(s.left->bannerViewLeftTop, failed);
    EXPECT_EQ(s.slot(BannerSlot::left), State::hidden);
    s.left->DestroyBanner();
    s.left->ShowLeftTopBanner();
    s.loaded();
    EXPECT_NE(s.left->bannerViewLeftTop, failed);
    EXPECT_EQ(s.slot(BannerSlot::left), State::visible);
}

TEST(Banners, AfterAFailedLoadTheCentreFlagKeepsTheFacadeFromShowingItUntilDestroyed) {
    BannerScene s;
    s.ads.SetPrimaryFills(false);
    s.manager->ShowCenterTopBanner();
    s.loaded();
    // This flag runs opposite to the left slot's isLeftBannerLoaded, which is true after a good
    // load.
    EXPECT_TRUE(s.centre->isCenterBannerLoaded) << "the centre slot's flag means its last load failed";

    s.ads.SetPrimaryFills(true);
    // Called on the components because the facade's ShowLeftAndRightBanners would destroy the
    // centre slot this case depends on.
    s.left->ShowLeftTopBanner();
    s.right->ShowRightopBanner();
    s.manager->HideCenterTopBanner();
    const auto failed = s.centre->bannerViewCenterTop;
    s.manager->ShowCenterTopBanner();
    EXPECT_EQ(s.centre->bannerViewCenterTop, failed);
    EXPECT_NE(failed->ToString().find("hidden"), std::string::npos) << "the slot was not asked to show";
    EXPECT_FALSE(s.left->bannerViewLeftTop) << "the corners are still destroyed";
    EXPECT_FALSE(s.right->bannerViewRightTop);

    // Destroying clears the flag along with the view; with the flag still set, the next show would
    // be skipped like the one above.
    s.manager->DestroyCenterBannerOnly();
    EXPECT_FALSE(s.centre->isCenterBannerLoaded);
    s.manager->ShowCenterTopBanner();
    s.loaded();
    EXPECT_NE(s.centre->bannerViewCenterTop, failed);
    EXPECT_EQ(s.slot(BannerSlot::center), State::visible);
}

TEST(Banners, TappingTheCentreBannerClearsItsFlag) {
    BannerScene s;
    s.manager->ShowCenterTopBanner();
    s.loaded();
    // Set by hand, so the check below can pass only if the tap clears it.
    s.centre->isCenterBannerLoaded = true;
    ASSERT_TRUE(s.ads.TapBanner(BannerSlot::center));
    EXPECT_FALSE(s.centre->isCenterBannerLoaded);
}

TEST(Banners, HidingTheCentreBannerKeepsItsViewForTheNextShow) {
    BannerScene s;
    s.manager->ShowCenterTopBanner();
    s.loaded();
    const auto view = s.centre->bannerViewCenterTop;
    const long calls = s.ads.primary().callCount();
    s.manager->HideCenterTopBanner();
    EXPECT_EQ(s.slot(BannerSlot::center), State::hidden);
    s.manager->ShowCenterTopBanner();
    EXPECT_EQ(s.centre->bannerViewCenterTop, view);
    EXPECT_EQ(s.slot(BannerSlot::center), State::visible);
    EXPECT_EQ(s.ads.pendingLoads(), 0u) << "no new request";
    // The hide and the show reach the network as calls on the existing view, so the count rises
    // while no load is pending.
    EXPECT_GT(s.ads.primary().callCount(), calls);
}

TEST(Banners, TheMediumRectangleKeepsTheCornerOfItsFirstRequest) {
    BannerScene s;
    s.manager->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
    s.loaded();
    s.manager->HideBigBanner();
    // The corner counts only when a view is made. Hiding keeps the view from the first request, so
    // this show brings it back at bottomLeft and RightTop has no effect.
    s.manager->ShowBigBanner(IAdManager::BigBannerEnum::RightTop);
    ASSERT_TRUE(s.big->bannerViewBig);
    EXPECT_EQ(s.big->bannerViewBig->position(), engine::AdPosition::bottomLeft);
    EXPECT_EQ(s.slot(BannerSlot::big), State::visible);
}

// The log expected from one slot's component, for a load that fails and for a loaded banner that
// is tapped.
struct SlotLines {
    const char* slot;
    std::function<void(AdScene&)> show;
    Lines failed; // show with no fill, then a load that fails
    Lines tapped; // a loaded banner tapped and its page left
};

TEST(Banners, EachSlotWritesItsOwnCallBackLines) {
    // Lines are compared exactly, so spaces count: "debug Left Banner " ends in one, and the left
    // slot's closing line has none after "Banner". The right and centre slots write nothing when
    // shown, so their failed lists hold a single line.
    const SlotLines cases[] = {
        {"left",
         [](AdScene& s) { s.left->ShowLeftTopBanner(); },
         {"debug Left Banner ", "debug Banner HandleFailedToReceiveAd event received with message: No fill"},
         {"debug Banner HandleAdLoaded event received", "debug Banner HandleAdOpened event received",
          "debug BannerHandleAdClosed event received"}},
        {"right",
         [](AdScene& s) { s.right->ShowRightopBanner(); },
         {"debug HandleFailedToReceiveAd event received with message: No fill"},
         {"debug HandleAdLoaded event received", "debug HandleAdOpened event received",
          "debug HandleAdClosed event received"}},
        {"center",
         [](AdScene& s) { s.centre->ShowCenteropBanner(); },
         {"debug HandleFailedToReceiveAd event received with message: No fill"},
         {"debug HandleAdLoaded event received", "debug HandleAdOpened event received",
          "debug HandleAdClosed event received"}},
        {"big",
         [](AdScene& s) { s.big->ShowBigBanner(IAdManager::BigBannerEnum::LeftTop); },
         {"debug Big View  ", "debug HandleFailedToReceiveAd event received with message: No fill"},
         {"debug HandleAdLoaded event received", "debug HandleAdOpened event received",
          "debug HandleAdClosed event received"}},
    };
    for (const SlotLines& c : cases) {
        SCOPED_TRACE(c.slot);
        BannerScene s;
        s.newLines();
        s.ads.SetPrimaryFills(false);
        c.show(s);
        s.ads.CompletePendingLoads();
        EXPECT_EQ(s.newLines(), c.failed);

        // A second scene, because a failed view would stay in its slot and block the new request.
        BannerScene t;
        t.ads.SetPrimaryFills(true);
        c.show(t);
        // Drops what the show itself writes, such as "debug Big View  ", which the tapped list
        // leaves out.
        t.newLines();
        t.ads.CompletePendingLoads();
        // A name other than the first three falls through to the big slot, so a new row for
        // another slot needs its own branch here.
        const BannerSlot slot = std::string(c.slot) == "left"     ? BannerSlot::left
                                : std::string(c.slot) == "right"  ? BannerSlot::right
                                : std::string(c.slot) == "center" ? BannerSlot::center
                                                                  : BannerSlot::big;
        ASSERT_TRUE(t.ads.TapBanner(slot));
        t.ads.LeaveBannerPage();
        EXPECT_EQ(t.newLines(), c.tapped);
    }
}

TEST(Banners, TheBigBannerSaysWhatItHidesAndDestroys) {
    BannerScene s;
    s.newLines();
    s.big->HideBanner();
    s.big->DestroyBanner();
    // With no view each call writes just its first line; the second, "Hided" or "Destroyed",
    // appears only when there was a view to act on. The extra parentheses keep the commas inside
    // the braces from splitting the macro's arguments.
    EXPECT_EQ(s.newLines(), (Lines{"debug Hiding Big Banner", "debug Destroying Big Banner"}));
    s.big->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
    s.newLines();
    s.big->HideBanner();
    s.big->DestroyBanner();
    EXPECT_EQ(s.newLines(), (Lines{"debug Hiding Big Banner", "debug Hided Big Banner",
                                   "debug Destroying Big Banner", "debug Destroyed Big Banner"}));
    s.centre->HideBanner();
    EXPECT_EQ(s.newLines(), Lines{"debug Hide Center Top Banner"});
}

TEST(Banners, TheStartUpMediumRectangleStillShowsWhenItsObjectWentAwayBeforeFiveSeconds) {
    BannerScene s;
    engine::SceneObject* splash = s.world.CreateObject("Splash");
    splash->AddComponent<ShowBigBannerStartUp>();
    s.seconds(2);
    splash->SetActive(false);
    // 2 + 2.9 = 4.9 s is just short of the five-second delay; the 0.2 s further down takes it to
    // 5.1 s.
    s.seconds(2.9);
    EXPECT_EQ(s.slot(BannerSlot::big), State::none);
    s.seconds(0.2);
    EXPECT_TRUE(s.big->bannerViewBig) << "the scheduled show was not cancelled";
    s.loaded();
    EXPECT_EQ(s.slot(BannerSlot::big), State::visible);
    // The start-up component asks for the bottom left corner.
    EXPECT_EQ(s.big->bannerViewBig->position(), engine::AdPosition::bottomLeft);
}

TEST(Banners, TriggerComponentsShowWhileActiveAndHideWhenInactive) {
    BannerScene s;
    engine::SceneObject* menu = s.world.CreateObject("Menu");
    // The object is already active, so adding the component triggers the show at once and the
    // request is pending before loaded() runs.
    menu->AddComponent<ShowCenterTopBanner>();
    engine::SceneObject* garage = s.world.CreateObject("Garage");
    garage->AddComponent<ShowBigBanner>();
    s.loaded();
    EXPECT_EQ(s.slot(BannerSlot::center), State::visible);
    EXPECT_EQ(s.slot(BannerSlot::big), State::visible);
    menu->SetActive(false);
    garage->SetActive(false);
    EXPECT_EQ(s.slot(BannerSlot::center), State::hidden);
    EXPECT_EQ(s.slot(BannerSlot::big), State::hidden);
    menu->SetActive(true);
    // Visible again without another loaded(), because switching the object off only hid the banner
    // and kept its view.
    EXPECT_EQ(s.slot(BannerSlot::center), State::visible);
}

} // namespace

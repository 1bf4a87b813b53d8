// The promotion panels: static items, random rotation, the own package, presses.
#include "promo_world.h"
#include "tests/support/game_frame.h"

#include <set>

namespace {

using namespace promo_test;

// Drives a promotion panel in an engine world against a local HTTPS server. A test serves a
// descriptor with its icons, lets the handler fetch it over some frames, asks for an item with
// ShowOnce and reads the result back from the scene by title with Shown. The work runs across
// frames and the network, so a test has to call Frame and Settle before it looks. The last tests
// add rotators, which ask for items on their own clock. The entries here differ in title, id and
// icon path, so a title tells which one was picked.
const std::vector<App> kApps = {{"Crane", "com.towline.crane", "/i0.png"},
                                {"Rally", "com.towline.rally", "/i1.png"},
                                {"Ferry", "com.towline.ferry", "/i2.png"}};

// GoogleTest builds a new fixture for each test, so each starts with its own world, server and
// log. PromoWorld's constructor also resets the static members of the handlers, which would
// otherwise carry over from the test before.
struct PromoPanel : ::testing::Test, PromoWorld {
    engine::SceneObject& panel(MoreAppsHandler& handler) { return handler.sceneObject(); }
    // Looks the list up by its base type, so the same helper serves the rectangle and the native
    // panel. The result is dereferenced unchecked: the handler's object must carry a list.
    MoreAppsScrollController& list(MoreAppsHandler& handler) {
        return *handler.GetComponent<MoreAppsScrollController>();
    }
    // The titles the panel shows (items not being destroyed).
    std::vector<std::string> Shown(MoreAppsHandler& handler) {
        // A child without a "Title" is skipped, so the size of the result is the number of items
        // shown, not of children.
        std::vector<std::string> titles;
        for (const auto& child : handler.sceneObject().children())
            if (auto* text = child->FindChild("Title"))
                titles.push_back(text->GetComponent<engine::Text>()->text);
        return titles;
    }
    void ShowOnce(MoreAppsHandler& handler, bool forceReplace = true) {
        // StartUpdateUI may go on to download an icon. Settle therefore runs frames until six in a
        // row have seen no request in flight.
        handler.StartUpdateUI(forceReplace, &list(handler));
        Settle();
    }
    void AddStaticItems(MoreAppsHandler& handler, std::vector<ItemElement> items) {
        engine::World::BuildScope scope(world);
        auto* loader = panel(handler).AddComponent<ItemLoaderRectangle>();
        loader->AndroidApps = std::move(items);
    }
};

TEST_F(PromoPanel, StaticItemsShowUntilTheFirstDescriptorItemReplacesThem) {
    Serve(1, kApps);
    engine::SceneObject* object = world.CreateObject("PromoPanel");
    // The object stays inactive until template, static items and address are all set, so the panel
    // comes up complete on the first frame after activation.
    object->SetActive(false);
    MoreAppsHandlerRectangle* handler;
    {
        engine::World::BuildScope scope(world);
        object->AddComponent<engine::RectTransform>()->SetSize({400, 120});
        object->AddComponent<MoreAppsScrollControllerRectangle>()->_itemTemplate = "tests/PromoItemRectangle";
        object->AddComponent<ItemLoaderRectangle>()->AndroidApps = {
            {engine::NamedSprite("star"), "Harbour Crane",
             "com.towline.transport"}, // the game's own: shown anyway
            {engine::NamedSprite("play"), "Rally Ridge", "com.towline.rally"}};
        handler = object->AddComponent<MoreAppsHandlerRectangle>();
        handler->configFileUrl = server.Url("/more-apps.json");
    }
    object->SetActive(true);
    Frame();
    EXPECT_EQ(Shown(*handler), (std::vector<std::string>{"Harbour Crane", "Rally Ridge"}));
    // With the frame above this makes five, about 0.17 s at 30 frames a second, which is just past
    // the 0.1 s the static list lives.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(object->GetComponent<ItemLoaderRectangle>(), nullptr) << "the static list goes after 0.1 s";
    Settle();
    ShowOnce(*handler);
    ASSERT_EQ(Shown(*handler).size(), 1u);
    // No descriptor title equals a static one, so a different title proves that the item came from
    // the server.
    EXPECT_NE(Shown(*handler)[0], "Harbour Crane");
}

TEST_F(PromoPanel, OfflineOrWithAnEmptyListTheStaticItemStays) {
    // The offline pass has to come first. Both passes share one server and its request count, and
    // the online pass expects exactly 1 only because the offline one added nothing.
    for (bool offline : {true, false}) {
        SCOPED_TRACE(offline ? "offline" : "empty list");
        Serve(1, {});
        engine::PlatformOf(world).SetNetworkReachable(!offline);
        MoreAppsHandlerRectangle& handler = Rectangle();
        AddStaticItems(handler,
                       {{engine::NamedSprite("star"), "Harbour Crane", "com.towlinegames.harbourcrane"}});
        {
            engine::World::BuildScope scope(world);
            panel(handler).AddComponent<RandomActivationRectangle>()->masControllerRectangle =
                panel(handler).GetComponent<MoreAppsScrollControllerRectangle>();
        }
        // 40 s cover the turn made at once and those at about 15 s and 30 s, each of which could
        // have taken the static item away.
        for (int i = 0; i < FramesIn(40); ++i)
            Frame(); // two rotations
        Settle();
        EXPECT_EQ(Shown(handler), std::vector<std::string>{"Harbour Crane"});
        EXPECT_EQ(server.RequestsFor("/more-apps.json"), offline ? 0 : 1);
        if (!offline) {
            // The empty list did arrive and was read: the static item stays because there is
            // nothing to pick, not because the fetch failed.
            ASSERT_TRUE(handler._currentDesc);
            EXPECT_EQ(handler._currentDesc->AppsCount, 0);
        }
        // The next pass reuses this world and data folder, so the panel is destroyed and the
        // folder emptied to keep anything from leaking into it.
        world.Destroy(&panel(handler));
        Frame();
        fs::remove_all(data);
        fs::create_directories(data);
    }
}

TEST_F(PromoPanel, TheOwnPackageIsNeverPickedAndAListOfOnlyItShowsNothing) {
    Serve(1, {{"Towline", "com.towline.transport", "/own.png"}, kApps[1]});
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    // One show could miss the own package by luck. If both entries were equally likely, twelve
    // shows in a row would miss it only once in 4096 runs.
    for (int i = 0; i < 12; ++i) {
        ShowOnce(handler);
        EXPECT_EQ(Shown(handler), std::vector<std::string>{"Rally"});
    }
    Serve(2, {{"Towline", "com.towline.transport", "/own.png"}});
    handler.checkForUpdates();
    Settle();
    // The own package still counts in the descriptor; it is passed over when an item is picked,
    // not when the list is read.
    ASSERT_EQ(handler._currentDesc->AppsCount, 1);
    ShowOnce(handler); // ends, and keeps what is shown
    EXPECT_EQ(Shown(handler), std::vector<std::string>{"Rally"});
    EXPECT_TRUE(log.contains(engine::LogLevel::debug, "Same Package name"));
}

TEST_F(PromoPanel, EveryEntryComesUpAndTheItemFillsThePanel) {
    Serve(1, kApps);
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    std::set<std::string> seen;
    // Picks are random, so the loop stops once all three titles were seen and gives up after 40
    // shows. With even odds, one title would still be missing less than once in three million
    // runs.
    for (int i = 0; i < 40 && seen.size() < 3; ++i) {
        ShowOnce(handler);
        ASSERT_EQ(Shown(handler).size(), 1u);
        seen.insert(Shown(handler)[0]);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Crane", "Rally", "Ferry"}));
    // Several shows have run by now, yet one item is left: each show replaces the last instead of
    // adding to it.
    EXPECT_EQ(list(handler).ItemCount(), 1);
    Frame();
    engine::SceneObject* item = panel(handler).child(0);
    // The template sets no size of its own, so 400 by 120, the size Panel gives the panel, must
    // have been passed on to the item.
    EXPECT_EQ(item->GetComponent<engine::RectTransform>()->size(), glm::vec2(400, 120));
    EXPECT_TRUE(item->FindChild("Icon")->GetComponent<engine::Image>()->sprite->hasPixels());
}

TEST_F(PromoPanel, AMissingIconIsFetchedWhenShownAndAFailedOneKeepsTheShownItem) {
    Serve(1, {kApps[0]});
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    ShowOnce(handler);
    ASSERT_EQ(Shown(handler), std::vector<std::string>{"Crane"});
    // The next version lists an app whose icon cannot be had.
    Serve(2, {{"Ghost", "com.towline.ghost", "/ghost.png"}});
    // Must follow Serve, which has just routed a good picture to the same path; the later route
    // replaces it with the failure.
    server.Route("/ghost.png", test_support::TestRoute(500, "down"));
    handler.checkForUpdates();
    Settle();
    ShowOnce(handler);
    EXPECT_EQ(Shown(handler), std::vector<std::string>{"Crane"}) << "the panel never goes blank";
    EXPECT_TRUE(log.contains(engine::LogLevel::debug, "Downloading"));
    // The 200 is the red level of the picture, not a status. With the icon now available, the next
    // show tries again, so one failed download does not rule the app out.
    server.Route("/ghost.png", PngBytes(200));
    ShowOnce(handler);
    EXPECT_EQ(Shown(handler), std::vector<std::string>{"Ghost"});
}

TEST_F(PromoPanel, PressingAnItemOpensItsStorePageAndABadIdOpensNothing) {
    Serve(1, {{"Crane", "com.towline.crane", "/i0.png"}});
    MoreAppsHandlerNativeAds& handler = Native();
    Frame();
    Settle();
    ShowOnce(handler);
    ASSERT_EQ(Shown(handler).size(), 1u);
    engine::SceneObject* item = panel(handler).child(0);
    item->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(engine::PlatformOf(world).openedLinks(),
              std::vector<std::string>{"market://details?id=com.towline.crane"});
    // The action is fetched and called at once, without a button. The first id would slip an extra
    // parameter into the store link, the second is a whole address; both are refused, so the count
    // of opened links stays at 1.
    handler.getBtnAction("com.towline.crane&referrer=x")();
    handler.getBtnAction("https://elsewhere.example/")();
    EXPECT_EQ(engine::PlatformOf(world).openedLinks().size(), 1u);
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "is not a well-formed package identifier"));
}

TEST_F(PromoPanel, AClearedItemLetsGoOfItsIcon) {
    Serve(1, {kApps[0]});
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    ShowOnce(handler);
    Frame();
    // A weak pointer watches the sprite without keeping it alive. The check that it has not
    // expired yet matters, since otherwise the one after clearing would prove nothing.
    std::weak_ptr<const engine::Sprite> icon =
        panel(handler).child(0)->FindChild("Icon")->GetComponent<engine::Image>()->sprite;
    ASSERT_FALSE(icon.expired());
    list(handler).ClearList();
    Frame();
    EXPECT_TRUE(icon.expired());
    EXPECT_EQ(list(handler).ItemCount(), 0);
}

TEST_F(PromoPanel, AnUpdateWithoutForceReplaceChecksForANewDescriptorOncePerRun) {
    Serve(1, kApps);
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    // The panel's start may already have used up the one check of this run, so the flag is cleared
    // and the requests made so far are taken as the base.
    MoreAppsHandlerRectangle::_updatesChecked = false;
    const int before = server.RequestsFor("/more-apps.json");
    ShowOnce(handler, true);
    EXPECT_EQ(server.RequestsFor("/more-apps.json"), before);
    ShowOnce(handler, false);
    EXPECT_EQ(server.RequestsFor("/more-apps.json"), before + 1);
    // The flag is static and was set by the previous update, so the same call now sends nothing.
    ShowOnce(handler, false);
    EXPECT_EQ(server.RequestsFor("/more-apps.json"), before + 1);
}

// Rotators count unscaled frame time; the world's virtual clock makes 30 frames one second.
TEST_F(PromoPanel, TheRectangleRotatorTurnsAtOnceThenEveryFifteenSeconds) {
    // The rotator stands alone here, with no panel to turn, so only its own counting is tested.
    engine::SceneObject* object = world.CreateObject("Rotator");
    auto* rotator = object->AddComponent<RandomActivationRectangle>();
    world.time().timeScale = 0.0f; // a paused game does not stop the panel
    Frame();
    EXPECT_FALSE(rotator->isShowFirstTime);
    EXPECT_FLOAT_EQ(rotator->counter, 0.0f);
    // 15 s are 450 frames. After 449 the counter stands at about 14.967, one frame short of the
    // turn.
    for (int i = 0; i < FramesIn(15) - 1; ++i)
        Frame();
    EXPECT_NEAR(rotator->counter, 15.0f - kFrame, 0.01f);
    // Two frames rather than one, because summed float steps may land just below 15. After the
    // turn the counter can hold at most one frame, about 0.033, hence the bound of 0.05.
    Frame();
    Frame();
    EXPECT_LT(rotator->counter, 0.05f) << "it turned again after 15 s";
    EXPECT_FLOAT_EQ(rotator->waitTime, 15.0f);
    const float counter = rotator->counter;
    object->SetActive(false);
    for (int i = 0; i < 60; ++i)
        Frame();
    EXPECT_FLOAT_EQ(rotator->counter, counter) << "an inactive rotator's counter stands still";
}

TEST_F(PromoPanel, TheNativeRotatorPicksAWholeIntervalOfFiveToFourteenSeconds) {
    auto* rotator = world.CreateObject("Rotator")->AddComponent<RandomActivationNative>();
    std::multiset<float> waits;
    // With the longest wait of 14 s, 560 s still hold 40 intervals, which is where the lower bound
    // on the count below comes from.
    for (int frame = 0; frame < FramesIn(14 * 40); ++frame) {
        Frame();
        // The counter reads exactly zero only on a frame that has just turned, which is when a new
        // wait is drawn; other frames would count the same wait again.
        if (rotator->counter != 0.0f) continue;
        EXPECT_GE(rotator->waitTime, 5.0f);
        EXPECT_LE(rotator->waitTime, 14.0f);
        EXPECT_EQ(rotator->waitTime, float(int(rotator->waitTime)));
        waits.insert(rotator->waitTime);
    }
    EXPECT_GE(waits.size(), 40u);
    // The multiset keeps repeats for counting the turns; copied into a set, it must leave at least
    // five of the ten possible lengths.
    EXPECT_GT(std::set<float>(waits.begin(), waits.end()).size(), 4u);
}

TEST_F(PromoPanel, ARotationShowsADescriptorItemAndOfflineKeepsWhatIsShown) {
    Serve(1, kApps);
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    {
        engine::World::BuildScope scope(world);
        auto* rotator = panel(handler).AddComponent<RandomActivationRectangle>();
        rotator->masControllerRectangle = panel(handler).GetComponent<MoreAppsScrollControllerRectangle>();
    }
    Frame();
    Settle();
    const std::vector<std::string> shown = Shown(handler);
    ASSERT_EQ(shown.size(), 1u);
    engine::PlatformOf(world).SetNetworkReachable(false);
    // 16 s take in the next turn at 15 s, which finds no network and has to leave the item alone.
    for (int i = 0; i < FramesIn(16); ++i)
        Frame();
    EXPECT_EQ(Shown(handler), shown);
}

} // namespace

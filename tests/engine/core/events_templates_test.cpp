/*
 * Checks events, object templates and scene loads, which share one concern: when a change takes
 * effect. An event that is being raised still calls the handlers it started with, and a scene load
 * waits for the end of the frame. Templates and scenes are registered by name in catalogs outside
 * the world, which then builds its objects by running the registered function.
 */
#include "engine/core/catalog.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

// A subscriber that notes its name on each call and can unsubscribe from inside the handler. Both
// pointers are borrowed, so the event and the list must outlive it.
struct Screen {
    engine::Event<>* event = nullptr;
    std::vector<std::string>* calls = nullptr;
    std::string name;
    bool leaveOnCall = false;
    void OnReward() {
        calls->push_back(name);
        if (leaveOnCall) event->Remove(this, &Screen::OnReward);
    }
    void Other() {}
};

} // namespace

TEST(ClassWideEvent, RaiseCallsEveryHandlerOfThatMomentInOrderEvenWhenOneLeaves) {
    engine::Event<> rewarded;
    std::vector<std::string> calls;
    Screen a{&rewarded, &calls, "a", true}, b{&rewarded, &calls, "b"}, c{&rewarded, &calls, "c"};
    rewarded.Add(&a, &Screen::OnReward);
    rewarded.Add(&b, &Screen::OnReward);
    rewarded.Add(&c, &Screen::OnReward);
    rewarded.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    // The first screen removed itself during the raise, yet the two after it were still called;
    // only the next raise runs without it.
    EXPECT_EQ(rewarded.count(), 2u);
    calls.clear();
    rewarded.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
}

TEST(ClassWideEvent, RemoveMatchesObjectAndMethod) {
    engine::Event<> e;
    std::vector<std::string> calls;
    Screen a{&e, &calls, "a"}, b{&e, &calls, "b"};
    e.Add(&a, &Screen::OnReward);
    e.Remove(&b, &Screen::OnReward); // not subscribed: nothing happens
    e.Remove(&a, &Screen::Other);    // another method of the same object
    EXPECT_EQ(e.count(), 1u);
    e.Remove(&a, &Screen::OnReward);
    EXPECT_EQ(e.count(), 0u);
}

TEST(Templates, ClonesAreNamedAfterTheTemplateAndPlaced) {
    engine::TemplateCatalog::Register("cars/testcar", [](engine::World& w) {
        // The builder's own name for the root is replaced: the clone is called after the last part
        // of the path, so "cars/testcar" gives "testcar(Clone)". Children keep their names.
        auto* root = w.CreateObject("whatever");
        w.CreateObject("Body", root);
        return root;
    });
    engine::World w;
    // glm takes w first, so this quaternion is no rotation at all.
    auto* clone = w.Instantiate("cars/testcar", {1, 2, 3}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "testcar(Clone)");
    EXPECT_EQ(clone->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NE(clone->FindChild("Body"), nullptr);
}

TEST(Templates, AMissingPathIsAClearError) {
    engine::World w;
    // Has to exist before the call whose message it is meant to catch.
    engine::LogCapture log;
    EXPECT_EQ(w.Instantiate("cars/none", {}, glm::quat(1, 0, 0, 0)), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "no template at path \"cars/none\""));
}

TEST(Scenes, ALoadTakesEffectAtTheEndOfTheFrameAndKeepsSurvivors) {
    engine::SceneCatalog::Register("TestSceneA", [](engine::World& w) { w.CreateObject("a-thing"); });
    engine::SceneCatalog::Register("TestSceneB", [](engine::World& w) { w.CreateObject("b-thing"); });
    engine::World w;
    w.LoadSceneImmediately("TestSceneA");
    auto* keeper = w.CreateObject("keeper");
    // Marked before the load is requested; without the mark it would go away with the rest of the
    // old scene.
    w.MarkSurvivesLoads(keeper);
    w.LoadScene("TestSceneB");
    // LoadScene only notes the request, so until the frame ends the old scene and its objects are
    // all still there.
    EXPECT_EQ(w.activeSceneName(), "TestSceneA");
    EXPECT_NE(w.Find("a-thing"), nullptr);
    w.Frame(kFrame);
    EXPECT_EQ(w.activeSceneName(), "TestSceneB");
    EXPECT_EQ(w.Find("a-thing"), nullptr);
    EXPECT_NE(w.Find("b-thing"), nullptr);
    // The same pointer shows that the object itself was carried over, not rebuilt.
    EXPECT_EQ(w.Find("keeper"), keeper);
}

TEST(Scenes, LoaderPathShowsTheLoadingScreenDirectPathDoesNot) {
    engine::SceneCatalog::Register("TestSceneC", [](engine::World&) {});
    engine::World w;
    std::vector<std::string> shown;
    w.loadingScreen = [&](engine::World&, const std::string& scene) { shown.push_back(scene); };
    w.LoadScene("TestSceneC", engine::LoadPath::direct);
    // A frame after each request lets that load finish before the next one is made. Both go to the
    // same scene, so the single entry in `shown` can only come from the loader path.
    w.Frame(kFrame);
    w.LoadScene("TestSceneC", engine::LoadPath::loader);
    w.Frame(kFrame);
    EXPECT_EQ(shown, (std::vector<std::string>{"TestSceneC"}));
}

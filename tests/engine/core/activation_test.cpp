/*
 * Checks when components are told that they were created, activated, started, updated, deactivated
 * and destroyed. Recorders write each callback into a shared journal as "label:event", so
 * comparing the whole journal checks both the order and that nothing extra ran. Other tests cover
 * what follows from activity: which objects lookups can see, when a destroyed object is really
 * gone, and what a new parent does to an object's pose and state.
 */
#include "engine/core/world.h"
#include "recorder.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

using engine::World;
using Journal = std::vector<std::string>;

namespace {

// Activates another object from inside its own activation, the way dialogs open dialogs.
class Opener : public engine::Component {
  public:
    // Must be set before the component wakes, because activation uses it without a check.
    engine::SceneObject* target = nullptr;
    void OnActivated() override { target->SetActive(true); }
};

// Deactivates its own object as soon as it becomes active.
class SelfCloser : public engine::Component {
  public:
    // Closes the object while its activation is still under way, so components after this one must
    // not be woken.
    void OnActivated() override { sceneObject().SetActive(false); }
};
} // namespace

TEST(Activation, AddingToAnActiveObjectRunsCreationAndActivationAtOnce) {
    Journal j; // outlives the world, whose teardown still reports
    World w;
    auto* o = w.CreateObject("a");
    AddRecorder(*o, j);
    EXPECT_EQ(j, (Journal{"a:created", "a:activated"}));
    w.Frame(kFrame);
    // Creation and activation came with the call that added the recorder, but start waits for the
    // first frame, where it runs just before the first update.
    EXPECT_EQ(j, (Journal{"a:created", "a:activated", "a:start", "a:update", "a:late"}));
}

TEST(Activation, ActivatingAParentWakesTheSubtreeInsideTheCall) {
    Journal j; // outlives the world, whose teardown still reports
    World w;
    auto* parent = w.CreateObject("parent");
    parent->SetActive(false);
    auto* child = w.CreateObject("child", parent);
    AddRecorder(*parent, j);
    AddRecorder(*child, j);
    EXPECT_TRUE(j.empty()) << "nothing wakes under an inactive parent";
    // The child's own switch is still on; only the parent holds it back. That is why waking the
    // parent is enough to wake the child.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(j, (Journal{"parent:created", "parent:activated", "child:created", "child:activated"}));

    j.clear();
    parent->SetActive(false);
    EXPECT_EQ(j, (Journal{"parent:deactivated", "child:deactivated"}));
    parent->SetActive(true);
    // The journal wasn't cleared after the deactivation, so those two entries come first. Parents
    // come before children in both directions.
    EXPECT_EQ(j, (Journal{"parent:deactivated", "child:deactivated", "parent:activated", "child:activated"}))
        << "creation runs only once";
}

TEST(Activation, ActivationInsideActivationAndSelfDeactivation) {
    Journal j; // outlives the world, whose teardown still reports
    World w;
    auto* dialog = w.CreateObject("dialog");
    dialog->SetActive(false);
    AddRecorder(*dialog, j);
    {
        World::BuildScope scope(w); // lets the field be set before the opener wakes up
        // On an active object AddComponent would run the activation at once, before `target` is
        // assigned. The scope holds it back until the closing brace, and the dialog wakes there,
        // inside the button's own activation.
        w.CreateObject("button")->AddComponent<Opener>()->target = dialog;
    }
    EXPECT_TRUE(dialog->activeInHierarchy());
    EXPECT_EQ(j, (Journal{"dialog:created", "dialog:activated"}));

    auto* flash = w.CreateObject("flash");
    flash->SetActive(false);
    // Components wake in the order they were added, so the closer has to be added before the
    // recorder. The recorder then isn't even created, which is why the journal stays empty rather
    // than showing "flash:created".
    flash->AddComponent<SelfCloser>();
    AddRecorder(*flash, j, "flash");
    j.clear();
    flash->SetActive(true);
    EXPECT_FALSE(flash->activeInHierarchy());
    // The closer ran first and shut the object before the recorder woke up.
    EXPECT_TRUE(j.empty());
}

TEST(Activation, DisabledComponentIsCreatedButNotLive) {
    Journal j; // outlives the world, whose teardown still reports
    World w;
    auto* o = w.CreateObject("o");
    o->SetActive(false);
    auto* r = AddRecorder(*o, j);
    // Disabled before the object first wakes: creation depends on the object alone, while
    // activation and frames also need the component enabled.
    r->setEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(j, (Journal{"o:created"}));
    w.Frame(kFrame);
    EXPECT_EQ(j, (Journal{"o:created"})) << "a disabled component gets no frames";
    r->setEnabled(true);
    w.Frame(kFrame);
    EXPECT_EQ(j, (Journal{"o:created", "o:activated", "o:start", "o:update", "o:late"}));
}

TEST(Activation, BuildScopeDefersCallbacksUntilFieldsAreSet) {
    Journal j; // outlives the world, whose teardown still reports
    World w;
    {
        World::BuildScope scope(w);
        auto* o = w.CreateObject("built");
        AddRecorder(*o, j);
        EXPECT_TRUE(j.empty());
    }
    EXPECT_EQ(j, (Journal{"built:created", "built:activated"}));
}

TEST(Destruction, TakesEffectAtTheEndOfTheFrame) {
    Journal j; // outlives the world, whose teardown still reports
    World w;
    auto* o = w.CreateObject("doomed");
    auto* child = w.CreateObject("kid", o);
    AddRecorder(*o, j);
    // The child has no component to report its end, so a Ref is watched instead; a raw pointer
    // would dangle once the frame is over.
    engine::Ref<engine::SceneObject> ref = child;
    w.Destroy(o);
    EXPECT_EQ(w.FindAnyByName("doomed"), o) << "still there until the frame ends";
    w.Frame(kFrame);
    EXPECT_EQ(w.FindAnyByName("doomed"), nullptr);
    EXPECT_FALSE(ref) << "references to a destroyed child read as null";
    // Teardown deactivates first and destroys second, so a component hears that it is going
    // inactive even when its object is deleted while active.
    EXPECT_EQ(j.back(), "doomed:destroyed");
    EXPECT_EQ(j[j.size() - 2], "doomed:deactivated");
}

TEST(Lookup, FindByNameAndTagSeeOnlyActiveObjects) {
    World w;
    auto* a = w.CreateObject("car");
    a->setTag("Player");
    auto* hidden = w.CreateObject("hidden");
    hidden->setTag("Player");
    hidden->SetActive(false);
    // Its own switch is on, so the failed lookup below shows that Find goes by the whole chain of
    // parents.
    auto* child = w.CreateObject("wheel", hidden);
    EXPECT_EQ(w.Find("hidden"), nullptr);
    EXPECT_EQ(w.Find("wheel"), nullptr);
    EXPECT_EQ(w.FindAnyByName("wheel"), child);
    EXPECT_EQ(w.FindWithTag("Player"), a);
    a->SetActive(false);
    EXPECT_EQ(w.FindWithTag("Player"), nullptr);
    EXPECT_TRUE(w.FindAllWithTag("Player").empty());
}

TEST(Lookup, FindFirstComponentSearchesInactiveObjectsInSceneOrder) {
    Journal j; // outlives the world, whose teardown still reports
    World w;
    auto* first = w.CreateObject("first");
    first->SetActive(false);
    auto* deep = w.CreateObject("deep", first);
    auto* r1 = AddRecorder(*deep, j);
    auto* second = w.CreateObject("second");
    AddRecorder(*second, j);
    // Scene order goes down into a root's children before moving to the next root, so the recorder
    // on "deep" comes before the one on "second" even though it is inactive.
    EXPECT_EQ(w.FindFirst<Recorder>(), r1);
}

TEST(Hierarchy, ReparentingKeepsTheWorldPoseAndUpdatesActivity) {
    Journal j; // outlives the world, whose teardown still reports
    World w;
    auto* parent = w.CreateObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->SetActive(false);
    auto* o = w.CreateObject("o");
    o->transform().setPosition({1, 2, 3});
    AddRecorder(*o, j);
    // Drops the creation and activation entries, leaving just what the new parent causes.
    j.clear();
    o->SetParent(parent);
    EXPECT_EQ(j, (Journal{"o:deactivated"}));
    EXPECT_FLOAT_EQ(o->transform().position().x, 1);
    // The world position stays at x = 1 under a parent at x = 10, so the local one becomes 1 - 10
    // = -9.
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, -9);
    EXPECT_EQ(parent->child(0), o);
    // Only "parent" is left as a root, because an object given a parent leaves that list.
    EXPECT_EQ(w.roots().size(), 1u);
}

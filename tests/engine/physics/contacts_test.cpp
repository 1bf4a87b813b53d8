/*
 * Checks when contacts are reported and to whom: triggers send enter and exit, solid collisions
 * send a hit with a speed. Objects carry a ContactLog that records events as text, and after a
 * number of frames the tests compare these lists or count entries in them. Further themes are what
 * ends a contact silently, how layers keep pairs apart, and how colliders on child objects count
 * for the body above them.
 */
#include "physics_fixture.h"

using engine::SceneObject;

namespace {

// A body without gravity that glides at a constant velocity, its collider on a child object.
struct Glider {
    SceneObject* root;
    SceneObject* hull;
    engine::Rigidbody* body;
};

// The body sits on the root and the box on a child, so logs name Hull while the motion belongs to
// Glider. The returned pointers refer to objects of the passed world, which must outlive their
// use.
Glider MakeGlider(engine::World& w, glm::vec3 at, glm::vec3 velocity) {
    SceneObject* root = w.CreateObject("Glider");
    root->transform().setPosition(at);
    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->useGravity = false;
    rb->setVelocity(velocity);
    SceneObject* hull = w.CreateObject("Hull", root);
    hull->AddComponent<engine::BoxCollider>()->size = {1, 1, 2};
    return {root, hull, rb};
}

} // namespace

TEST_F(PhysicsTest, DrivingThroughATriggerEntersOnceAndExitsOnceOnEveryListener) {
    SceneObject* gate = Trigger("Gate", {0, 0, 0}, {4, 4, 4});
    auto* gateLog = gate->AddComponent<ContactLog>();
    // At 6 m/s the hull, reaching 1 ahead of and behind the root, touches the gate (z from -2 to
    // 2) after 2 s at z = -3 and leaves it after 3 s at z = 3. Six seconds take the root to z =
    // 21.
    Glider g = MakeGlider(world, {0, 0, -15}, {0, 0, 6});
    auto* bodyLog = g.root->AddComponent<ContactLog>();
    auto* hullLog = g.hull->AddComponent<ContactLog>();

    RunSeconds(6);

    EXPECT_GT(g.root->transform().position().z, 10.0f) << "the glider went through the gate";
    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter:Hull", "exit:Hull"}));
    EXPECT_EQ(hullLog->events, (std::vector<std::string>{"enter:Gate", "exit:Gate"}));
    EXPECT_EQ(bodyLog->events, (std::vector<std::string>{"enter:Gate", "exit:Gate"}))
        << "the rigid body's object hears about its child colliders";
}

TEST_F(PhysicsTest, CollisionsReportTheSpeedTheyMetAt) {
    for (float speed : {3.0f, 12.0f, 30.0f}) {
        SCOPED_TRACE(speed);
        // A world per speed keeps the logs and contacts of one row out of the next.
        engine::World w;
        SceneObject* wall = w.CreateObject("Wall");
        wall->transform().setPosition({0, 0, 5});
        wall->AddComponent<engine::BoxCollider>()->size = {10, 10, 1};
        auto* wallLog = wall->AddComponent<ContactLog>();
        SceneObject* box = w.CreateObject("Box");
        box->AddComponent<engine::BoxCollider>();
        auto* rb = box->AddComponent<engine::Rigidbody>();
        rb->useGravity = false;
        rb->setVelocity({0, 0, speed});
        auto* boxLog = box->AddComponent<ContactLog>();

        // The gap from the box's face to the wall is 4.5 - 0.5 = 4 m. The slowest box needs 1.33 s
        // for it, which fits the 2 s run here; the fastest covers 1 m per frame, as much as the
        // wall is thick.
        for (int i = 0; i < 60; ++i)
            w.Frame(kFrame);

        ASSERT_EQ(boxLog->events, (std::vector<std::string>{"hit:Wall"}));
        ASSERT_EQ(wallLog->events, (std::vector<std::string>{"hit:Box"}));
        EXPECT_NEAR(boxLog->lastSpeed, speed, 0.1f * speed);
        EXPECT_EQ(wallLog->lastSpeed, boxLog->lastSpeed);
    }
}

TEST_F(PhysicsTest, ARestingContactStartsOnceAndNeverAgain) {
    Floor();
    SceneObject* crate = Box("Crate", {0, 2, 0}, {1, 1, 1});
    Body(crate, 20);
    auto* log = crate->AddComponent<ContactLog>();
    // Both boxes fall alike, so the 0.5 m gap between them closes once the crate has landed.
    SceneObject* top = Box("Top", {0.1f, 3.5f, 0}, {1, 1, 1});
    Body(top, 5);

    RunSeconds(8);

    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(top->transform().position().y, 1.5f, 0.05f);
    EXPECT_EQ(log->count("hit:Floor"), 1);
    EXPECT_EQ(log->count("hit:Top"), 1);
}

// A box pushed at a steady speed into a heavy one standing on the floor, then pulled back.
TEST_F(PhysicsTest, ANudgeStartsNothingAndAKnockABounceAndAKnockAreOneCollision) {
    Floor(0.0f);
    // The hits are those expected over both knocks together: none at 1 m/s, and one rather than
    // two at 6 m/s because the second knock follows so soon.
    struct Row {
        float speed;
        long hits;
    } rows[] = {{1.0f, 0}, {6.0f, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        SceneObject* still = Box("Still", {0, 1, 6}, {2, 2, 2});
        Body(still, 50000);
        SceneObject* mover = Box("Mover", {0, 1, 0}, {2, 2, 2});
        auto* rb = Body(mover, 1000);
        auto* log = mover->AddComponent<ContactLog>();
        RunSeconds(0.2f);
        for (int knock = 0; knock < 2; ++knock) { // into it, back 0.3 s, into it again
            // The boxes touch when their centres are 2 apart, so at z = 4 with the other at 6.
            // From 0 at 1 m/s that is 4 s plus 0.2 s of pushing, about 126 frames.
            const float gap = 4.0f - mover->transform().position().z;
            for (int f = 0; f < int((gap / row.speed + 0.2f) * engine::Time::kGameFrameRate); ++f) {
                // Set anew per frame so that friction and the impact do not slow the push for
                // good; the vertical part is passed on so that gravity keeps acting.
                rb->setVelocity({0, rb->velocity().y, row.speed});
                world.Frame(kFrame);
            }
            EXPECT_GT(still->transform().position().z, 6.0f) << "it was met";
            rb->setVelocity({0, 0, -2});
            RunSeconds(0.3f);
        }
        EXPECT_EQ(log->count("hit:Still"), row.hits);
        // Both rows share one world and reuse the same places, so the boxes have to be gone before
        // the next row.
        world.Destroy(still);
        world.Destroy(mover);
        RunSeconds(0.1f);
    }
}

TEST_F(PhysicsTest, LeavingByDisablingDeactivatingOrDestroyingIsSilent) {
    enum class Way { disable, deactivate, destroy };
    for (Way way : {Way::disable, Way::deactivate, Way::destroy}) {
        SCOPED_TRACE(int(way));
        engine::World w;
        SceneObject* zone = w.CreateObject("Zone");
        auto* zoneBox = zone->AddComponent<engine::BoxCollider>();
        zoneBox->size = {6, 6, 6};
        zoneBox->isTrigger = true;
        auto* zoneLog = zone->AddComponent<ContactLog>();
        SceneObject* guest = w.CreateObject("Guest");
        auto* guestBox = guest->AddComponent<engine::BoxCollider>();
        guest->AddComponent<engine::Rigidbody>()->useGravity = false;
        for (int i = 0; i < 10; ++i)
            w.Frame(kFrame);
        ASSERT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Guest"}));

        if (way == Way::disable) guestBox->setEnabled(false);
        if (way == Way::deactivate) guest->SetActive(false);
        if (way == Way::destroy) w.Destroy(guest);
        for (int i = 0; i < 10; ++i)
            w.Frame(kFrame);
        EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Guest"})) << "no exit, no repeat";
        // The pair is dropped from the physics as well, not merely kept quiet.
        EXPECT_EQ(engine::PhysicsOf(w).contactCount(), 0u);

        // A destroyed guest cannot return, and its pointers must not be used any more.
        if (way == Way::destroy) continue;
        if (way == Way::disable) guestBox->setEnabled(true);
        if (way == Way::deactivate) guest->SetActive(true);
        for (int i = 0; i < 10; ++i)
            w.Frame(kFrame);
        EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Guest", "enter:Guest"}))
            << "coming back to life inside the volume is a new entry";
    }
}

TEST_F(PhysicsTest, TeleportingABodyOutAndBackGivesOneExitAndOneEnter) {
    SceneObject* zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
    auto* log = zone->AddComponent<ContactLog>();
    SceneObject* guest = Box("Guest", {0, 0, 0}, {1, 1, 1});
    Body(guest)->useGravity = false;
    RunSeconds(0.5f);

    guest->transform().setPosition({50, 0, 0});
    RunSeconds(0.5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Guest", "exit:Guest"}));
    EXPECT_NEAR(guest->transform().position().x, 50.0f, 1e-3f) << "the body stays where it was put";

    guest->transform().setPosition({1, 0, 0});
    RunSeconds(0.5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Guest", "exit:Guest", "enter:Guest"}));
}

TEST_F(PhysicsTest, MovingATriggerAcrossABodyEntersAndExits) {
    Floor();
    SceneObject* parked = Box("Parked", {0, 0.5f, 0}, {2, 1, 4});
    Body(parked, 1000);
    // Here the trigger travels while the body stands still, and the log hangs on the body's side.
    SceneObject* marker = Trigger("Marker", {20, 1, 0}, {3, 2, 3});
    auto* log = parked->AddComponent<ContactLog>();
    RunSeconds(1);
    ASSERT_EQ(log->count("enter:Marker"), 0);

    marker->transform().setPosition({0, 1, 0});
    RunSeconds(1);
    marker->transform().setPosition({-20, 1, 0});
    RunSeconds(1);
    EXPECT_EQ(log->count("enter:Marker"), 1);
    EXPECT_EQ(log->count("exit:Marker"), 1);
}

TEST_F(PhysicsTest, LayersDecideWhatMeets) {
    SceneObject* zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
    zone->GetComponent<engine::BoxCollider>()->layer = engine::kLayerWater;
    auto* log = zone->AddComponent<ContactLog>();
    SceneObject* blind = Box("Blind", {0, 0, 0}, {1, 1, 1});
    // All layers except water. The zone's own mask is left alone, so a refusal by one side is
    // enough to prevent the pair.
    blind->GetComponent<engine::BoxCollider>()->collidesWith = ~engine::LayerBit(engine::kLayerWater);
    Body(blind)->useGravity = false;
    SceneObject* seeing = Box("Seeing", {1, 0, 0}, {1, 1, 1});
    Body(seeing)->useGravity = false;
    RunSeconds(0.5f);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Seeing"}));

    // Two bodies on layers that ignore each other pass straight through.
    SceneObject* ghost = Box("Ghost", {0, 10, -6}, {1, 1, 1});
    ghost->GetComponent<engine::BoxCollider>()->layer = engine::kLayerTraffic;
    ghost->GetComponent<engine::BoxCollider>()->collidesWith = ~engine::LayerBit(engine::kLayerPedestrian);
    auto* g = Body(ghost);
    g->useGravity = false;
    // From z = -6 at 4 m/s the ghost is at 6 after 3 s, having crossed the walker at 0. At height
    // 10 both are clear of the zone.
    g->setVelocity({0, 0, 4});
    SceneObject* walker = Box("Walker", {0, 10, 0}, {1, 1, 1});
    walker->GetComponent<engine::BoxCollider>()->layer = engine::kLayerPedestrian;
    Body(walker)->useGravity = false;
    RunSeconds(3);
    EXPECT_GT(ghost->transform().position().z, 5.0f);
    EXPECT_NEAR(walker->transform().position().z, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, AColliderParentedUnderABodyMovesWithItAndTheBodyMeetsATriggerOnce) {
    SceneObject* zone = Trigger("Zone", {0, 0, 30}, {4, 4, 4});
    auto* log = zone->AddComponent<ContactLog>();
    Glider g = MakeGlider(world, {20, 0, 0}, {0, 0, 10});
    SceneObject* cargo = Box("Cargo", {0, 0, 0}, {1, 1, 1});
    RunSeconds(0.2f);
    // With false the cargo keeps its local position, here 0, and so jumps from the world's origin
    // to the glider's root.
    cargo->SetParent(g.root, false);
    RunSeconds(4);
    EXPECT_NEAR(cargo->transform().position().z, g.root->transform().position().z, 1e-3f);
    EXPECT_EQ(log->events, (std::vector<std::string>{}));

    // The velocity of 10 m/s survives the jump. The hull, 1 m either way, touches the zone (z from
    // 28 to 32) at root z = 27 and leaves at 33; the cargo, 0.5 either way, at 27.5 and 32.5. Hull
    // is therefore first and last.
    g.root->transform().setPosition({0, 0, 20});
    RunSeconds(2);
    EXPECT_EQ(log->events, (std::vector<std::string>{"enter:Hull", "exit:Hull"}))
        << "one enter naming the collider that touched first, one exit when the last one has left";
    EXPECT_NEAR(cargo->transform().position().z, g.root->transform().position().z, 1e-3f);
}

TEST_F(PhysicsTest, ALoadRidingBelowItsCarrierDoesNotFightIt) {
    Floor();
    SceneObject* carrier = Box("Carrier", {0, 0.5f, 0}, {3, 1, 10});
    auto* deck = Body(carrier, 5000);
    auto* log = carrier->AddComponent<ContactLog>();
    // A car standing on the deck, kinematic, parented to the carrier the way loads are.
    SceneObject* load = Box("Load", {0, 1.75f, 0}, {1.8f, 1.5f, 4});
    // The deck's top is at 0.5 + 0.5 = 1 and the load's underside at 1.75 - 0.75 = 1, so they
    // touch without overlap.
    Body(load, 1200)->isKinematic = true;
    RunSeconds(0.5f);
    load->SetParent(carrier);
    RunSeconds(2);
    EXPECT_LT(deck->speed(), 0.01f) << "the kinematic load does not push its own carrier about";
    EXPECT_EQ(log->count("hit:Load"), 0) << "resting on the deck is no collision, loaded or not";

    // Being kinematic, the load is not carried along by friction; its parenting has to move it.
    deck->setVelocity({0, 0, 3});
    RunSeconds(2);
    EXPECT_NEAR(load->transform().position().z, carrier->transform().position().z, 0.1f) << "it rides along";
}

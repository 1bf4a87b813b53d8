// Handling a person can drive with the keyboard: quick reverse, short stops, a car that rolls to a
// stop once let go, and a trailer that can be backed up without folding.
#include "engine/input/key.h"
#include "engine/settings/settings.h"
#include "tests/support/game_frame.h"
#include "vehicle_fixture.h"

#include <cmath>

using engine::Key;
using engine::SceneObject;

namespace {

class Handling : public VehicleTest {
  protected:
    // Frames with the player's keys held as given, the way the window feeds them.
    template <class Done>
    float HoldKeys(SceneObject* v, std::initializer_list<Key> keys, float maxSeconds, Done done) {
        Controller(v).inputSource = engine::VehicleInputSource::player;
        for (Key k : keys)
            engine::Input::OverrideKey(k, true);
        float t = 0;
        while (t < maxSeconds && !done()) {
            engine::Input::BeginFrame(kFrame);
            world.Frame(kFrame);
            t += kFrame;
        }
        for (Key k : keys)
            engine::Input::OverrideKey(k, false);
        engine::Input::BeginFrame(kFrame);
        return t;
    }
    // Degrees between truck and trailer, + when the trailer points to the truck's right going backwards.
    static float Articulation(SceneObject* truck, SceneObject* trailer) {
        const glm::vec3 tf = trailer->transform().forward(), vf = truck->transform().forward();
        return glm::degrees(std::atan2(glm::cross(vf, tf).y, glm::dot(vf, tf)));
    }
    // A truck of the game with a trailer of `kind` coupled behind it, standing still.
    std::pair<SceneObject*, SceneObject*> Rig(const char* kind, const char* truckName = "AmericanTruck3") {
        SceneObject* truck = Spawn(truckName);
        SceneObject* trailer = engine::BuildTrailer(world, *Catalog().trailer(kind));
        trailer->transform().setPosition({0, 1.45f, -2.5f});
        RunSeconds(0.5f);
        Couple(truck, trailer);
        RunSeconds(1);
        Controller(truck).inputSource = engine::VehicleInputSource::autopilot;
        return {truck, trailer};
    }
    // Up to `kmh` with the throttle held, then the given keys until the vehicle stands still; the
    // metres it went after letting go of the throttle.
    float StopFrom(SceneObject* v, float kmh, std::initializer_list<Key> keys) {
        auto& c = Controller(v);
        HoldKeys(v, {Key::W}, 20, [&] { return c.forwardSpeed() >= kmh; });
        EXPECT_GE(c.forwardSpeed(), kmh - 1) << "reached the starting speed";
        const glm::vec3 from = v->transform().position();
        HoldKeys(v, keys, 30, [&] { return std::abs(c.forwardSpeed()) < 0.5f; });
        return glm::distance(from, v->transform().position());
    }
};

TEST_F(Handling, FromAStandstillBackPressedReversesWithinAFifthOfASecond) {
    for (const char* name : {"car3", "AmericanTruck1"}) {
        SCOPED_TRACE(name);
        SetUp();
        SceneObject* v = Spawn(name);
        RunSeconds(1); // settled on its wheels
        auto& c = Controller(v);
        const float t =
            HoldKeys(v, {Key::S}, 2, [&] { return c.currentGear() < 0 && c.forwardSpeed() < -0.5f; });
        EXPECT_LE(t, 0.2f + 1e-3f) << "seconds until it rolls backwards";
        HoldKeys(v, {Key::S}, 0.5f, [] { return false; }); // a short press moves it a car's length
        EXPECT_LT(v->transform().position().z, -0.4f);
        world.Destroy(v);
        RunSeconds(0.1f);
    }
}

TEST_F(Handling, BrakesStopACarFromThirtyWithinSixMetresAndTheTruckWithinTwelve) {
    const std::pair<const char*, float> rows[] = {{"car3", 6.0f}, {"car7", 6.0f}, {"AmericanTruck1", 12.0f}};
    for (auto [name, metres] : rows) {
        SCOPED_TRACE(name);
        SetUp();
        SceneObject* v = Spawn(name);
        RunSeconds(0.5f);
        EXPECT_LE(StopFrom(v, 30, {Key::S}), metres);
        world.Destroy(v);
        RunSeconds(0.1f);
    }
}

TEST_F(Handling, ACarLetGoAtThirtyRollsToAStopWithinFortyMetres) {
    SceneObject* car = Spawn("car3");
    RunSeconds(0.5f);
    const float metres = StopFrom(car, 30, {});
    EXPECT_LE(metres, 40.0f);
    EXPECT_GE(metres, 10.0f) << "it coasts, it does not brake hard by itself";
}

// A driver backing up a rig in a straight line corrects with small steering: the trailer stays in
// line instead of folding round the truck.
TEST_F(Handling, ATrailerBackedUpTwentyMetresWithSmallCorrectionsDoesNotJackknife) {
    for (const char* kind : {"CarTrailer", "Container", "Flatbed"}) {
        SCOPED_TRACE(kind);
        SetUp();
        auto [truck, trailer] = Rig(kind);
        auto& c = Controller(truck);
        const glm::vec3 start = truck->transform().position();
        float worst = 0;
        for (int f = 0; f < FramesIn(40) && glm::distance(start, truck->transform().position()) < 20; ++f) {
            const float angle = Articulation(truck, trailer);
            worst = std::max(worst, std::abs(angle));
            // A nudge, not a full lock: a fifth of the wheel towards the side the trailer swings to,
            // and a little weave of its own, as a person's hands give.
            const float weave = 0.15f * std::sin(float(f) * 0.05f);
            c.SetAutopilotInput(-0.5f, std::clamp(-angle * 0.02f, -0.2f, 0.2f) + weave);
            world.Frame(kFrame);
        }
        EXPECT_GE(glm::distance(start, truck->transform().position()), 20.0f) << "it backed up 20 m";
        EXPECT_LT(worst, 30.0f) << "degrees between truck and trailer at worst";
        EXPECT_TRUE(trailer->GetComponent<engine::ConfigurableJoint>()->isConnected());
        world.Destroy(trailer);
        world.Destroy(truck);
        RunSeconds(0.1f);
    }
}

// Backing up at full lock folds the trailer only as far as its hitch allows, short of the cab.
TEST_F(Handling, ReversingAtFullLockStopsTheTrailerAtSixtyDegrees) {
    auto [truck, trailer] = Rig("Container");
    float worst = 0;
    for (int f = 0; f < FramesIn(12); ++f) {
        Controller(truck).SetAutopilotInput(-0.6f, 1.0f);
        world.Frame(kFrame);
        worst = std::max(worst, std::abs(Articulation(truck, trailer)));
    }
    EXPECT_GT(worst, 50.0f) << "it did swing round";
    EXPECT_LT(worst, 63.0f) << "but no further than the hitch's limit";
    EXPECT_TRUE(trailer->GetComponent<engine::ConfigurableJoint>()->isConnected());
}

// A static box of scenery: a raised pavement, a fence.
SceneObject* Scenery(engine::World& world, const char* name, glm::vec3 size, glm::vec3 centre,
                     float heading = 0) {
    SceneObject* o = world.CreateObject(name);
    o->transform().setPositionAndRotation(centre, glm::angleAxis(glm::radians(heading), glm::vec3(0, 1, 0)));
    o->AddComponent<engine::BoxCollider>()->size = size;
    return o;
}

// A pavement 15 cm high across the way, 8 m deep: every wheeled vehicle of the game drives up onto it
// and down again, the rigs with their trailers too, without being stopped by it.
TEST_F(Handling, EveryVehicleAndRigRidesOverAKerb) {
    for (const char* kind : {"Flatbed", "Container", "CarTrailer", "car1", "car2", "car3", "car4", "car5",
                             "car6", "car7", "car8", "car9", "Limousine", "AmericanTruck1"}) {
        SCOPED_TRACE(kind);
        SetUp();
        const bool rig = Catalog().trailer(kind) != nullptr;
        auto [v, trailer] = rig ? Rig(kind) : std::pair{Spawn(kind), (SceneObject*)nullptr};
        RunSeconds(0.5f);
        SceneObject* kerb = Scenery(world, "Pavement", {30, 0.15f, 8}, {0, 0.075f, 20});
        float slowest = 1000;
        const float t = DriveUntil(v, 0.7f, 0, 30, [&] {
            if (v->transform().position().z > 14) slowest = std::min(slowest, Controller(v).forwardSpeed());
            return v->transform().position().z > 45;
        });
        EXPECT_LT(t, 30) << "over the kerb and on";
        EXPECT_GT(slowest, 8.0f) << "km/h at worst while on and off the kerb";
        for (SceneObject* o : {v, trailer, kerb})
            if (o) world.Destroy(o);
        RunSeconds(0.1f);
    }
}

// A fence met at an angle, the player still steering into it: the rig scrapes along it and drives
// on instead of digging its cab's corner in and stopping there.
TEST_F(Handling, ARigSteeredIntoAFenceSlidesAlongIt) {
    auto [truck, trailer] = Rig("Container");
    Scenery(world, "Fence", {0.2f, 1.6f, 80}, {4.5f, 0.8f, 25}, -30.0f); // closing in from the right
    DriveUntil(truck, 0.7f, 0.4f, 14, [&] { return false; });
    EXPECT_GT(truck->transform().position().z, 40.0f) << "it went on along the fence";
    EXPECT_GT(Controller(truck).forwardSpeed(), 15.0f) << "km/h, still going";
    EXPECT_TRUE(trailer->GetComponent<engine::ConfigurableJoint>()->isConnected());
}

// A junction's corner met at 40 km/h and taken with both keys held, full throttle and full lock,
// the way a person turns in late: the cab, and a trailer cutting across the block's corner, ride up
// its 15 cm kerb and down again on their wheels, wherever the corner lies. Flat ground tips nothing;
// the kerb is what caught a trailer's frame and threw the rig on its side.
TEST_F(Handling, AFullLockTurnAtFortyOverACornerKerbDoesNotRollTheTruckOrTheRig) {
    for (const char* kind : {"truck alone", "Flatbed", "Container", "CarTrailer", "IronTrailer"})
        for (float right : {2.0f, 4.0f, 6.0f, 8.0f})
            for (float ahead : {-4.0f, -1.0f, 2.0f, 5.0f}) {
                SCOPED_TRACE(std::string(kind) + ", the corner " + std::to_string(int(right)) +
                             " m right and " + std::to_string(int(ahead)) + " m ahead");
                const bool alone = !Catalog().trailer(kind);
                auto [truck, trailer] =
                    alone ? std::pair{Spawn("AmericanTruck1"), nullptr} : Rig(kind, "AmericanTruck1");
                if (std::string(kind) == "Flatbed") { // laden with a car, as a mission's load rides
                    SceneObject* load = world.CreateObject("Load", trailer);
                    load->transform().setLocalPosition({0, 0.45f, -6});
                    load->AddComponent<engine::BoxCollider>()->size = {1.8f, 1.3f, 4.3f};
                }
                auto& c = Controller(truck);
                c.inputSource = engine::VehicleInputSource::autopilot;
                for (int f = 0; f < 30 * 30 && truck->transform().position().z < 60; ++f) {
                    c.SetAutopilotInput(c.forwardSpeed() < 40 ? 1.0f : 0.0f, 0); // holding 40 km/h
                    world.Frame(kFrame);
                }
                ASSERT_NEAR(c.forwardSpeed(), 40, 2) << "km/h going into the turn";
                const glm::vec3 at = truck->transform().position();
                SceneObject* block =
                    Scenery(world, "Block", {40, 0.15f, 40}, {at.x + right + 20, 0.075f, at.z + ahead + 20});
                auto tilt = [](SceneObject* o) {
                    return glm::degrees(std::acos(std::min(o->transform().up().y, 1.0f)));
                };
                float worst = 0; // degrees from upright, truck or trailer
                DriveUntil(truck, 1, 1, 6, [&] {
                    worst = std::max({worst, tilt(truck), trailer ? tilt(trailer) : 0.0f});
                    return false;
                });
                EXPECT_LT(worst, 10.0f) << "degrees of lean at worst; a rig tips at about 30";
                if (trailer) {
                    EXPECT_TRUE(trailer->GetComponent<engine::ConfigurableJoint>()->isConnected());
                }
                for (SceneObject* o : {truck, trailer, block})
                    if (o) world.Destroy(o);
                RunSeconds(0.1f);
            }
}

// The player's steering sensitivity scales how far a push of the keys turns the wheels.
TEST_F(Handling, TheSteeringSensitivitySettingScalesHowFarAPushSteers) {
    SceneObject* car = Spawn("car3");
    RunSeconds(0.5f);
    auto& c = Controller(car);
    HoldKeys(car, {Key::D}, 1, [] { return false; });
    const float full = c.steerAngle();
    EXPECT_NEAR(full, c.tuning.steering.maxAngle, 1.0f);
    engine::Settings::Change([](engine::PlayerSettings& s) { s.steeringSensitivity = 0.5f; });
    HoldKeys(car, {}, 1, [] { return false; });
    HoldKeys(car, {Key::D}, 1, [] { return false; });
    EXPECT_NEAR(c.steerAngle(), full * 0.5f, 1.0f);
    engine::Settings::Reset();
}

} // namespace

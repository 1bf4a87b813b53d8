/*
 * Tows trailers behind trucks and checks the coupling in forward turns, in reverse and after
 * release. Each test spawns a truck, builds a trailer a little behind it, lets both settle, and
 * calls Couple before any driving. The first test follows generated waypoints, while the others
 * hold fixed inputs through DriveUntil. The first two keep the worst joint separation seen over
 * all sampled frames, so a brief break is not hidden by a good final state.
 */
#include "tests/support/game_frame.h"
#include "vehicle_fixture.h"

#include <cmath>

using engine::SceneObject;

namespace {

// A figure through both kinds of turn: points every few metres along straights and arcs.
std::vector<glm::vec3> TowingRoute() {
    std::vector<glm::vec3> points;
    glm::vec3 p{0, 0, 0};
    float heading = 0; // radians, 0 is +Z
    // Adds a point every 5 m and then moves p by the full length, so straight(40) leaves eight
    // points with the last one at p. A length that is no multiple of 5 would end short of p.
    auto straight = [&](float length) {
        for (float d = 5; d <= length; d += 5)
            points.push_back(p + glm::vec3(std::sin(heading), 0, std::cos(heading)) * d);
        p += glm::vec3(std::sin(heading), 0, std::cos(heading)) * length;
    };
    // One point per 10 degrees of turn, so 90 degrees gives nine. From p (0, 0, 40) and heading 0,
    // arc(25, 90) puts the centre 25 m to the right at (25, 0, 40) and ends at (25, 0, 65),
    // heading +X. A left turn makes r negative, which moves the centre to the other side.
    auto arc = [&](float radius, float degrees) {
        const float turn = glm::radians(degrees);
        const int steps = int(std::abs(degrees) / 10);
        for (int i = 1; i <= steps; ++i) {
            const float h = heading + turn * float(i) / float(steps);
            const float r = radius * (turn > 0 ? 1.0f : -1.0f);
            const glm::vec3 center = p + glm::vec3(std::cos(heading), 0, -std::sin(heading)) * r;
            points.push_back(center - glm::vec3(std::cos(h), 0, -std::sin(h)) * r);
        }
        const float r = radius * (turn > 0 ? 1.0f : -1.0f);
        const glm::vec3 center = p + glm::vec3(std::cos(heading), 0, -std::sin(heading)) * r;
        // Heading and p change only after the loop, because every point of the arc is measured
        // from its starting pose.
        heading += turn;
        p = center - glm::vec3(std::cos(heading), 0, -std::sin(heading)) * r;
    };
    straight(40);
    arc(25, 90); // right
    straight(30);
    arc(20, -90); // left
    straight(30);
    arc(30, -60);
    straight(40);
    return points;
}

} // namespace

TEST_F(VehicleTest, ACoupledTrailerTowedThroughTurnsStaysOnTheHitch) {
    SceneObject* truck = Spawn("AmericanTruck3");
    SceneObject* trailer = engine::BuildTrailer(world, *Catalog().trailer("CarTrailer"));
    trailer->transform().setPosition({0, 1.45f, -2.5f});
    RunSeconds(1);
    Couple(truck, trailer);
    RunSeconds(1);
    auto* joint = trailer->GetComponent<engine::ConfigurableJoint>();
    ASSERT_TRUE(joint->isConnected());

    auto* pilot = truck->AddComponent<engine::WaypointAutopilot>();
    pilot->waypoints = TowingRoute();
    pilot->speed = 30;
    const glm::vec3 start = truck->transform().position();
    float travelled = 0, worstGap = 0;
    glm::vec3 last = start;
    bool alwaysConnected = true;
    for (int frame = 0; frame < FramesIn(90) && !pilot->finished(); ++frame) {
        world.Frame(kFrame);
        const glm::vec3 now = truck->transform().position();
        travelled += glm::length(now - last);
        last = now;
        worstGap = std::max(worstGap, joint->anchorSeparation());
        // Couple put the trailer's origin on the Connector, so this distance checks the joint's
        // own figure against the transforms.
        worstGap = std::max(worstGap, glm::distance(trailer->transform().position(),
                                                    truck->FindChild("Connector")->transform().position()));
        alwaysConnected = alwaysConnected && joint->isConnected();
    }
    EXPECT_TRUE(pilot->finished()) << "the truck got round the route";
    // The route is about 242 m long: 140 m of straights plus arcs of roughly 39, 31 and 31 m.
    EXPECT_GT(travelled, 200.0f);
    EXPECT_TRUE(alwaysConnected);
    EXPECT_LT(worstGap, 0.05f) << "metres between the kingpin and the hitch";
    EXPECT_GT(trailer->transform().up().y, 0.98f) << "the trailer stayed on its wheels";
    EXPECT_GT(truck->transform().up().y, 0.98f);
}

TEST_F(VehicleTest, ReversingATrailerNeitherJittersNorBreaksAway) {
    SceneObject* truck = Spawn("AmericanTruck5");
    SceneObject* trailer = engine::BuildTrailer(world, *Catalog().trailer("Container"));
    trailer->transform().setPosition({0, 1.45f, -2.5f});
    RunSeconds(0.5f);
    Couple(truck, trailer);
    RunSeconds(1);
    auto* joint = trailer->GetComponent<engine::ConfigurableJoint>();
    auto* trailerBody = trailer->GetComponent<engine::Rigidbody>();

    // Back up with a little steering, then straighten out going forward again.
    float worstGap = 0, fastestSpin = 0;
    // DriveUntil calls this before each frame, and returning false lets the full eight seconds
    // run. The maxima are shared, so they cover both reversing and pulling forward.
    auto watch = [&] {
        worstGap = std::max(worstGap, joint->anchorSeparation());
        fastestSpin = std::max(fastestSpin, glm::length(trailerBody->angularVelocity()));
        return false;
    };
    DriveUntil(truck, -0.6f, 0.3f, 8, watch);
    EXPECT_LT(Controller(truck).currentGear(), 0) << "reverse gear while backing";
    EXPECT_LT(Controller(truck).forwardSpeed(), -3.0f);
    DriveUntil(truck, 0.6f, 0.0f, 8, watch);

    EXPECT_TRUE(joint->isConnected());
    EXPECT_LT(worstGap, 0.05f);
    EXPECT_LT(fastestSpin, 1.0f) << "radians per second: no violent shaking";
    // Rounding can bring the dot product of two unit vectors slightly past 1, where acos gives
    // NaN, hence the clamp.
    const float angle = glm::degrees(std::acos(
        std::clamp(glm::dot(truck->transform().forward(), trailer->transform().forward()), -1.0f, 1.0f)));
    EXPECT_LT(angle, 60.0f) << "no jack-knife";
}

TEST_F(VehicleTest, ADetachedTrailerStaysBehind) {
    SceneObject* truck = Spawn("AmericanTruck1");
    SceneObject* trailer = engine::BuildTrailer(world, *Catalog().trailer("Flatbed"));
    trailer->transform().setPosition({0, 1.45f, -2.5f});
    RunSeconds(0.5f);
    Couple(truck, trailer);
    DriveUntil(truck, 0.5f, 0.0f, 6, [] { return false; });
    ASSERT_GT(truck->transform().position().z, 10.0f) << "towed off";

    // Stops once the speed is under 1, since full negative input held longer would turn braking
    // into reverse.
    DriveUntil(truck, -1.0f, 0.0f, 6, [&] { return Controller(truck).forwardSpeed() < 1.0f; });
    // Uncoupled the way the game does it: no connected body, trailer off, wheels off, no parent.
    trailer->GetComponent<engine::ConfigurableJoint>()->connectedBody = nullptr;
    trailer->GetComponent<engine::Trailer>()->setEnabled(false);
    engine::SceneObject* wheels = trailer->FindChild("Wheel Colliders");
    for (std::size_t i = 0; i < wheels->childCount(); ++i)
        wheels->child(i)->GetComponent<engine::WheelCollider>()->setEnabled(false);
    trailer->SetParent(nullptr);
    // A second without input lets the trailer settle before its resting place is recorded, so the
    // drop does not count against the 0.1 m limit.
    DriveUntil(truck, 0.0f, 0.0f, 1, [] { return false; });
    const glm::vec3 left = trailer->transform().position();
    DriveUntil(truck, 1.0f, 0.0f, 6, [] { return false; });
    EXPECT_GT(glm::distance(truck->transform().position(), left), 25.0f);
    EXPECT_LT(glm::distance(trailer->transform().position(), left), 0.1f)
        << "the trailer stayed where it was left";
    EXPECT_GT(trailer->transform().position().y, 1.2f) << "on its landing legs, its nose still high";
}

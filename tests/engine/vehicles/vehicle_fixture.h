/*
 * Gives each vehicle test a fresh world and the helpers to fill and step it. SetUp lays the
 * ground, Spawn and Couple assemble the vehicles, and RunSeconds or DriveUntil advances time in
 * steps of kFrame. The world is stepped only by such calls, so a test's order of spawning,
 * settling, coupling and driving decides the result.
 */
#pragma once

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/vehicles/trailer.h"
#include "engine/vehicles/vehicle_builder.h"
#include "engine/vehicles/vehicle_catalog.h"
#include "engine/vehicles/vehicle_controller.h"
#include "engine/vehicles/waypoint_autopilot.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <string>

// A flat test ground and the shipped vehicle tuning.
class VehicleTest : public ::testing::Test {
  protected:
    engine::World world;

    void SetUp() override {
        // Input state is shared across tests, so it is reset both before and after each one.
        engine::Input::Reset();
        engine::SceneObject* ground = world.CreateObject("Ground");
        // A box 1 m thick centred at -0.5 has its top at y = 0, and Spawn's default height of 0.05
        // starts just above that.
        ground->transform().setPosition({0, -0.5f, 0});
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = {3000, 1, 3000};
        box->layer = engine::kLayerEnvironment;
    }
    void TearDown() override { engine::Input::Reset(); }

    static const engine::VehicleCatalog& Catalog() { return engine::VehicleCatalog::Current(); }

    engine::SceneObject* Spawn(const std::string& name, glm::vec3 at = {0, 0.05f, 0},
                               float headingDegrees = 0) {
        const engine::VehicleTuning* tuning = Catalog().vehicle(name);
        EXPECT_NE(tuning, nullptr) << name;
        engine::SceneObject* v = engine::BuildVehicle(world, *tuning);
        v->transform().setPositionAndRotation(
            at, glm::angleAxis(glm::radians(headingDegrees), glm::vec3(0, 1, 0)));
        return v;
    }

    // The object must have a VehicleController, as the vehicles from Spawn do.
    static engine::VehicleController& Controller(engine::SceneObject* v) {
        return *v->GetComponent<engine::VehicleController>();
    }

    void RunSeconds(float seconds) {
        for (int i = 0, n = FramesIn(seconds); i < n; ++i)
            world.Frame(kFrame);
    }

    // Runs frames with a fixed autopilot input until `done` says so or the time runs out.
    template <class Done>
    float DriveUntil(engine::SceneObject* v, float vertical, float steer, float maxSeconds, Done done) {
        // The condition is asked before each frame, including the first, so one that already holds
        // returns 0 with no frame run. The autopilot stays the input source afterwards.
        auto& c = Controller(v);
        c.inputSource = engine::VehicleInputSource::autopilot;
        float t = 0;
        while (t < maxSeconds && !done()) {
            c.SetAutopilotInput(vertical, steer);
            world.Frame(kFrame);
            t += kFrame;
        }
        return t;
    }

    // Couples a trailer to a truck the way the game does: onto the hitch, under the truck, dynamic,
    // jointed, its trailer component and wheels switched on.
    static void Couple(engine::SceneObject* truck, engine::SceneObject* trailer) {
        // Moved first, so the trailer is already at the hitch when the joint connects. Its
        // rotation is left alone, so both should face the same way beforehand.
        trailer->transform().setPosition(truck->FindChild("Connector")->transform().position());
        trailer->SetParent(truck);
        auto* rb = trailer->GetComponent<engine::Rigidbody>();
        rb->isKinematic = false;
        rb->RemoveAllConstraints();
        trailer->GetComponent<engine::ConfigurableJoint>()->connectedBody =
            truck->GetComponent<engine::Rigidbody>();
        trailer->GetComponent<engine::Trailer>()->setEnabled(true);
        engine::SceneObject* wheels = trailer->FindChild("Wheel Colliders");
        for (std::size_t i = 0; i < wheels->childCount(); ++i)
            wheels->child(i)->GetComponent<engine::WheelCollider>()->setEnabled(true);
    }
};

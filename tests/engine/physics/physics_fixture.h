/*
 * Gives the physics tests a world of their own, short builders for boxes, triggers, bodies and a
 * floor, and a component that records contacts. A test builds its scene, advances it with
 * RunSeconds or single frames, then reads transforms, queries or the ContactLog. GoogleTest makes
 * a new fixture object for each test, so no scene carries over.
 */
#pragma once

#include "engine/core/contact.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Remembers every contact call-back its object receives, as "enter:OTHER", "exit:OTHER" and
// "hit:OTHER", and the speed of the last hit.
class ContactLog : public engine::Component {
  public:
    std::vector<std::string> events;
    // Stays 0 until the first hit; trigger events leave it alone.
    float lastSpeed = 0;

    void OnTriggerEnter(engine::Collider& other) override {
        events.push_back("enter:" + other.sceneObject().name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        events.push_back("exit:" + other.sceneObject().name());
    }
    void OnCollisionStart(const engine::Collision& c) override {
        events.push_back("hit:" + c.otherObject->name());
        lastSpeed = c.relativeSpeed;
    }
    // Counts events that begin with the prefix: "hit:" counts every hit, and "hit:Post" would also
    // count a hit on "Post2".
    long count(const std::string& prefix) const {
        long n = 0;
        for (const auto& e : events)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

class PhysicsTest : public ::testing::Test {
  protected:
    engine::World world;

    engine::PhysicsWorld& physics() { return engine::PhysicsOf(world); }

    // Runs whole frames only; FramesIn turns the seconds into their number.
    void RunSeconds(float seconds) {
        for (int i = 0, n = FramesIn(seconds); i < n; ++i)
            world.Frame(kFrame);
    }

    // The position is in world space even under a parent. Without a Body call the box has no
    // Rigidbody of its own.
    engine::SceneObject* Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                             engine::SceneObject* parent = nullptr) {
        engine::SceneObject* o = world.CreateObject(name, parent);
        o->transform().setPosition(position);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    engine::SceneObject* Trigger(const std::string& name, glm::vec3 position, glm::vec3 size) {
        engine::SceneObject* o = Box(name, position, size);
        o->GetComponent<engine::BoxCollider>()->isTrigger = true;
        return o;
    }

    // Call it after Box or Trigger to give that object a Rigidbody.
    engine::Rigidbody* Body(engine::SceneObject* o, float mass = 1.0f) {
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->mass = mass;
        return rb;
    }

    // A flat floor 200 m wide whose top is at y = 0.
    engine::SceneObject* Floor(float friction = 0.6f) {
        // The centre at -0.5 plus half the height of 1 puts the top at 0.
        engine::SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {200, 1, 200});
        floor->GetComponent<engine::BoxCollider>()->friction = friction;
        return floor;
    }
};

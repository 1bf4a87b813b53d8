#pragma once

#include "engine/core/ref.h"
#include "engine/physics/collider.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// A contact call-back waiting to be delivered: `a` and `b` began (or, for triggers, stopped)
// touching. For a trigger pair `a` is the trigger volume.
struct ContactEvent {
    enum class Kind { triggerEnter, triggerExit, collisionStart };
    Kind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    float relativeSpeed = 0.0f;
};

// Which pairs touch, step by step. The two sides of a pair are the rigid bodies the solid colliders
// move with (a car of three boxes meets a trigger once), or the collider itself for triggers and
// static colliders; each side is named by an id. A trigger pair starts when first seen, reporting the
// colliders that touched first. A solid pair is a collision only once its shapes meet at `kBumpSpeed`
// or faster along the contact's normal: a nudge, a brush along a wall or a car rolling into another
// at walking pace starts nothing; a collider with `anyTouchCollides` (a person) starts one at any
// speed. A pair ends after it has gone unseen for `kGraceSteps` steps (a
// solid one after `kSolidGraceSteps`, so that a knock, a bounce and a second knock are one
// collision), so contacts that flicker at the edge of touching do not start again and again. Pairs
// made by the console are left alone until the console ends them.
class ContactTracker {
  public:
    static constexpr long kGraceSteps = 3;
    static constexpr long kSolidGraceSteps = 30; // half a second at 60 steps a second
    static constexpr float kBumpSpeed = 1.5f;    // m/s

    void BeginStep(long step) { step_ = step; }
    // A touching pair seen in this step: `impactSpeed` is how fast the shapes close along the
    // contact's normal, `relativeSpeed` how fast they move against each other.
    void Seen(std::uint32_t sideA, Collider& a, std::uint32_t sideB, Collider& b, bool trigger,
              float relativeSpeed, float impactSpeed);
    // Pairs not seen lately end; returns the new events of the step in a stable order.
    std::vector<ContactEvent> EndStep();

    // The collider (or the side) stops taking part: its pairs are dropped without events.
    void Forget(const Collider& collider);
    void ForgetSide(std::uint32_t side);
    void ForgetAll() { pairs_.clear(); }

    // Console pairs: returns whether the pair was already marked.
    bool MarkScripted(std::uint32_t sideA, Collider& a, std::uint32_t sideB, Collider& b, bool trigger);
    void UnmarkScripted(std::uint32_t sideA, std::uint32_t sideB);

    std::size_t size() const { return pairs_.size(); }

  private:
    struct Pair {
        Ref<Collider> a, b;
        std::uint32_t sideA = 0, sideB = 0;
        bool trigger = false;
        bool scripted = false;
        bool started = false; // its start was reported
        long lastSeen = 0;
    };
    static std::uint64_t keyOf(std::uint32_t a, std::uint32_t b);

    std::unordered_map<std::uint64_t, Pair> pairs_;
    std::vector<std::pair<std::uint64_t, ContactEvent>> starts_;
    long step_ = 0;
};

} // namespace engine

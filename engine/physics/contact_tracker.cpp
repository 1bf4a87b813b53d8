/*
 * Turns the touches of each physics step into start and end events. BeginStep sets the step
 * number, Seen records touches and queues starts, and EndStep hands out the queue and drops pairs
 * that have gone stale. Pairs and queued starts share one key made from the two side ids, and
 * sorting by it keeps the hash map's order out of the results.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

namespace engine {

std::uint64_t ContactTracker::keyOf(std::uint32_t a, std::uint32_t b) {
    // The order of the sides does not matter: 7 and 3 give (7 << 32) | 3 either way, so a pair has
    // one entry.
    const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
    return (hi << 32) | lo;
}

void ContactTracker::Seen(std::uint32_t sideA, Collider& a, std::uint32_t sideB, Collider& b, bool trigger,
                          float relativeSpeed, float impactSpeed) {
    const std::uint64_t key = keyOf(sideA, sideB);
    auto [it, inserted] = pairs_.try_emplace(key);
    Pair& pair = it->second;
    const bool hard = trigger || impactSpeed >= kBumpSpeed || a.anyTouchCollides || b.anyTouchCollides;
    if (!inserted) {
        // Real touches leave a scripted pair untouched, even its lastSeen.
        if (pair.scripted) return;
        pair.lastSeen = step_;
        // A slow solid touch is stored without a start, so a harder one can still start it later:
        // 1.0 m/s stores the pair, 2.0 m/s then reports it. Once started, it stays quiet until it
        // is erased.
        if (pair.started || !hard) return;
        pair.a = &a;
        pair.b = &b;
        pair.started = true;
        starts_.push_back({key, {ContactEvent::Kind::collisionStart, &a, &b, relativeSpeed}});
        return;
    }
    // A trigger pair names the trigger volume first.
    Collider* first = &a;
    Collider* second = &b;
    if (trigger && !a.isTrigger && b.isTrigger) {
        std::swap(first, second);
        std::swap(sideA, sideB);
    }
    pair = {first, second, sideA, sideB, trigger, false, hard, step_};
    if (!hard) return;
    starts_.push_back({key,
                       {trigger ? ContactEvent::Kind::triggerEnter : ContactEvent::Kind::collisionStart,
                        first, second, relativeSpeed}});
}

std::vector<ContactEvent> ContactTracker::EndStep() {
    auto byKey = [](const auto& x, const auto& y) { return x.first < y.first; };
    std::vector<ContactEvent> events;
    std::sort(starts_.begin(), starts_.end(), byKey);
    for (auto& [_, e] : starts_)
        events.push_back(std::move(e));
    starts_.clear();
    std::vector<std::pair<std::uint64_t, ContactEvent>> ended;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        const bool gone = !p.a || !p.b;
        const long grace = p.trigger ? kGraceSteps : kSolidGraceSteps;
        // Last seen at step 10, a trigger pair ends at step 13 and a solid one at step 40. Solid
        // pairs, and pairs that lost a collider, end without an event.
        if (gone || (!p.scripted && step_ - p.lastSeen >= grace)) {
            if (!gone && p.trigger)
                ended.push_back({it->first, {ContactEvent::Kind::triggerExit, p.a, p.b, 0.0f}});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(ended.begin(), ended.end(), byKey);
    for (auto& [_, e] : ended)
        events.push_back(std::move(e));
    return events;
}

void ContactTracker::ForgetSide(std::uint32_t side) {
    std::erase_if(
        pairs_, [&](const auto& entry) { return entry.second.sideA == side || entry.second.sideB == side; });
    // The key's two halves are the side ids, so starts queued in this step can be dropped without
    // their pair.
    std::erase_if(starts_, [&](const auto& s) {
        return std::uint32_t(s.first) == side || std::uint32_t(s.first >> 32) == side;
    });
}

void ContactTracker::Forget(const Collider& collider) {
    std::erase_if(pairs_, [&](const auto& entry) {
        const Pair& p = entry.second;
        return p.a.get() == &collider || p.b.get() == &collider || !p.a || !p.b;
    });
    std::erase_if(starts_, [&](const auto& s) {
        return s.second.a.get() == &collider || s.second.b.get() == &collider;
    });
}

bool ContactTracker::MarkScripted(std::uint32_t sideA, Collider& a, std::uint32_t sideB, Collider& b,
                                  bool trigger) {
    auto [it, inserted] = pairs_.try_emplace(keyOf(sideA, sideB));
    const bool was = !inserted && it->second.scripted;
    // This replaces the whole record, so a pair already found by real touches becomes scripted
    // too.
    it->second = {&a, &b, sideA, sideB, trigger, true, true, step_};
    return was;
}

void ContactTracker::UnmarkScripted(std::uint32_t sideA, std::uint32_t sideB) {
    // With the entry gone, the next real touch counts as a new pair.
    pairs_.erase(keyOf(sideA, sideB));
}

} // namespace engine

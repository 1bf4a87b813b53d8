/*
 * Runs a state machine that chooses an animation clip and poses the animator's object with it. A
 * controller is filled through chained Add calls and then shared, while each animator keeps its
 * own parameter values, current state name and time in that state. Parameters of all kinds are
 * stored as floats in one map, which the setters write and the transition conditions read. A step
 * advances the time, takes at most one due transition, applies the clip and then bends the limbs;
 * the limbs come last because they start from the pose the clip has just set.
 */
#include "engine/ui/animator.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace engine {
namespace {

const char* typeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "integer";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// One trigger among the conditions is enough. dueTransition uses this to decide whether an
// any-state transition may restart the current state.
bool hasTrigger(const AnimatorTransition& t) {
    return std::any_of(t.conditions.begin(), t.conditions.end(),
                       [](const AnimatorCondition& c) { return c.mode == AnimatorCondition::Mode::Trigger; });
}

} // namespace

// --- controller ---

AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Bool, initial ? 1.0f : 0.0f});
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float initial) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Float, initial});
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string name, int initial) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Int, float(initial)});
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0.0f});
    return *this;
}

AnimatorController& AnimatorController::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    return *this;
}

AnimatorController& AnimatorController::AddState(std::string name,
                                                 std::shared_ptr<const AnimationClip> clip) {
    AnimatorState state;
    state.name = std::move(name);
    state.clip = std::move(clip);
    return AddState(std::move(state));
}

AnimatorController& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float exitTime) {
    return AddTransition({std::move(from), std::move(to), std::move(conditions), exitTime});
}

const AnimatorParameter* AnimatorController::findParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// The first match wins, so a second state added under the same name cannot be reached by name. The
// pointer refers into the vector, and a later AddState may invalidate it.
const AnimatorState* AnimatorController::findState(std::string_view name) const {
    for (const AnimatorState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// --- catalog ---

namespace {
std::mutex catalogMutex;
// Built on first use, so a controller can be registered during static initialisation. std::less<>
// lets Find search by string_view without making a string. Hold catalogMutex while using the map.
std::map<std::string, AnimatorControllerPtr, std::less<>>& catalog() {
    static std::map<std::string, AnimatorControllerPtr, std::less<>> controllers;
    return controllers;
}
} // namespace

void AnimatorControllerCatalog::Register(AnimatorControllerPtr controller) {
    if (!controller) return;
    std::lock_guard lock(catalogMutex);
    // std::move is only a cast here, so name() is still read from a valid pointer. A controller of
    // the same name is replaced in the catalog, but animators holding the old one keep it alive.
    catalog()[controller->name()] = std::move(controller);
}

AnimatorControllerPtr AnimatorControllerCatalog::Find(std::string_view name) {
    std::lock_guard lock(catalogMutex);
    auto it = catalog().find(name);
    return it == catalog().end() ? nullptr : it->second;
}

// --- animator ---

void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    state_.clear();
    stateTime_ = 0;
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters())
        values_[p.name] = p.defaultValue;
    if (!controller_->states().empty()) enter(controller_->states().front().name);
}

void Animator::setValue(const std::string& name, float v, AnimatorParameterType type) {
    // Both mismatches only warn, and the value is stored regardless. Without a controller there is
    // nothing to check against, but SetController later overwrites the names it declares.
    if (controller_) {
        const AnimatorParameter* p = controller_->findParameter(name);
        if (!p)
            Log::Warning("animator on " + this->name() + ": controller " + controller_->name() +
                         " has no parameter '" + name + "'");
        else if (p->type != type)
            Log::Warning("animator on " + this->name() + ": parameter '" + name + "' is a " +
                         typeName(p->type) + ", set as a " + typeName(type));
    }
    values_[name] = v;
}

void Animator::SetBool(std::string name, bool v) {
    setValue(name, v ? 1.0f : 0.0f, AnimatorParameterType::Bool);
}
void Animator::SetFloat(std::string name, float v) { setValue(name, v, AnimatorParameterType::Float); }
void Animator::SetInteger(std::string name, int v) { setValue(name, float(v), AnimatorParameterType::Int); }
void Animator::SetTrigger(std::string name) { setValue(name, 1.0f, AnimatorParameterType::Trigger); }
void Animator::ResetTrigger(std::string name) { setValue(name, 0.0f, AnimatorParameterType::Trigger); }
bool Animator::GetBool(std::string name) const { return value(name) != 0.0f; }
float Animator::GetFloat(std::string name) const { return value(name); }
// Rounds to nearest, since the parameter may have been set as a float: 2.6 reads back as 3.
int Animator::GetInteger(std::string name) const { return int(std::lround(value(name))); }

// An unset name reads as 0, so an If on it fails and an IfNot holds.
float Animator::value(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? 0.0f : it->second;
}

void Animator::Play(std::string state) {
    // An unknown state leaves the current one running.
    if (!controller_ || !controller_->findState(state)) {
        Log::Warning("animator on " + name() + ": no state named '" + state + "' to play");
        return;
    }
    enter(state);
    // Posing here shows the state's first frame without waiting for the next Step.
    pose();
}

void Animator::enter(const std::string& state) {
    state_ = state;
    stateTime_ = 0;
}

// Not wrapped for looping clips: 5 seconds into a 2 second clip gives 2.5, so an exit time of 2
// waits for two full rounds.
float Animator::normalizedTime() const {
    const AnimatorState* s = controller_ ? controller_->findState(state_) : nullptr;
    if (!s || !s->clip || s->clip->length <= 0) return 1.0f; // nothing to play: done at once
    return stateTime_ / s->clip->length;
}

bool Animator::holds(const AnimatorCondition& c) const {
    const float v = value(c.parameter);
    switch (c.mode) {
    case AnimatorCondition::Mode::If:
    case AnimatorCondition::Mode::Trigger:
        return v != 0.0f;
    case AnimatorCondition::Mode::IfNot:
        return v == 0.0f;
    case AnimatorCondition::Mode::Greater:
        return v > c.threshold;
    case AnimatorCondition::Mode::Less:
        return v < c.threshold;
    case AnimatorCondition::Mode::Equals:
        // Exact comparison suits integers, which a float holds exactly up to 16777216; a computed
        // float may miss its threshold by a rounding step.
        return v == c.threshold;
    case AnimatorCondition::Mode::NotEqual:
        return v != c.threshold;
    }
    return false;
}

// Transitions in the order they were added. One from any state back into the current state is only
// taken on a trigger, so a bool that stays true does not restart the state every frame.
const AnimatorTransition* Animator::dueTransition() const {
    for (const AnimatorTransition& t : controller_->transitions()) {
        if (!t.from.empty() && t.from != state_) continue;
        if (t.from.empty() && t.to == state_ && !hasTrigger(t)) continue;
        // With a 2 second clip, an exit time of 0.9 holds the transition back until 1.8 seconds. A
        // state without a playable clip counts as 1, so it passes exit times up to 1 at once.
        if (t.exitTime >= 0 && normalizedTime() < t.exitTime) continue;
        // An empty condition list holds, so such a transition depends on its exit time alone.
        if (std::all_of(t.conditions.begin(), t.conditions.end(), [this](const auto& c) { return holds(c); }))
            return &t;
    }
    return nullptr;
}

void Animator::Step(float delta) {
    if (!controller_ || controller_->states().empty()) return;
    // Covers a controller that had no states yet when it was set.
    if (state_.empty()) enter(controller_->states().front().name);
    const AnimatorState* current = controller_->findState(state_);
    // Time advances before transitions are checked, so an exit time reached in this step takes
    // effect in this step.
    stateTime_ += delta * speed * (current ? current->speed : 1.0f);
    if (const AnimatorTransition* t = dueTransition()) {
        // Only the triggers of the transition taken are cleared. Others stay set until a
        // transition uses them or ResetTrigger is called.
        for (const AnimatorCondition& c : t->conditions)
            if (c.mode == AnimatorCondition::Mode::Trigger) values_[c.parameter] = 0.0f;
        // The new state starts at 0, and any time past the exit point is dropped.
        enter(t->to);
    }
    pose();
    inverseKinematics();
}

void Animator::inverseKinematics() {
    bool asked = false;
    for (const auto& c : sceneObject().components())
        if (auto* receiver = dynamic_cast<AnimatorIKReceiver*>(c.get()); receiver && c->isLive()) {
            receiver->OnAnimatorIK(0);
            asked = true;
        }
    // Without a live receiver the limbs keep the clip's pose, even if goals were set earlier.
    if (!asked) return;
    for (int i = 0; i < kIKGoalCount; ++i)
        SolveTwoBoneIK(limbs[i], goals_[i]);
}

void Animator::pose() {
    const AnimatorState* s = controller_ ? controller_->findState(state_) : nullptr;
    if (!s || !s->clip) return;
    const AnimationClip& clip = *s->clip;
    float time = stateTime_;
    if (!s->timeParameter.empty()) {
        const float span = s->timeTo - s->timeFrom;
        // With a range of -30 to 30, a value of 15 gives 45 / 60 = 0.75, or 1.5 seconds into a 2
        // second clip. Values outside the range hold the clip's ends, and an empty range stays at
        // its start.
        const float u = span != 0 ? (value(s->timeParameter) - s->timeFrom) / span : 0.0f;
        time = std::clamp(u, 0.0f, 1.0f) * clip.length;
    } else if (clip.loop && clip.length > 0) {
        // Only the local time wraps; stateTime_ keeps growing so that normalizedTime can count
        // rounds.
        time = std::fmod(time, clip.length);
    } else {
        time = std::min(time, clip.length);
    }
    clip.ApplyAt(sceneObject(), time);
}

void Animator::OnUpdate() {
    const Time& t = world().time();
    Step(updateMode == AnimatorUpdateMode::Normal ? t.deltaTime : t.unscaledDeltaTime);
}

} // namespace engine

#pragma once

#include "engine/core/component.h"
#include "engine/core/text_codec.h"
#include "engine/ui/animation_clip.h"
#include "engine/ui/two_bone_ik.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bools and triggers: non-zero is true
};

// A condition of a transition. A trigger condition is consumed when its transition is taken.
struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual, Trigger };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; // null: the state holds the pose it found
    float speed = 1;
    // When set, the clip does not play by time: its position follows this float parameter, mapped from
    // [timeFrom, timeTo] onto the clip's length (a lean or a steering pose).
    std::string timeParameter;
    float timeFrom = 0;
    float timeTo = 1;
};

// A move from one state (or from any state, when `from` is empty) to another when all conditions
// hold; with an exit time it also waits until the state's clip has played that fraction of its length.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = -1; // fraction of the clip; negative: no wait
};

// States, transitions and parameters shared by every animator that uses them. Built in code:
//   auto c = std::make_shared<AnimatorController>("panel");
//   c->AddTrigger("Open").AddState("Closed", closedClip).AddState("Opened", openClip)
//    .AddTransition("", "Opened", {{"Open", AnimatorCondition::Mode::Trigger}});
class AnimatorController {
  public:
    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    AnimatorController& AddBool(std::string name, bool initial = false);
    AnimatorController& AddFloat(std::string name, float initial = 0);
    AnimatorController& AddInt(std::string name, int initial = 0);
    AnimatorController& AddTrigger(std::string name);
    // The first state added is the default state.
    AnimatorController& AddState(AnimatorState state);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    AnimatorController& AddTransition(AnimatorTransition transition);
    AnimatorController& AddTransition(std::string from, std::string to,
                                      std::vector<AnimatorCondition> conditions, float exitTime = -1);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const AnimatorParameter* findParameter(std::string_view name) const;
    const AnimatorState* findState(std::string_view name) const;

  private:
    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

// Controllers by name, so scene data can name them.
class AnimatorControllerCatalog {
  public:
    static void Register(AnimatorControllerPtr controller);
    static AnimatorControllerPtr Find(std::string_view name);
};

template <>
struct TextCodec<AnimatorControllerPtr> {
    static std::string Format(const AnimatorControllerPtr& v) { return v ? v->name() : "none"; }
    static Result<> Parse(std::string_view text, AnimatorControllerPtr& out, const TextContext&) {
        if (text == "none") {
            out = nullptr;
            return {};
        }
        AnimatorControllerPtr found = AnimatorControllerCatalog::Find(text);
        if (!found) return Fail("no animator controller is named '" + std::string(text) + "'");
        out = found;
        return {};
    }
};

// A component beside an animator that places limbs once the animator has posed its clip (a rider's
// hands on the grips): it sets the animator's goals, and the animator then bends its limbs to them.
class AnimatorIKReceiver {
  public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr EnumName kValues[] = {{"Normal", 0}, {"UnscaledTime", 1}};
};

// Plays a controller's states on its object every frame, in scaled time (or unscaled, for panels that
// must open while the game is paused). Parameters are set by name; a name the controller does not
// declare is still kept (and reads back) but logged as a warning, since no transition can see it.
// Setting a controller starts its default state with the declared initial values.
class Animator : public Component {
  public:
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    void SetController(AnimatorControllerPtr controller);
    AnimatorControllerPtr controller() const { return controller_; }

    void SetBool(std::string name, bool value);
    void SetFloat(std::string name, float value);
    void SetInteger(std::string name, int value);
    void SetTrigger(std::string name);
    void ResetTrigger(std::string name);
    bool GetBool(std::string name) const;
    float GetFloat(std::string name) const;
    int GetInteger(std::string name) const;

    // Jumps to a state now, from its start.
    void Play(std::string state);
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; } // seconds in the current state
    float normalizedTime() const;                  // fraction of its clip played (may exceed 1)

    // The bones of each limb the inverse-kinematics pass bends (set by whoever builds the rig).
    IKLimb limbs[kIKGoalCount];
    void SetIKPosition(AvatarIKGoal goal, glm::vec3 position) { goals_[int(goal)].position = position; }
    void SetIKRotation(AvatarIKGoal goal, glm::quat rotation) { goals_[int(goal)].rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { goals_[int(goal)].positionWeight = weight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { goals_[int(goal)].rotationWeight = weight; }
    const IKGoal& ikGoal(AvatarIKGoal goal) const { return goals_[int(goal)]; }

    // One step of `delta` seconds: takes at most one transition, poses the clip, then lets the
    // receivers beside it set the limbs' goals and bends the limbs to them. OnUpdate calls it.
    void Step(float delta);
    void OnUpdate() override;

  private:
    void setValue(const std::string& name, float value, AnimatorParameterType type);
    float value(std::string_view name) const;
    bool holds(const AnimatorCondition& condition) const;
    const AnimatorTransition* dueTransition() const;
    void enter(const std::string& state);
    void pose();
    void inverseKinematics();

    AnimatorControllerPtr controller_;
    std::map<std::string, float, std::less<>> values_;
    std::string state_;
    float stateTime_ = 0;
    IKGoal goals_[kIKGoalCount];
};

} // namespace engine

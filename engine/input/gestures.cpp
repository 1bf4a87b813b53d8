#include "engine/input/gestures.h"

#include "engine/input/input.h"
#include "engine/input/input_state.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kTapSeconds = 0.3f;  // a touch shorter than this ...
constexpr float kTapPixels = 12.0f;  // ... that moved less than this is a tap
constexpr float kWheelPinch = 1.1f;  // zoom per wheel notch
constexpr float kWheelTwist = 15.0f; // degrees per wheel notch with Ctrl held
constexpr long kMouseFinger = -1;

struct GestureState {
    Gestures::ScreenToWorld toWorld;
    Gestures::ScreenRay ray;
    glm::vec2 delta{0.0f};
    float twist = 0.0f;
    float pinch = 1.0f;
    glm::vec2 center{0.0f}, lastCenter{0.0f};
    bool mouseDown = false;
    Finger mouse;
};

GestureState& state() {
    static GestureState g;
    return g;
}

// The stand-in camera: at the origin, looking down +Z, 60 degrees high.
glm::vec3 defaultToWorld(glm::vec2 p, float depth) {
    const glm::vec2 screen = glm::vec2(Input::screenSize());
    const glm::vec2 ndc = p / screen * 2.0f - 1.0f;
    const float t = std::tan(glm::radians(30.0f));
    // At 1920 x 1080 the middle of the right edge at depth 10 gives x = 0.577 * 1.778 * 10, about
    // 10.3, and y = 0. Depth is measured along Z, not along the ray.
    return {ndc.x * t * (screen.x / screen.y) * depth, ndc.y * t * depth, depth};
}

void defaultRay(glm::vec2 p, glm::vec3& origin, glm::vec3& direction) {
    origin = glm::vec3(0.0f);
    direction = glm::normalize(defaultToWorld(p, 1.0f));
}

float angleOf(glm::vec2 v) { return glm::degrees(std::atan2(v.y, v.x)); }

void raiseTap(glm::vec2 at) {
    FingerTap tap;
    tap.screenPosition = at;
    if (state().ray)
        state().ray(at, tap.rayOrigin, tap.rayDirection);
    else
        defaultRay(at, tap.rayOrigin, tap.rayDirection);
    Gestures::OnFingerTap.Raise(tap);
}

bool isTap(const Finger& f) {
    return f.age < kTapSeconds && glm::length(f.position - f.startPosition) < kTapPixels;
}

} // namespace

Event<const FingerTap&> Gestures::OnFingerTap;

void Gestures::SetMainCamera(ScreenToWorld toWorld, ScreenRay ray) {
    state().toWorld = std::move(toWorld);
    state().ray = std::move(ray);
}

glm::vec2 Gestures::ScreenDelta() { return state().delta; }
float Gestures::TwistDegrees() { return state().twist; }
float Gestures::PinchScale() { return state().pinch; }

glm::vec3 Gestures::ScreenToWorldPoint(glm::vec2 p, float depth) {
    return state().toWorld ? state().toWorld(p, depth) : defaultToWorld(p, depth);
}

glm::vec3 Gestures::WorldDelta(float depth) {
    if (state().delta == glm::vec2(0.0f)) return glm::vec3(0.0f);
    // Both centres go through the camera as it is now, so a moving camera alone does not count as
    // finger movement.
    return ScreenToWorldPoint(state().center, depth) - ScreenToWorldPoint(state().lastCenter, depth);
}

void Gestures::Update(float realDelta) {
    auto& st = InputState::Get();
    auto& g = state();
    // The mouse's left button is a finger on a desktop.
    const bool mouseDown = st.mouse[0];
    // The three points start equal, so the frame of the press adds no movement.
    if (mouseDown && !g.mouseDown)
        g.mouse = {kMouseFinger, st.mousePosition, st.mousePosition, st.mousePosition, 0.0f, true};
    if (mouseDown) g.mouse.position = st.mousePosition;
    // Taps are raised before this frame's values are worked out, so a handler that reads
    // ScreenDelta still gets the previous frame's.
    if (!mouseDown && g.mouseDown) {
        g.mouse.position = st.mousePosition;
        if (isTap(g.mouse)) raiseTap(g.mouse.position);
    }
    g.mouseDown = mouseDown;
    for (const Finger& f : st.liftedFingers)
        if (isTap(f)) raiseTap(f.position);
    st.liftedFingers.clear();

    st.frameFingers = st.fingers;
    if (mouseDown) st.frameFingers.push_back(g.mouse);
    const auto& fingers = st.frameFingers;
    g.delta = glm::vec2(0.0f);
    g.twist = 0.0f;
    g.pinch = 1.0f;
    g.center = g.lastCenter = glm::vec2(0.0f);
    if (!fingers.empty()) {
        for (const Finger& f : fingers) {
            // Both averages run over the same fingers, so one that lands or lifts does not make
            // the centre jump.
            g.center += f.position;
            g.lastCenter += f.lastPosition;
        }
        g.center /= float(fingers.size());
        g.lastCenter /= float(fingers.size());
        g.delta = g.center - g.lastCenter;
    }
    if (fingers.size() >= 2) {
        const glm::vec2 now = fingers[1].position - fingers[0].position;
        const glm::vec2 before = fingers[1].lastPosition - fingers[0].lastPosition;
        // Fingers closer than a pixel would make the ratio blow up and the angle meaningless.
        if (glm::length(before) > 1.0f && glm::length(now) > 1.0f) {
            g.pinch = glm::length(now) / glm::length(before);
            float turn = angleOf(now) - angleOf(before);
            // Takes the short way round: from 170 to -170 degrees the difference is -340, which
            // becomes 20.
            if (turn > 180.0f) turn -= 360.0f;
            if (turn < -180.0f) turn += 360.0f;
            g.twist = turn;
        }
    }
    const float notches = st.frameWheel.y;
    if (notches != 0.0f) {
        const bool ctrl = st.keys[std::size_t(Key::LeftControl)] || st.keys[std::size_t(Key::RightControl)];
        if (ctrl)
            g.twist += notches * kWheelTwist;
        else
            g.pinch *= std::pow(kWheelPinch, notches);
    }
    // Ready for the next frame.
    for (Finger& f : st.fingers) {
        f.lastPosition = f.position;
        f.age += realDelta;
    }
    g.mouse.lastPosition = g.mouse.position;
    g.mouse.age += realDelta;
}

void Gestures::Reset() {
    // The camera functions are copied out first because the assignment below wipes them.
    const auto toWorld = state().toWorld;
    const auto ray = state().ray;
    state() = GestureState{};
    state().toWorld = toWorld;
    state().ray = ray;
}

} // namespace engine

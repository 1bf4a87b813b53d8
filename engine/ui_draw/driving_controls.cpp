/*
 * Turns pointers on the screen into virtual axis and button values for Input. Layout places the
 * controls of the current mode, PointerDown ties a pointer id to the control it hits, and later
 * moves and releases of that id work on that control wherever the pointer is. The state lives in
 * the placed controls, from which AxisValues and ButtonValues work out what Apply hands to Input
 * and Draw paints the picture. Apart from this, the components enter and leave a per-world
 * registry as they are activated and deactivated.
 */
#include "engine/ui_draw/driving_controls.h"

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/input/input.h"
#include "engine/ui_draw/sprite_shapes.h"
#include "engine/ui_draw/ui_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The search keeps a component from being listed twice if it is activated again while still in the
// list.
void DrivingControls::OnActivated() {
    auto& live = DrivingControlsOf(world()).live;
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}
void DrivingControls::OnDeactivated() { std::erase(DrivingControlsOf(world()).live, this); }

// Adds the registry to the world on first use, so callers needn't set it up.
DrivingControlsRegistry& DrivingControlsOf(World& world) {
    if (auto* r = world.system<DrivingControlsRegistry>()) return *r;
    return world.AddSystem<DrivingControlsRegistry>();
}

namespace {
const auto registered =
    Reflect<DrivingControls>("DrivingControls").Field("opacity", &DrivingControls::opacity);

constexpr float kMaxWheelDegrees = 120.0f; // the wheel's turn for full lock

// Where each control sits on a 1280 x 720 screen (y down), thumbs' reach in the lower corners.
Rect slotFor(const OnScreenControl& c, glm::vec2 screen, float s) {
    // Sizes scale with s but hang from the screen's edges. On 1280 x 720, where s is 1, SteerLeft
    // covers x 50 to 190 and y 520 to 660. A name not listed here gets the box at the bottom
    // centre.
    const float w = screen.x, h = screen.y;
    auto box = [&](float x0, float y0, float x1, float y1) { return Rect{{x0, y0}, {x1, y1}}; };
    if (c.name == "SteerLeft") return box(50 * s, h - 200 * s, 190 * s, h - 60 * s);
    if (c.name == "SteerRight") return box(220 * s, h - 200 * s, 360 * s, h - 60 * s);
    if (c.name == "SteeringWheel" || c.name == "Joystick")
        return box(60 * s, h - 340 * s, 340 * s, h - 60 * s);
    if (c.name == "Gas") return box(w - 170 * s, h - 270 * s, w - 50 * s, h - 60 * s);
    if (c.name == "Brake") return box(w - 320 * s, h - 220 * s, w - 200 * s, h - 60 * s);
    if (c.name == "Handbrake") return box(w - 320 * s, h - 330 * s, w - 200 * s, h - 250 * s);
    return box(w * 0.5f - 50 * s, h - 160 * s, w * 0.5f + 50 * s, h - 60 * s);
}

// In radians from -pi to pi; as y points down, the angle grows clockwise on screen.
float angleAround(glm::vec2 centre, glm::vec2 p) { return std::atan2(p.y - centre.y, p.x - centre.x); }

} // namespace

// Does nothing while mode and screen stay the same, so it is cheap to call again. A change of mode
// drops the grabs first, because they refer to controls by index and would otherwise point into
// another mode's list.
void DrivingControlsOverlay::Layout(MobileInputMode mode, glm::vec2 screen) {
    if (laidOut_ && mode == mode_ && screen == screen_) return;
    if (mode != mode_) ReleaseAll();
    mode_ = mode;
    screen_ = screen;
    laidOut_ = true;
    // The tighter side decides, so the controls keep their proportions: 2400 x 1080 gives
    // min(1.875, 1.5) = 1.5.
    const float s = std::min(screen.x / 1280.0f, screen.y / 720.0f);
    std::vector<Placed> placed;
    for (const OnScreenControl& c : DrivingControlsFor(mode)) {
        Placed p{c, slotFor(c, screen, s)};
        // On a resize the state is carried over by name, so a control under a thumb stays held in
        // its new place.
        for (const Placed& old : placed_)
            if (old.control.name == c.name)
                p.held = old.held, p.stick = old.stick, p.wheelTurn = old.wheelTurn;
        placed.push_back(p);
    }
    placed_ = std::move(placed);
}

bool DrivingControlsOverlay::PointerDown(long id, glm::vec2 pixel) {
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        Placed& p = placed_[i];
        if (!p.rect.contains(pixel)) continue;
        // The angle and turn at the press are kept so that the wheel moves relative to where it
        // was gripped and doesn't jump to the finger.
        const Grab grab{i, pixel, angleAround(p.rect.center(), pixel), p.wheelTurn};
        grabs_[id] = grab;
        p.held = true;
        // Updating at once lets a stick deflect on the press itself, before any move. A wheel
        // stays as it was, since the angle hasn't changed yet.
        update(p, grab, pixel);
        return true;
    }
    return false;
}

void DrivingControlsOverlay::PointerMoved(long id, glm::vec2 pixel) {
    auto it = grabs_.find(id);
    if (it == grabs_.end() || it->second.control >= placed_.size()) return;
    Placed& p = placed_[it->second.control];
    if (p.control.kind == OnScreenControl::Kind::button)
        p.held = p.rect.contains(pixel); // slide off to let go
    update(p, it->second, pixel);
}

void DrivingControlsOverlay::update(Placed& p, const Grab& grab, glm::vec2 pixel) {
    const glm::vec2 centre = p.rect.center();
    const float radius = std::min(p.rect.size().x, p.rect.size().y) * 0.5f;
    if (p.control.kind == OnScreenControl::Kind::stick) {
        // With a radius of 140, a pointer 70 right of and 70 above the centre gives d = (0.5,
        // -0.5) and a stick of (0.5, 0.5). Beyond the radius the length is held at 1, and the max
        // avoids dividing by zero for an empty rectangle.
        glm::vec2 d = (pixel - centre) / std::max(radius, 1.0f);
        if (glm::length(d) > 1.0f) d = glm::normalize(d);
        p.stick = {d.x, -d.y};
    } else if (p.control.kind == OnScreenControl::Kind::wheel) {
        float turned = angleAround(centre, pixel) - grab.startAngle;
        // The raw difference jumps where the angle passes from pi to -pi. Going from 170 to -170
        // degrees gives -340, which this wraps to 20, and 20 / 120 adds about 0.17 to the turn.
        turned = std::remainder(turned, 6.2831853f);
        p.wheelTurn = std::clamp(grab.startTurn + glm::degrees(turned) / kMaxWheelDegrees, -1.0f, 1.0f);
    }
}

void DrivingControlsOverlay::PointerUp(long id) {
    auto it = grabs_.find(id);
    if (it == grabs_.end()) return;
    const std::size_t index = it->second.control;
    // Erased before the loop below, so that any grab still found on this control belongs to
    // another pointer.
    grabs_.erase(it);
    if (index >= placed_.size()) return;
    for (const auto& [other, grab] : grabs_)
        if (grab.control == index) return; // another finger still holds it
    Placed& p = placed_[index];
    p.held = false;
    p.stick = glm::vec2(0.0f);
    p.wheelTurn = 0.0f; // a released wheel springs back
}

// Changes only the overlay's own state; Input gets the resting values with the next Apply.
void DrivingControlsOverlay::ReleaseAll() {
    grabs_.clear();
    for (Placed& p : placed_) {
        p.held = false;
        p.stick = glm::vec2(0.0f);
        p.wheelTurn = 0.0f;
    }
}

std::map<std::string, float> DrivingControlsOverlay::AxisValues() const {
    std::map<std::string, float> axes;
    for (const Placed& p : placed_) {
        const OnScreenControl& c = p.control;
        // Adding zero creates the entry, so an axis nobody is holding is still reported, as 0, and
        // Apply writes it.
        if (!c.axis.empty()) axes[c.axis] += 0.0f;
        if (!c.axis2.empty()) axes[c.axis2] += 0.0f;
        if (c.kind == OnScreenControl::Kind::button && p.held && !c.axis.empty()) axes[c.axis] += c.value;
        if (c.kind == OnScreenControl::Kind::wheel) axes[c.axis] += p.wheelTurn;
        if (c.kind == OnScreenControl::Kind::stick) {
            axes[c.axis] += p.stick.x;
            axes[c.axis2] += p.stick.y;
        }
    }
    // Controls on the same axis add up, so opposite ones cancel out and two pulling the same way
    // are held to the limit here.
    for (auto& [axis, value] : axes)
        value = std::clamp(value, -1.0f, 1.0f);
    return axes;
}

std::map<std::string, bool> DrivingControlsOverlay::ButtonValues() const {
    std::map<std::string, bool> buttons;
    // Controls that share a button are combined with "or": one held is enough, and a released one
    // still reports false.
    for (const Placed& p : placed_)
        if (!p.control.button.empty()) buttons[p.control.button] = buttons[p.control.button] || p.held;
    return buttons;
}

void DrivingControlsOverlay::Apply() const {
    for (const auto& [axis, value] : AxisValues())
        Input::SetVirtualAxis(axis, value);
    for (const auto& [button, held] : ButtonValues())
        Input::SetVirtualButton(button, held);
}

void DrivingControlsOverlay::Draw(ImDrawList& list, float opacity) const {
    const float s = std::min(screen_.x / 1280.0f, screen_.y / 720.0f);
    for (const Placed& p : placed_) {
        const ImVec2 min{p.rect.min.x, p.rect.min.y}, max{p.rect.max.x, p.rect.max.y};
        // Controls at rest are fainter: an opacity of 0.85 becomes about 0.6 until the control is
        // held.
        const float a = opacity * (p.held ? 1.0f : 0.7f);
        const ImU32 panel = ToImColor({palette::kPanel.r, palette::kPanel.g, palette::kPanel.b, 0.55f * a});
        const ImU32 ink = ToImColor({1, 1, 1, a});
        const std::string& name = p.control.name;
        const ImVec2 c{(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f};
        const float r = std::min(max.x - min.x, max.y - min.y) * 0.5f;
        if (p.control.kind == OnScreenControl::Kind::wheel) {
            list.AddCircleFilled(c, r, panel, 48);
            // Draw the wheel turned: three spokes rotate with it.
            const float turn = glm::radians(p.wheelTurn * kMaxWheelDegrees);
            list.AddCircle(c, r * 0.82f, ink, 48, std::max(3.0f, r * 0.12f));
            // At rest the first spoke points straight down and the others lie 2.1 radians, about
            // 120 degrees, to either side. A positive turn adds to the angle and so rotates them
            // clockwise: a wheelTurn of 0.5 draws them 60 degrees on.
            for (float spoke : {-1.5707963f, -1.5707963f + 2.1f, -1.5707963f - 2.1f}) {
                const float ang = spoke + 3.1415926f + turn;
                list.AddLine(c, {c.x + std::cos(ang) * r * 0.78f, c.y + std::sin(ang) * r * 0.78f}, ink,
                             std::max(3.0f, r * 0.1f));
            }
        } else if (p.control.kind == OnScreenControl::Kind::stick) {
            list.AddCircleFilled(c, r, panel, 48);
            list.AddCircle(c, r, ink, 48, 2.0f * s);
            // The stick's y points up and the screen's down, hence the minus. The knob's half-size
            // is 0.4 r and its centre travels 0.6 r, so at full deflection it just reaches the
            // rim.
            const ImVec2 knob{c.x + p.stick.x * r * 0.6f, c.y - p.stick.y * r * 0.6f};
            DrawShape(list, "knob", {knob.x - r * 0.4f, knob.y - r * 0.4f},
                      {knob.x + r * 0.4f, knob.y + r * 0.4f},
                      ToImColor({palette::kAccent.r, palette::kAccent.g, palette::kAccent.b, a}), s, false);
        } else {
            list.AddRectFilled(min, max, panel, 18.0f * s);
            const float inset = r * 0.3f;
            const ImVec2 imin{min.x + inset, min.y + inset}, imax{max.x - inset, max.y - inset};
            if (name == "SteerLeft")
                DrawShape(list, "arrow_left", imin, imax, ink, s, p.held);
            else if (name == "SteerRight")
                DrawShape(list, "arrow_right", imin, imax, ink, s, p.held);
            else if (name == "Gas" || name == "Brake") {
                const glm::vec4 tone = name == "Gas" ? palette::kGreen : palette::kRed;
                DrawShape(list, "pedal", imin, imax, ToImColor({tone.r, tone.g, tone.b, a}), s, p.held);
            } else {
                const ImFont* font = ImGui::GetFont();
                const float size = r * 0.8f;
                const char* label = name == "Handbrake" ? "P" : name.c_str();
                // Measured first to centre the label; the huge width limit and the zero wrap width
                // keep it on one line.
                const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, label);
                list.AddText(font, size, {c.x - extent.x * 0.5f, c.y - extent.y * 0.5f}, ink, label);
            }
        }
    }
}

} // namespace engine

#include "engine/ui/focus_navigation.h"

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr float kStickPush = 0.6f;    // how far the stick goes before it moves the focus
constexpr float kFirstRepeat = 0.45f; // seconds a held stick waits before moving again
constexpr float kRepeat = 0.15f;      // and then between moves
constexpr float kSideWeight = 2.0f;   // how much a sideways offset counts against a candidate
constexpr float kOutOfLine = 1e6f;    // a candidate out of line comes after every one in line

struct Placed {
    Button* button;
    Rect bounds;
    glm::vec2 centre() const { return (bounds.min + bounds.max) * 0.5f; }
};

// Where each button is drawn (its own image's rectangle), in draw order.
std::vector<Placed> placedButtons(UiSystem& ui) {
    std::vector<UiDrawItem> items;
    ui.CollectDrawList(items);
    std::vector<Placed> out;
    for (const UiDrawItem& item : items) {
        if (item.kind != UiDrawItem::Kind::image) continue;
        auto* b = const_cast<SceneObject*>(item.object)->GetComponent<Button>();
        if (!b || !b->isLive()) continue;
        if (std::none_of(out.begin(), out.end(), [&](const Placed& p) { return p.button == b; }))
            out.push_back({b, item.bounds});
    }
    return out;
}

glm::vec2 direction(FocusNavigation::Move move) {
    switch (move) {
    case FocusNavigation::Move::up:
        return {0, -1};
    case FocusNavigation::Move::down:
        return {0, 1};
    case FocusNavigation::Move::left:
        return {-1, 0};
    default:
        return {1, 0};
    }
}

// Whether `b` lies in line with `a` going `way`: their extents across that way overlap.
bool inLine(const Placed& a, const Placed& b, glm::vec2 way) {
    const int across = way.x != 0 ? 1 : 0; // going sideways, compare the rows (y)
    return a.bounds.min[across] < b.bounds.max[across] && b.bounds.min[across] < a.bounds.max[across];
}

// Reading order: rows from the top (buttons whose middles are within half a height are one row), then
// left to right.
bool readsBefore(const Placed& a, const Placed& b) {
    const float rowGap = 0.5f * std::min(a.bounds.max.y - a.bounds.min.y, b.bounds.max.y - b.bounds.min.y);
    if (std::abs(a.centre().y - b.centre().y) > rowGap) return a.centre().y < b.centre().y;
    return a.centre().x < b.centre().x;
}

} // namespace

std::vector<Button*> FocusNavigation::reachable(bool navigableOnly) {
    UiSystem& ui = UiOf(world_);
    std::vector<Button*> out;
    for (const Placed& p : placedButtons(ui))
        if ((!navigableOnly || p.button->navigable) && p.button->IsInteractable() &&
            ui.ButtonAt(p.centre()) == p.button)
            out.push_back(p.button);
    return out;
}

std::vector<Button*> FocusNavigation::Reachable() { return reachable(true); }

Button* FocusNavigation::focused() {
    Button* f = focus_.get();
    if (!f) return nullptr;
    const auto now = Reachable();
    return std::find(now.begin(), now.end(), f) != now.end() ? f : nullptr;
}

const Button* FocusNavigation::focusShown() const {
    const Button* f = focus_.get();
    return f && f->isLive() && f->IsInteractable() ? f : nullptr;
}

void FocusNavigation::MoveFocus(Move move) {
    std::vector<Placed> all = placedButtons(UiOf(world_));
    const auto reach = Reachable();
    std::erase_if(
        all, [&](const Placed& p) { return std::find(reach.begin(), reach.end(), p.button) == reach.end(); });
    if (all.empty()) return;
    std::sort(all.begin(), all.end(), readsBefore);
    Button* current = focused();
    const auto here =
        std::find_if(all.begin(), all.end(), [&](const Placed& p) { return p.button == current; });
    if (here == all.end()) return Focus(startingButton());
    if (move == Move::next || move == Move::previous) {
        const long n = long(all.size());
        const long i = (long(here - all.begin()) + (move == Move::next ? 1 : n - 1)) % n;
        return Focus(all[std::size_t(i)].button);
    }
    // The nearest button that way, counting a sideways offset double; one in line with this one (in
    // the same row going sideways, the same column going up or down) before any other.
    const glm::vec2 way = direction(move);
    const Placed* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const Placed& p : all) {
        const glm::vec2 d = p.centre() - here->centre();
        const float along = glm::dot(d, way);
        if (p.button == current || along <= 1.0f) continue;
        const float score = along + kSideWeight * std::abs(glm::dot(d, glm::vec2(-way.y, way.x))) +
                            (inLine(*here, p, way) ? 0.0f : kOutOfLine);
        if (score < bestScore) bestScore = score, best = &p;
    }
    if (best) Focus(best->button);
}

// Where the focus starts: see the class comment.
Button* FocusNavigation::startingButton() {
    std::vector<Placed> all = placedButtons(UiOf(world_));
    const auto reach = Reachable();
    std::erase_if(
        all, [&](const Placed& p) { return std::find(reach.begin(), reach.end(), p.button) == reach.end(); });
    if (all.empty()) return nullptr;
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->button->primary) return it->button;
    // The front screen: the part of its canvas (a child of it) that holds the last button drawn;
    // buttons placed on the canvas itself are one screen.
    auto screenOf = [](const Button* b) {
        const SceneObject* o = b->sceneObject().parent();
        while (o && o->parent() && !o->GetComponent<Canvas>() && !o->parent()->GetComponent<Canvas>())
            o = o->parent();
        return o;
    };
    const SceneObject* front = screenOf(all.back().button);
    std::erase_if(all, [&](const Placed& p) { return screenOf(p.button) != front; });
    std::sort(all.begin(), all.end(), readsBefore);
    for (const Placed& p : all)
        if (!isBack(*p.button)) return p.button;
    return all.front().button;
}

bool FocusNavigation::isBack(const Button& button) const {
    const std::string& name = button.sceneObject().name();
    return name.ends_with("Back") || std::find(backNames.begin(), backNames.end(), name) != backNames.end();
}

bool FocusNavigation::overlaid() const {
    return std::any_of(overlays.begin(), overlays.end(),
                       [](const auto& covers) { return covers && covers(); });
}

bool FocusNavigation::PressFocused() {
    Button* f = focused();
    if (!f) {
        MoveFocus(Move::next); // the first press shows where the focus is
        return false;
    }
    return f->Press();
}

Button* FocusNavigation::reachableNamed(const std::vector<std::string>& names, bool navigableOnly) {
    const auto reach = reachable(navigableOnly);
    for (const std::string& name : names)
        for (auto it = reach.rbegin(); it != reach.rend(); ++it) // the front screen's first
            if ((*it)->sceneObject().name() == name) return *it;
    return nullptr;
}

bool FocusNavigation::Back() {
    Button* b = reachableNamed(backNames, true);
    if (!b) { // a screen's own back button: "ModesBack", "ParkingChoiceBack"
        const auto reach = reachable(true);
        for (auto it = reach.rbegin(); it != reach.rend() && !b; ++it)
            if ((*it)->sceneObject().name().ends_with("Back")) b = *it;
    }
    return b && b->Press();
}

bool FocusNavigation::Pause() {
    if (Button* resume = reachableNamed({"Resume"}, true)) return resume->Press();
    Button* pause = reachableNamed(pauseNames, false);
    return pause && pause->Press();
}

void FocusNavigation::readStick(float dt) {
    const glm::vec2 stick = Input::padStick();
    glm::vec2 pushed{0.0f};
    if (std::max(std::abs(stick.x), std::abs(stick.y)) >= kStickPush)
        pushed = std::abs(stick.x) > std::abs(stick.y) ? glm::vec2(stick.x > 0 ? 1 : -1, 0)
                                                       : glm::vec2(0, stick.y > 0 ? 1 : -1);
    if (pushed == glm::vec2(0.0f)) {
        heldStick_ = pushed;
        return;
    }
    if (pushed == heldStick_) {
        repeatIn_ -= dt;
        if (repeatIn_ > 0) return;
        repeatIn_ = kRepeat;
    } else {
        heldStick_ = pushed;
        repeatIn_ = kFirstRepeat;
    }
    MoveFocus(pushed.x > 0 ? Move::right : pushed.x < 0 ? Move::left : pushed.y > 0 ? Move::up : Move::down);
}

void FocusNavigation::LeaveKeysThisFrame() { keysLeftOn_ = world_.time().frameCount; }

void FocusNavigation::Focus(Button* button) {
    focus_ = button;
    handedOnAt_ = -1;
    UiOf(world_).SetSelected(button ? &button->sceneObject() : nullptr);
}

void FocusNavigation::handOn() {
    if (!focus_ || focused()) return;
    Button* front = startingButton();
    if (!front) return;
    Focus(front);
    handedOnAt_ = world_.time().frameCount;
}

bool FocusNavigation::justHandedOn() const {
    return handedOnAt_ >= 0 && world_.time().frameCount - handedOnAt_ <= 1;
}

bool FocusNavigation::act(const InputPress& press) {
    const auto is = [&](Key key, const char* pad) { return press.key == key || press.padButton == pad; };
    const struct {
        bool pressed;
        Move move;
    } moves[] = {
        {is(Key::UpArrow, "dpup"), Move::up},
        {is(Key::DownArrow, "dpdown"), Move::down},
        {is(Key::LeftArrow, "dpleft"), Move::left},
        {is(Key::RightArrow, "dpright"), Move::right},
        {press.key == Key::Tab, press.shift ? Move::previous : Move::next},
    };
    const bool select = is(Key::Return, "a") || press.key == Key::Space;
    const bool isMove =
        std::any_of(std::begin(moves), std::end(moves), [](const auto& m) { return m.pressed; });
    // The focus just went to a button the player has not been shown yet (the card in front closed):
    // a move or a press shows it there rather than going past it or pressing it unseen.
    if ((isMove || select) && justHandedOn()) return false;
    for (const auto& m : moves)
        if (m.pressed) MoveFocus(m.move);
    if (select) PressFocused();
    return is(Key::Escape, "b") && Back();
}

void FocusNavigation::Update() {
    if (keysLeftOn_ == world_.time().frameCount || overlaid()) return;
    handOn(); // covered by a dialog, or its screen went
    readStick(world_.time().unscaledDeltaTime);
    // In the order they came, so that "Enter, Tab" presses before it moves.
    for (const InputPress& press : Input::presses()) {
        if (act(press)) return; // a back button answered: not a pause too
        handOn();
    }
    if (Input::GetButtonDown("Pause")) Pause();
}

FocusNavigation& NavigationOf(World& world) {
    if (FocusNavigation* n = world.system<FocusNavigation>()) return *n;
    UiOf(world);
    return world.AddSystem<FocusNavigation>(world);
}

} // namespace engine

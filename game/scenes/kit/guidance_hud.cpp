/*
 * Builds the two guidance displays out of ui_kit parts and returns the component of each with its
 * references already filled in. The arrow display is one panel holding a needle and a distance
 * label. The coupling guide spreads over the HUD and the world: two panels and a beeper under one
 * root, and two line objects outside it. Both panels and both lines of the coupling guide start
 * inactive, so they take up no screen until they are activated.
 */
#include "game/scenes/kit/guidance_hud.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/text.h"
#include "game/guidance/CouplingGuide.h"
#include "game/guidance/GuidanceArrow.h"

#include <glm/gtc/quaternion.hpp>

namespace guidance_hud {

using ui_kit::At;
using ui_kit::Centre;

namespace {

// The object is left inactive, so showing the line means activating the object, not just giving
// the returned component its points.
engine::LineRenderer* worldLine(engine::World& world, const char* name, float width) {
    engine::SceneObject* o = world.CreateObject(name);
    auto* line = o->AddComponent<engine::LineRenderer>();
    line->startWidth = line->endWidth = width;
    o->SetActive(false);
    return line;
}

} // namespace

GuidanceArrow* Build(engine::SceneObject* holder, ui_kit::Placement where) {
    engine::SceneObject* root = ui_kit::Panel(holder, "Guidance", where, ui_kit::colour::panel);
    // Centres the needle in a square as wide as the panel is high, at its left end; the label
    // takes the rest. A 200 by 60 panel puts the needle at -70 and a 140 wide label at 30.
    const float dialX = -where.size.x * 0.5f + where.size.y * 0.5f;
    // Turned pictures draw as plain quads: a shaft and a diamond make the arrow.
    engine::SceneObject* needle = ui_kit::Group(root, "Needle", Centre({dialX, 0}, {48, 48}));
    ui_kit::Picture(needle, "Shaft", Centre({0, -6}, {9, 30}), ui_kit::colour::accent, nullptr);
    // On its corner, the 22 square reaches about 15.6 up and down from y 11, so it overlaps the
    // shaft, which ends at 9. Unturned, the needle points up.
    engine::SceneObject* head =
        ui_kit::Picture(needle, "Head", Centre({0, 11}, {22, 22}), ui_kit::colour::accent, nullptr);
    head->transform().setLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)));
    engine::SceneObject* label =
        ui_kit::Label(root, "Distance", Centre({where.size.y * 0.5f, 0}, {where.size.x - where.size.y, 34}),
                      "", 28, ui_kit::colour::paper);
    ui_kit::KeepVerbatim(label);
    auto* arrow = root->AddComponent<GuidanceArrow>();
    arrow->needle = needle;
    arrow->distanceText = label->GetComponent<engine::Text>();
    return arrow;
}

CouplingGuide* BuildCouplingGuide(engine::World& world, engine::SceneObject* holder) {
    engine::SceneObject* root = ui_kit::Group(holder, "CouplingGuide", ui_kit::Fill());
    // The guide sits on the root, which stays active while its panels are hidden.
    auto* guide = root->AddComponent<CouplingGuide>();
    guide->readoutPanel =
        ui_kit::Panel(root, "CouplingReadout", At({0.5f, 0}, {0, 200}, {250, 56}), ui_kit::colour::panel);
    engine::SceneObject* readout =
        ui_kit::Label(guide->readoutPanel.get(), "Text", ui_kit::Fill(), "", 30, ui_kit::colour::paper);
    ui_kit::KeepVerbatim(readout);
    guide->readout = readout->GetComponent<engine::Text>();
    guide->readoutPanel->SetActive(false);
    guide->coupledBanner =
        ui_kit::Panel(root, "CoupledBanner", At({0.5f, 0.5f}, {0, 140}, {400, 72}), ui_kit::colour::go);
    ui_kit::Label(guide->coupledBanner.get(), "Text", ui_kit::Fill(), "Trailer coupled", 36,
                  ui_kit::colour::ink);
    guide->coupledBanner->SetActive(false);
    engine::SceneObject* beeper = world.CreateObject("ReversingBeeper", root);
    guide->beeper = beeper->AddComponent<engine::AudioSource>();
    guide->beeper->clip = engine::ClipLibrary::Find("countdown_beep");
    guide->beeper->volume = 0.6f;
    guide->guideLine = worldLine(world, "CouplingGuideLine", 0.18f);
    guide->trailerPath = worldLine(world, "TrailerPathLine", 0.3f);
    return guide;
}

} // namespace guidance_hud

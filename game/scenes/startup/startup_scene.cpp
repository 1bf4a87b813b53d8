// The start-up scene: a splash with the game's logo for the second before the menu loads. It also
// makes the objects that live through every scene: the ad facade's object and the remote
// configuration's.
#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/image.h"
#include "game/menus/Starter.h"
#include "game/scenes/kit/ui_kit.h"
#include "game/scenes/startup/ad_manager_object.h"
#include "game/scenes/startup/services_object.h"
#include "game/state/PerformanceSettings.h"

namespace {

using namespace ui_kit;

constexpr const char* kMenuScene = "garage_scene";

// The badge is 170 high and centred at 30, so its lower edge is at -55. The wheels reach up to
// -30, overlapping it by 25, which makes the badge look like a vehicle's body.
void buildLogo(engine::SceneObject* splash) {
    engine::SceneObject* logo = Group(splash, "Logo", Centre({0, 60}, {760, 300}));
    Panel(logo, "Badge", Centre({0, 30}, {700, 170}), colour::accent);
    KeepVerbatim(Label(logo, "Name", Centre({0, 30}, {680, 150}), "TOWLINE", 110, colour::ink)); // the brand
    Picture(logo, "WheelLeft", Centre({-250, -62}, {64, 64}), colour::ink, "wheel");
    Picture(logo, "WheelRight", Centre({250, -62}, {64, 64}), colour::ink, "wheel");
    Label(logo, "Tagline", Centre({0, -130}, {700, 50}), "TRANSPORT & PARKING", 34, colour::paper);
}

// A thin bar that fills over the second the splash waits.
void buildProgress(engine::World& world, engine::SceneObject* splash) {
    Panel(splash, "ProgressTrack", Centre({0, -190}, {420, 14}), colour::panelLight, "bar");
    engine::SceneObject* bar =
        Picture(splash, "Progress", Centre({0, -190}, {420, 14}), colour::accent, "bar");
    auto* image = bar->GetComponent<engine::Image>();
    image->fillMethod = engine::FillMethod::Horizontal;
    // The bar is emptied before the tween is made, since the getter below reads this value.
    image->fillAmount = 0.0f;
    // The tween may still run when the image has gone with its scene. The callbacks hold a Ref and
    // test it, so the getter then reports the end value, 1, and the setter does nothing.
    engine::Ref<engine::Image> fill = image;
    engine::TweensOf(world).To(
        image, {}, [fill] { return fill ? fill->fillAmount : 1.0f; },
        [fill](float v) {
            if (fill) fill->fillAmount = v;
        },
        1.0f, 1.0f);
}

// The first two calls do nothing if their objects exist, so the scene can be built again. The
// objects made after them are created anew each time.
void build(engine::World& world) {
    ad_manager_object::BuildOnce(world);
    services_object::BuildOnce(world);
    world.CreateObject("PerformanceSettings")->AddComponent<PerformanceSettings>();
    world.CreateObject("Starter")->AddComponent<Starter>()->sceneName = kMenuScene;

    engine::SceneObject* canvas = Canvas(world, "SplashCanvas");
    engine::SceneObject* splash = Picture(canvas, "Splash", Fill(), {0.10f, 0.13f, 0.20f, 1.0f}, nullptr);
    Picture(splash, "Road", At({0.5f, 0.0f}, {0, 70}, {1600, 140}), {0.17f, 0.18f, 0.20f, 1.0f}, nullptr);
    // Eight dashes run from -700 to 700 in steps of 200, evenly about the middle. Each is 90 wide,
    // leaving gaps of 110.
    for (int i = 0; i < 8; ++i)
        Picture(splash, "Dash", At({0.5f, 0.0f}, {-700.0f + float(i) * 200.0f, 70}, {90, 10}), colour::accent,
                nullptr);
    buildLogo(splash);
    buildProgress(world, splash);
}

// Stores the builder under the name by which the scene is loaded.
const bool registered = [] {
    engine::SceneCatalog::Register("Startup", build);
    return true;
}();

} // namespace

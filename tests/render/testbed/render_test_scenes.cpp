/*
 * Builds three scenes in code and registers each under a name in the scene catalog, so that a test
 * and the drawing program can load identical worlds. The field builder serves the day and night
 * scenes and takes most of its layout from the header's constants, which lets a test predict where
 * things land. The busy builder instead derives its contents from loop counters, so every run
 * gives the same town. Registration happens during static initialisation and again on request,
 * with a guard that makes later calls do nothing.
 */
#include "render_test_scenes.h"

#include "engine/core/catalog.h"
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/progress_ring.h"
#include "engine/render/render_scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <glm/gtc/quaternion.hpp>

namespace render_test {
namespace {

using namespace engine;

SceneObject* meshObject(World& world, const char* name, MeshPtr mesh, MaterialPtr material, glm::vec3 at) {
    SceneObject* o = world.CreateObject(name);
    o->transform().setPosition(at);
    o->AddComponent<MeshRenderer>()->Set(std::move(mesh), std::move(material));
    return o;
}

SceneObject* camera(World& world, const char* name, glm::vec3 at, glm::vec3 target, bool active) {
    SceneObject* o = world.CreateObject(name);
    o->transform().setPosition(at);
    // The up hint must not be parallel to the view direction, or no sideways axis can be derived
    // from the two. TopCam looks along (0, -1, 0), so |y| is 1 and z serves as up; MainCam in the
    // field scene looks along (0, -3, 10), whose normalised y is about -0.29, so y serves. The
    // target must differ from the position, as a zero vector has no direction.
    o->transform().LookAt(target, std::abs(glm::normalize(target - at).y) > 0.99f ? glm::vec3(0, 0, 1)
                                                                                  : glm::vec3(0, 1, 0));
    o->AddComponent<Camera>();
    o->SetActive(active);
    return o;
}

void buildCanvas(World& world) {
    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();

    SceneObject* panel = world.CreateObject("TitlePanel", canvas);
    auto* panelRect = panel->AddComponent<RectTransform>();
    // Anchors and pivot share the top left corner, so the offset runs from the canvas corner to
    // the panel's own. The header counts y downwards and the canvas upwards, hence the sign
    // change: a panel of 420 x 110 at (20, -20).
    panelRect->anchorMin = panelRect->anchorMax = panelRect->pivot = {0, 1};
    panelRect->sizeDelta = kTitleMax - kTitleMin;
    panelRect->setAnchoredPosition({kTitleMin.x, -kTitleMin.y});
    auto* panelImage = panel->AddComponent<Image>();
    panelImage->sprite = NamedSprite("panel");
    panelImage->color = palette::kPanel;

    SceneObject* title = world.CreateObject("Title", panel);
    title->AddComponent<RectTransform>()->Stretch();
    auto* text = title->AddComponent<Text>();
    // The tag turns only GO green; READY keeps the yellow set below.
    text->text = "READY <color=#00ff00>GO</color>";
    text->fontSize = 64;
    text->bold = true;
    text->color = {1, 1, 0, 1};

    SceneObject* bar = world.CreateObject("FillBar", canvas);
    auto* barRect = bar->AddComponent<RectTransform>();
    barRect->anchorMin = barRect->anchorMax = barRect->pivot = {0, 0};
    barRect->sizeDelta = kBarMax - kBarMin;
    // Measured from the bottom left, so the bar's lower edge at 700 becomes 720 - 700 = 20 above
    // the bottom. The 720 has to match the screen height the header's layout assumes.
    barRect->setAnchoredPosition({kBarMin.x, 720.0f - kBarMax.y});
    auto* barImage = bar->AddComponent<Image>();
    barImage->color = {1, 0, 1, 1};
    barImage->fillMethod = FillMethod::Horizontal;
    // The bar spans x from 20 to 420, so the edge of the fill lies at x = 220.
    barImage->fillAmount = 0.5f;
}

// Only the sky, the sun's state and the lamp depend on night; everything else stays in place, so
// positions worked out for one scene hold for the other.
void buildField(World& world, bool night) {
    RenderScene& scene = RenderSceneOf(world);
    scene.settings.skybox = night ? NightSkyMaterial() : DaySkyMaterial();

    SceneObject* sun = world.CreateObject("Sun");
    // quatLookAtLH needs a unit vector, and kSunDirection is slightly longer than one (about
    // 1.0075).
    sun->transform().setRotation(glm::quatLookAtLH(glm::normalize(kSunDirection), glm::vec3(0, 1, 0)));
    sun->AddComponent<Light>();
    if (night) sun->SetActive(false);

    meshObject(world, "Ground", MakeMesh(shapes::Plane(200, 200, palette::kGrass), "ground"), LitMaterial(),
               glm::vec3(0.0f));
    // The position equals kLookAt, which keeps the box at the centre of the main camera's view;
    // move both together.
    meshObject(world, "RedBox", MakeMesh(shapes::Box({2, 2, 2}, palette::kWhite), "box"),
               LitMaterial(palette::kRed), {0, 1, 0});
    SceneObject* ring = world.CreateObject("Ring");
    ring->transform().setPosition(kRingBase);
    auto* progress = ring->AddComponent<ProgressRing>();
    progress->fill = 0.5f;
    progress->height = kRingHeight;
    progress->radius = kRingRadius;

    if (night) {
        meshObject(world, "Lamp", MakeMesh(scenery::StreetLamp(), "lamp"), LitMaterial(), kLampPole);
        SceneObject* bulb = world.CreateObject("LampLight");
        // The light is an object of its own because it sits 5.5 above and 1.2 in front of the
        // pole's origin.
        bulb->transform().setPosition(kLampPosition);
        auto* light = bulb->AddComponent<Light>();
        light->type = LightType::point;
        light->intensity = 2.5f;
        light->range = 9.0f;
        light->nightOnly = true;
    }

    // PixelOf and CameraRight look this camera up by its object name, not by the tag, so renaming
    // it breaks them.
    camera(world, "MainCam", kMainCameraPosition, kLookAt, true)->setTag("MainCamera");
    camera(world, "TopCam", {0, 30, 0}, {0, 0, 0}, false);
    buildCanvas(world);
}

void buildBusy(World& world) {
    RenderScene& scene = RenderSceneOf(world);
    scene.settings.skybox = DaySkyMaterial();
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setRotation(glm::quatLookAtLH(glm::normalize(kSunDirection), glm::vec3(0, 1, 0)));
    sun->AddComponent<Light>();
    meshObject(world, "Ground", MakeMesh(shapes::Plane(400, 400, palette::kGrass)), LitMaterial(),
               glm::vec3(0.0f));

    // A town of 2,000 props in a 40 x 50 grid: a handful of meshes and materials, so they batch.
    const MeshPtr meshes[] = {MakeMesh(scenery::Tree(scenery::TreeKind::round, 5, 1)),
                              MakeMesh(scenery::Tree(scenery::TreeKind::pine, 7, 2)),
                              MakeMesh(scenery::Building({{8, 14, 8}})), MakeMesh(scenery::TrafficCone()),
                              MakeMesh(scenery::StreetLamp())};
    const MaterialPtr materials[] = {LitMaterial(), LitMaterial(palette::kOffWhite)};
    // Runs on across both loops, so n = x * 50 + z and ends at 2,000.
    int n = 0;
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 50; ++z, ++n) {
            SceneObject* o = world.CreateObject("Prop");
            // Props stand 9 apart, with x from -180 to 171 and z from -40 to 401.
            o->transform().setPosition({(float(x) - 20.0f) * 9.0f, 0, float(z) * 9.0f - 40.0f});
            // 37 shares no factor with 360, so 360 props in a row all face different ways; prop 10
            // turns by 370 % 360 = 10 degrees.
            o->transform().setEulerAngles({0, float(n * 37 % 360), 0});
            // 5 and 2 share no factor, so all ten pairs of mesh and material occur, repeating
            // every ten props.
            o->AddComponent<MeshRenderer>()->Set(meshes[n % 5], materials[n % 2]);
        }
    camera(world, "MainCam", {0, 18, -60}, {0, 0, 40}, true)->setTag("MainCamera");

    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Each badge brings a label, so 50 rounds make the 100 UI elements.
    for (int i = 0; i < 50; ++i) {
        SceneObject* item = world.CreateObject("Badge", canvas);
        auto* rect = item->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->sizeDelta = {110, 44};
        // Ten badges to a row: badge 23 is in column 3 of row 2, at (430, -152). Steps of 120 x 56
        // leave gaps of 10 and 12 between badges of 110 x 44.
        rect->setAnchoredPosition({70.0f + float(i % 10) * 120.0f, -40.0f - float(i / 10) * 56.0f});
        auto* image = item->AddComponent<Image>();
        image->sprite = NamedSprite(i % 3 ? "button" : "panel");
        image->color = i % 2 ? palette::kAccent : palette::kPanelLight;
        SceneObject* label = world.CreateObject("Label", item);
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->text = i % 4 ? "Level " + std::to_string(i + 1)
                           : "<color=green>" + std::to_string(i * 100) + "$</color>";
        text->fontSize = 22;
    }
}

} // namespace

void RegisterScenes() {
    // A static local is initialised once even with several threads calling, so the catalog gets
    // each name a single time.
    static const bool once = [] {
        SceneCatalog::Register("RenderTest", [](World& w) { buildField(w, false); });
        SceneCatalog::Register("RenderTestNight", [](World& w) { buildField(w, true); });
        SceneCatalog::Register("RenderBusy", buildBusy);
        return true;
    }();
    (void)once;
}

namespace {
// Runs before main, so the catalog must already accept registrations during static initialisation.
const bool registered = (RegisterScenes(), true);
}

} // namespace render_test

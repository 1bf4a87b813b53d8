// CPU cost of one frame of a busy scene: 2,000 mesh instances and 100 UI elements.
//   BM_BuildFrame           culling, batching and shadow fitting (FrameBuilder)
//   BM_BuildAndSubmitFrame  the same plus the OpenGL submission (needs a display; a hidden window)
//   BM_DrawFrameToCompletion  build, submit and wait for the last pixel
//   BM_UiPass               the 100 UI elements through ImGui's draw lists
//   BM_ImGuiDemoWindow      ImGui's own demo window, as a yardstick for the UI pass
// Run with --benchmark_repetitions=10 for medians. Draw calls are reported as a counter.
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/geometry/scenery.h"
#include "engine/geometry/shapes.h"
#include "engine/render/camera.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/ui_draw/ui_renderer.h"
#include "engine/window/window.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <imgui.h>
#include <memory>
#include <string>

namespace {

using namespace engine;

void buildBusyScene(World& world) {
    RenderSceneOf(world).settings.skybox = DaySkyMaterial();
    SceneObject* sun = world.CreateObject("Sun");
    sun->transform().setRotation(
        glm::quatLookAtLH(glm::normalize(glm::vec3(0.5f, -0.75f, 0.45f)), glm::vec3(0, 1, 0)));
    sun->AddComponent<Light>();
    world.CreateObject("Ground")->AddComponent<MeshRenderer>()->Set(
        MakeMesh(shapes::Plane(400, 400, palette::kGrass)), LitMaterial());
    const MeshPtr meshes[] = {MakeMesh(scenery::Tree(scenery::TreeKind::round, 5, 1)),
                              MakeMesh(scenery::Tree(scenery::TreeKind::pine, 7, 2)),
                              MakeMesh(scenery::Building({{8, 14, 8}})), MakeMesh(scenery::TrafficCone()),
                              MakeMesh(scenery::StreetLamp())};
    const MaterialPtr materials[] = {LitMaterial(), LitMaterial(palette::kOffWhite)};
    for (int n = 0; n < 2000; ++n) {
        SceneObject* o = world.CreateObject("Prop");
        o->transform().setPosition({(float(n / 50) - 20.0f) * 9.0f, 0, float(n % 50) * 9.0f - 40.0f});
        o->transform().setEulerAngles({0, float(n * 37 % 360), 0});
        o->AddComponent<MeshRenderer>()->Set(meshes[n % 5], materials[n % 2]);
    }
    SceneObject* cam = world.CreateObject("MainCam");
    cam->transform().setPosition({0, 18, -60});
    cam->transform().LookAt({0, 0, 40});
    cam->AddComponent<Camera>();

    SceneObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 50; ++i) {
        SceneObject* item = world.CreateObject("Badge", canvas);
        auto* rect = item->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->sizeDelta = {110, 44};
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

void BM_BuildFrame(benchmark::State& state) {
    World world;
    buildBusyScene(world);
    FrameBuilder builder;
    FramePlan plan;
    for (auto _ : state) {
        builder.Build(world, {1280, 720}, plan);
        benchmark::DoNotOptimize(plan.instances.data());
    }
    state.counters["draw_calls"] = plan.stats.drawCalls;
    state.counters["instances_drawn"] = plan.stats.drawn;
    double vertices = 0, shadowVertices = 0;
    for (std::size_t v = 0; v < plan.viewCount; ++v) {
        for (const DrawBatch& b : plan.views[v].opaque)
            vertices += double(b.mesh->data().positions.size() * b.count);
        for (const DrawBatch& b : plan.views[v].shadowCasters)
            shadowVertices += double(b.mesh->data().positions.size() * b.count);
    }
    state.counters["vertices"] = vertices;
    state.counters["shadow_vertices"] = shadowVertices;
}
BENCHMARK(BM_BuildFrame)->Unit(benchmark::kMillisecond);

void BM_BuildAndSubmitFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run for the OpenGL submission");
        return;
    }
    WindowConfig config;
    config.hidden = true;
    std::string error;
    auto window = Window::Open(config, error);
    gl::GlRenderer renderer;
    if (!window || !renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    buildBusyScene(world);
    FrameBuilder builder;
    FramePlan plan;
    for (auto _ : state) {
        builder.Build(world, {1280, 720}, plan);
        renderer.Draw(plan, {1280, 720});
        state.PauseTiming();
        glFinish(); // the GPU's share (Mesa's software rasteriser) is not this frame's CPU time
        state.ResumeTiming();
    }
    state.counters["draw_calls"] = renderer.drawCalls();
}
BENCHMARK(BM_BuildAndSubmitFrame)->Unit(benchmark::kMillisecond);

// The whole frame to the last pixel (wall time), which with Mesa's software rasteriser is what
// bounds the frame rate under Xvfb.
void BM_DrawFrameToCompletion(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    WindowConfig config;
    config.hidden = true;
    std::string error;
    auto window = Window::Open(config, error);
    gl::GlRenderer renderer;
    if (!window || !renderer.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World world;
    buildBusyScene(world);
    // The argument is the shadow map's size; 0 turns shadows off.
    if (state.range(0) == 0)
        RenderSceneOf(world).settings.shadowDistance = 0;
    else
        RenderSceneOf(world).settings.shadowMapSize = int(state.range(0));
    FrameBuilder builder;
    FramePlan plan;
    for (auto _ : state) {
        builder.Build(world, {1280, 720}, plan);
        renderer.Draw(plan, {1280, 720});
        glFinish();
    }
    state.counters["draw_calls"] = renderer.drawCalls();
}
BENCHMARK(BM_DrawFrameToCompletion)
    ->Arg(2048)
    ->Arg(1024)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// ImGui without a window: the CPU side of building draw lists is all there is to measure.
struct HeadlessImGui {
    HeadlessImGui() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        std::string error;
        if (!LoadUiFonts(*io.Fonts, DefaultFontFolder(), fonts, error)) std::abort();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.DisplaySize = {1280, 720};
        io.DeltaTime = 1.0f / 30.0f;
    }
    ~HeadlessImGui() { ImGui::DestroyContext(); }
    UiFonts fonts;
};

void BM_UiPass(benchmark::State& state) {
    HeadlessImGui imgui;
    World world;
    buildBusyScene(world);
    UiRenderer ui(imgui.fonts);
    int vertices = 0;
    for (auto _ : state) {
        ImGui::NewFrame();
        ui.Draw(world, *ImGui::GetBackgroundDrawList());
        ImGui::Render();
        vertices = ImGui::GetDrawData()->TotalVtxCount;
    }
    state.counters["ui_elements"] = double(ui.itemsDrawn());
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_UiPass)->Unit(benchmark::kMillisecond);

void BM_ImGuiDemoWindow(benchmark::State& state) {
    HeadlessImGui imgui;
    int vertices = 0;
    for (auto _ : state) {
        ImGui::NewFrame();
        ImGui::SetNextWindowSize({700, 650});
        ImGui::ShowDemoWindow();
        ImGui::Render();
        vertices = ImGui::GetDrawData()->TotalVtxCount;
    }
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_ImGuiDemoWindow)->Unit(benchmark::kMillisecond);

} // namespace

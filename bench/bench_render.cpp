// CPU cost of one frame of a busy scene: 2,000 mesh instances and 100 UI elements.
//   BM_BuildFrame           culling, batching and shadow fitting (FrameBuilder)
//   BM_BuildAndSubmitFrame  the same plus the OpenGL submission (needs a display; a hidden window)
//   BM_DrawFrameToCompletion  build, submit and wait for the last pixel
//   BM_UiPass               the 100 UI elements through ImGui's draw lists
//   BM_ImGuiDemoWindow      ImGui's own demo window, as a yardstick for the UI pass
// Run with --benchmark_repetitions=10 for medians. Draw calls are reported as a counter.
#include "engine/core/world.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/render_scene.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/ui_draw/ui_renderer.h"
#include "engine/window/window.h"
#include "render_test_scenes.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <imgui.h>
#include <memory>
#include <string>

namespace {

using namespace engine;

// The render testbed's busy scene: a town of 2,000 props and 100 UI elements.
void buildBusyScene(World& world) {
    render_test::RegisterScenes();
    world.LoadSceneImmediately("RenderBusy");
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

// A hidden window with the renderer on it; a benchmark without a display or GL is skipped.
struct GlTarget {
    std::unique_ptr<Window> window;
    gl::GlRenderer renderer;

    bool Open(benchmark::State& state) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            state.SkipWithError("no display: run under xvfb-run");
            return false;
        }
        WindowConfig config;
        config.hidden = true;
        std::string error;
        window = Window::Open(config, error);
        if (!window || !renderer.Init(error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }
};

void BM_BuildAndSubmitFrame(benchmark::State& state) {
    GlTarget target;
    if (!target.Open(state)) return;
    gl::GlRenderer& renderer = target.renderer;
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
    GlTarget target;
    if (!target.Open(state)) return;
    gl::GlRenderer& renderer = target.renderer;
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

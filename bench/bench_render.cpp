// CPU cost of one frame of a busy scene: 2,000 mesh instances and 100 UI elements.
//   BM_BuildFrame           culling, batching and shadow fitting (FrameBuilder)
//   BM_BuildAndSubmitFrame  the same plus the OpenGL submission (needs a display; a hidden window)
//   BM_DrawFrameToCompletion  build, submit and wait for the last pixel
//   BM_GameSceneFrame       the same for the game's MainScene and ParkingScene, with and without shadows
//   BM_UiPass               the 100 UI elements through ImGui's draw lists, each frame in turn with
//                           ImGui's own widgets for the same elements (its yardstick)
//   BM_ImGuiSameElements    those widgets alone
//   BM_ImGuiDemoWindow      ImGui's own demo window, for scale
// Run with --benchmark_repetitions=10 for medians. Draw calls are reported as a counter.
#include "engine/core/world.h"
#include "engine/geometry/palette.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/frame_builder.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/render_scene.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/ui_draw/ui_renderer.h"
#include "engine/window/window.h"
#include "game/state/Game_Manager.h"
#include "render_test_scenes.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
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

// The opaque vertices a frame draws, and those of its shadow pass.
void countVertices(const FramePlan& plan, benchmark::State& state) {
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
    countVertices(plan, state);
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
        Result<std::unique_ptr<Window>> opened = Window::Open(config);
        const Result<> drawing = opened ? renderer.Init() : opened.failure();
        if (!drawing) {
            state.SkipWithError(drawing.error().c_str());
            return false;
        }
        window = std::move(*opened);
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

// The game's own scenes as their first frame shows them, built, submitted and drawn to the last pixel,
// with and without the sun's shadows (quality high and low). The figure is the CPU time of the whole
// process (llvmpipe's raster threads included) per frame, which on a machine shared with other work
// varies less than the wall time; run pinned, as a player's machine with two cores would be:
//   LP_NUM_THREADS=2 taskset -c 0,1 xvfb-run -a bench_render --benchmark_filter=GameScene
void BM_GameSceneFrame(benchmark::State& state, const char* scene, bool shadows) {
    GlTarget target;
    if (!target.Open(state)) return;
    auto prefs = PreferenceStore::OpenInMemory();
    World world;
    world.setPrefs(prefs.get());
    Game_Manager::Instance()->Reset();
    world.LoadSceneImmediately(scene);
    FrameBuilder builder;
    builder.drawShadows = shadows;
    FramePlan plan;
    auto cpuSeconds = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    // A second of play first: the scene starts, and the shader variants compile on first use.
    for (int warm = 0; warm < 30; ++warm) {
        world.Frame(engine::Time::kGameFrame);
        builder.Build(world, {1280, 720}, plan);
        target.renderer.Draw(plan, {1280, 720});
        glFinish();
    }
    for (auto _ : state) {
        const double start = cpuSeconds();
        builder.Build(world, {1280, 720}, plan);
        target.renderer.Draw(plan, {1280, 720});
        glFinish();
        state.SetIterationTime(cpuSeconds() - start);
    }
    state.counters["draw_calls"] = target.renderer.drawCalls();
    countVertices(plan, state);
}
BENCHMARK_CAPTURE(BM_GameSceneFrame, MainScene_high, "MainScene", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, MainScene_low, "MainScene", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, ParkingScene_high, "ParkingScene", true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameSceneFrame, ParkingScene_low, "ParkingScene", false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ImGui without a window: the CPU side of building draw lists is all there is to measure.
struct HeadlessImGui {
    HeadlessImGui() : context(ImGui::CreateContext()) {
        ImGui::SetCurrentContext(context); // a second context is not made current by its creation
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        const Result<UiFonts> loaded = LoadUiFonts(*io.Fonts, DefaultFontFolder());
        if (!loaded) std::abort();
        fonts = *loaded;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        io.DisplaySize = {1280, 720};
        io.DeltaTime = engine::Time::kGameFrame;
    }
    ~HeadlessImGui() { ImGui::DestroyContext(context); }
    ImGuiContext* context;
    UiFonts fonts;
};

// The busy scene's 50 badges as ImGui draws them: buttons of the same size, place, colour, font and
// label (the panels with a border, as the "panel" sprite has), so 50 framed shapes and 50 texts.
class ImGuiBadges {
  public:
    static constexpr int kCount = 50;
    explicit ImGuiBadges(const UiFonts& fonts) : font_(fonts.Pick(22, false)) {
        for (int i = 0; i < kCount; ++i)
            labels_[i] = (i % 4 ? "Level " + std::to_string(i + 1) : std::to_string(i * 100) + "$") + "##" +
                         std::to_string(i);
    }
    // One frame of them in the current context; returns its vertices.
    int Frame() {
        ImGui::NewFrame();
        ImGui::SetNextWindowPos({0, 0});
        ImGui::SetNextWindowSize({1280, 720});
        ImGui::Begin("badges", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground);
        ImGui::PushFont(font_);
        ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 13.0f);
        for (int i = 0; i < kCount; ++i) {
            const glm::vec4 c = i % 2 ? palette::kAccent : palette::kPanelLight;
            ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, i % 3 ? 0.0f : 1.5f);
            ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(c.r, c.g, c.b, c.a));
            ImGui::PushStyleColor(ImGuiCol_Text, i % 4 ? ImVec4(1, 1, 1, 1) : ImVec4(0, 0.5f, 0, 1));
            ImGui::SetCursorScreenPos({15.0f + float(i % 10) * 120.0f, 18.0f + float(i / 10) * 56.0f});
            ImGui::Button(labels_[i].c_str(), {110, 44});
            ImGui::PopStyleColor(2);
            ImGui::PopStyleVar();
        }
        ImGui::PopStyleVar();
        ImGui::PopFont();
        ImGui::End();
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }

  private:
    ImFont* font_;
    std::string labels_[kCount];
};

// Each iteration draws the UI pass and then ImGui's own widgets for the same elements (each in its own
// context), so the ratio is of runs under the same load on the machine.
void BM_UiPass(benchmark::State& state) {
    HeadlessImGui imgui, reference;
    World world;
    buildBusyScene(world);
    UiRenderer ui(imgui.fonts);
    ImGuiBadges badges(reference.fonts);
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    int vertices = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ImGui::SetCurrentContext(imgui.context);
        ImGui::NewFrame();
        ui.Draw(world, *ImGui::GetBackgroundDrawList());
        ImGui::Render();
        vertices = ImGui::GetDrawData()->TotalVtxCount;
        const auto drawn = Clock::now();
        ImGui::SetCurrentContext(reference.context);
        benchmark::DoNotOptimize(badges.Frame());
        const double pass = std::chrono::duration<double>(drawn - start).count();
        ours += pass;
        theirs += std::chrono::duration<double>(Clock::now() - drawn).count();
        state.SetIterationTime(pass);
    }
    state.counters["ui_elements"] = double(ui.itemsDrawn());
    state.counters["vertices"] = vertices;
    state.counters["imgui_same_elements_ms"] = theirs * 1e3 / double(state.iterations());
    state.counters["ratio_to_imgui"] = ours / theirs;
}
BENCHMARK(BM_UiPass)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ImGuiSameElements(benchmark::State& state) {
    HeadlessImGui imgui;
    ImGuiBadges badges(imgui.fonts);
    int vertices = 0;
    for (auto _ : state)
        vertices = badges.Frame();
    state.counters["ui_elements"] = 2 * ImGuiBadges::kCount;
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_ImGuiSameElements)->Unit(benchmark::kMillisecond);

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

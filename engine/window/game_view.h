#pragma once

#include "engine/core/result.h"
#include "engine/display/display.h"
#include "engine/render/frame_builder.h"
#include "engine/render/frame_plan.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/ui_draw/console_overlay.h"
#include "engine/ui_draw/driving_controls.h"
#include "engine/ui_draw/loading_screen.h"
#include "engine/ui_draw/message_screen.h"
#include "engine/ui_draw/minimap_hud.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/ui_draw/ui_renderer.h"
#include "engine/window/graphics_quality.h"
#include "engine/window/imgui_layer.h"
#include "engine/window/sprite_textures.h"
#include "engine/window/ui_picture_atlas.h"
#include "engine/window/window.h"

#include <functional>
#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {

class World;

// A world on screen: the window, the 3D renderer, the UI and ImGui layer, the HUD (mini-map and
// on-screen driving controls), the console overlay and the loading screen, wired to the world's
// display and render scene. One frame of drawing is Draw(); events go through PumpEvents(), which
// also hands them to Input (the caller runs Input::BeginFrame before each world frame).
class GameView {
  public:
    struct Config {
        WindowConfig window;
        std::filesystem::path fontFolder;
        std::filesystem::path shaderCacheFolder; // the driver's compiled shaders (empty: none kept)
        bool windowPinned = false; // the player fixed size and mode: the game's requests are not applied
        GraphicsQuality quality = GraphicsQuality::automatic;
        bool keepUiPictures = true;               // off: every UI element is drawn from its shapes each frame
        std::optional<gl::ShadowTaps> shadowTaps; // empty: what suits the driver (gl::ShadowTapsFor)
        bool vsync = true;
        int textSize = 100; // per cent
    };

    // The window and its GL context, opened while the UI fonts bake: the part of a view that needs no
    // world, so that the world can be made meanwhile.
    struct OpenedWindow {
        Result<std::unique_ptr<Window>> window;
        std::future<Result<BakedUiFonts>> fonts;
    };
    static OpenedWindow OpenWindow(const Config& config);

    // Opens everything (the rest, in a window opened before); a failure is one line saying what is
    // missing.
    static Result<std::unique_ptr<GameView>> Open(World& world, const Config& config);
    static Result<std::unique_ptr<GameView>> Open(World& world, const Config& config, OpenedWindow opened);
    ~GameView();

    // Handles waiting events. Returns false once the player has closed the window.
    bool PumpEvents();
    bool minimized() const { return window_->minimized(); }
    // Blocks until an event arrives or `seconds` pass (used while minimised: no work is done).
    void WaitForEvent(double seconds);

    // Draws the world as it is now: cameras, UI, the immediate-mode pass, the console; writes the
    // screenshots asked for; shows the frame.
    void Draw();
    // Draws the loading screen instead of the world (screenshots asked for are of this frame).
    void DrawLoading(float progress);
    void NextLoadingTip() { loading_->NextTip(); }
    // Draws a dialog-style message screen instead of the world (what the game shows when it cannot
    // start).
    void DrawMessage(const std::string& heading, const std::string& message, const std::string& hint);

    // Every SDL event is also offered here (the input system listens).
    std::vector<std::function<void(const SDL_Event&)>> eventListeners;

    const FramePlan& lastPlan() const { return plan_; }
    // Where the last Draw() spent its time, in seconds: building the plan, submitting it to GL, the
    // UI and ImGui, and showing the frame (which waits for a software rasteriser to finish).
    struct Timings {
        double build = 0, submit = 0, ui = 0, present = 0;
    };
    const Timings& lastTimings() const { return timings_; }
    std::uint32_t lastDrawCalls() const { return renderer_.drawCalls(); }
    const gl::GlRenderer& renderer() const { return renderer_; }
    const UiPictureAtlas& uiPictures() const { return pictures_; }
    // The quality drawn: the configured one, with "auto" settled for this machine.
    GraphicsQuality quality() const { return quality_; }
    // Screenshots that could not be written, each with its reason.
    const std::vector<std::string>& screenshotErrors() const { return screenshotErrors_; }
    Window& window() { return *window_; }
    void SetTextSize(int percent) { ui_->textScale = float(percent) / 100.0f; }
    ConsoleOverlay& console() { return *console_; }

  private:
    GameView(World& world) : world_(world) {}
    void handle(const SDL_Event& event);
    void pointer(const SDL_Event& event);
    bool drivingControlsPointer(const SDL_Event& event, glm::vec2 pixel);
    void drawHud(glm::vec2 screen);
    void mapOver(const UiDrawItem& item, ImDrawList& list);
    void focusRing(const UiDrawItem& item, ImDrawList& list);
    void writeScreenshots();
    void drawScreen(const std::function<void(ImDrawList&, glm::vec2)>& draw);
    void beginUiFrame();
    void applyScreenSettings();
    void applyWindowOptions(const WindowOptions& options);
    void toggleFullscreen();

    World& world_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<ImGuiLayer> imgui_;
    gl::GlRenderer renderer_;
    FrameBuilder builder_;
    GraphicsQuality quality_ = GraphicsQuality::high;
    FramePlan plan_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<ConsoleOverlay> console_;
    std::unique_ptr<LoadingScreen> loading_;
    MinimapHud minimap_;
    SpriteTextures sprites_;
    UiPictureAtlas pictures_;
    std::future<void> uiTextures_; // ImGui's and the picture atlas's, made on a second context
    DrivingControlsOverlay controls_;
    bool controlsShown_ = false;
    Timings timings_;
    bool mapPlaced_ = false; // the scene's UI placed the mini-map this frame
    bool pinned_ = false;
    ScreenSettings applied_; // the game's screen request last acted on
    bool quit_ = false;
    std::vector<std::string> screenshotErrors_;
    std::optional<std::size_t> settingsListener_, optionsListener_;
    GraphicsQuality configuredQuality_ = GraphicsQuality::automatic;
    bool vsync_ = false;
};

} // namespace engine

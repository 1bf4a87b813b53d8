#pragma once

#include "engine/core/result.h"
#include "engine/ui_draw/ui_fonts.h"

#include <filesystem>
#include <string>

union SDL_Event;
struct ImFont;

namespace engine {

class Window;

// Dear ImGui on the window: its context, the SDL and OpenGL 3 back ends and the game's fonts.
class ImGuiLayer {
  public:
    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Fails with a clear message when a font file is missing or the back ends cannot start.
    Result<> Init(Window& window, BakedUiFonts baked);
    // Returns whether ImGui wants the event for itself (typing into the console, a hovered ImGui window).
    bool ProcessEvent(const SDL_Event& event);
    bool wantsMouse() const;
    bool wantsKeyboard() const;
    // The GL back end's shaders and font texture, on any context sharing the window's, before the
    // first frame (which makes them otherwise); the fonts' pixels are freed once in the texture.
    void CreateDeviceObjects();

    void BeginFrame();
    void EndFrame(); // renders ImGui's draw data into the current framebuffer

    const UiFonts& fonts() const { return fonts_; }

  private:
    std::unique_ptr<ImFontAtlas> atlas_; // outlives the context, which only borrows it
    bool ready_ = false;
    bool sdlBackend_ = false, glBackend_ = false;
    UiFonts fonts_;
};

} // namespace engine

#pragma once

#include "engine/core/result.h"

#include <filesystem>
#include <functional>
#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig {
    std::string title = "Towline";
    // The class a desktop groups the window by (X11 WM_CLASS, Wayland app id): the launcher's id.
    std::string className;
    std::filesystem::path icon; // a PNG; none when empty
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false; // for tools and benchmarks that draw without showing anything
};

// The game's window with its OpenGL context (3.3 core). One per process.
class Window {
  public:
    // Opens the window and makes its context current; a failure says why in one line (no display, no
    // GL 3.3, ...).
    static Result<std::unique_ptr<Window>> Open(const WindowConfig& config);
    // The class the windows are opened with, which SDL reads from the environment. Open() sets it
    // too; a program with threads sets it before it starts them (the environment is not changed under
    // another thread's reading of it). A class the player set wins.
    static void SetClassName(const std::string& name);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    void* glContext() const { return context_; }
    glm::ivec2 drawableSize() const;
    glm::ivec2 displaySize() const; // the monitor's own size
    bool minimized() const;
    bool fullscreen() const;

    void SetSize(int width, int height);
    void SetFullscreen(bool fullscreen);
    // Keeps the screen from blanking while the game runs (or lets the system decide again).
    void KeepScreenAwake(bool awake);
    // Vertical sync at the game's frame rate where the driver offers it: shows a frame every N
    // refreshes when the display's rate is N times `framesPerSecond`, else at every refresh (the
    // caller's pacing then picks the frames). Returns a line for the log saying what was chosen.
    std::string SetVsync(bool on, int framesPerSecond);
    int swapInterval() const { return swapInterval_; }
    void Present();

    std::string rendererName() const; // the GL driver's description, for the log
    // Starts `work` on a thread of its own with a second GL context that shares this one's objects
    // (programs, textures and buffers; not vertex arrays or framebuffers). The future is ready once
    // the work's GL commands are done, and this thread may use what it made. Where the driver gives
    // no second context, the work runs here on this window's context before this returns.
    std::future<void> RunOnSharedContext(std::function<void()> work);

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int swapInterval_ = 0;
};

} // namespace engine

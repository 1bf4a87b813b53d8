/*
 * Opens an SDL window with an OpenGL 3.3 core context and wraps the calls made on it afterwards.
 * Open keeps a fixed order: the class name goes into the environment, the video subsystem starts,
 * its driver is checked against the named display, then the window, icon and context are made. The
 * Window takes each handle as it appears, so its destructor can undo a half-finished opening.
 * SetVsync and RunOnSharedContext rely on that context being current on the calling thread.
 */
#include "engine/window/window.h"

#include "engine/core/log.h"
#include "engine/render/png_file.h"
#include "engine/window/frame_pacer.h"

#include <SDL.h>
#include <cstdlib>
#include <epoxy/gl.h>

namespace engine {
namespace {

// The icon is optional: a file that cannot be read or a surface that cannot be made costs a
// warning, and opening goes on.
void setIcon(SDL_Window* window, const std::filesystem::path& file) {
    if (file.empty()) return;
    Result<RgbaImage> read = ReadPng(file);
    if (!read) {
        Log::Warning("the window has no icon: " + read.error());
        return;
    }
    RgbaImage& image = *read;
    // The surface borrows the pixels instead of copying them, so `image` has to outlive it. A row
    // is width * 4 bytes, e.g. 256 for an icon 64 pixels wide.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image.pixels.data(), image.width, image.height,
                                                              32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("the window has no icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// The display the environment names is the one to use: when it cannot be opened, SDL goes on to a
// driver without a window (a console's frame buffer, an off-screen surface), which is an error here.
// The player's own SDL_VIDEODRIVER still wins.
bool onTheNamedDisplay() {
    // Only the variable's presence counts here, so even an empty value skips the check.
    if (std::getenv("SDL_VIDEODRIVER")) return true;
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    // SDL gives null while no video driver is running; the empty name then matches neither
    // display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // One match is enough. With both variables set, as in a Wayland session that also serves X11
    // programs, either driver passes.
    if (wayland && *wayland && driver == "wayland") return true;
    if (x11 && *x11 && driver == "x11") return true;
    // With neither variable set no display was named, so whatever driver SDL chose is accepted.
    // With one set, getting here means the driver did not match.
    return !(wayland && *wayland) && !(x11 && *x11);
}

// Words for the error messages only. Wayland is named first when both are set:
// WAYLAND_DISPLAY=wayland-0 gives "the Wayland display wayland-0".
std::string displayName() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* x11 = std::getenv("DISPLAY");
    if (wayland && *wayland) return std::string("the Wayland display ") + wayland;
    if (x11 && *x11) return std::string("the display ") + x11;
    return "a display";
}

} // namespace

// The last argument of setenv, 0, keeps a value that is already there. That lets the player's
// class win, and it also means a second call with another name changes nothing.
void Window::SetClassName(const std::string& name) {
    if (name.empty()) return;
    ::setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
}

Result<std::unique_ptr<Window>> Window::Open(const WindowConfig& config) {
    SetClassName(config.className);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Fail("cannot open " + displayName() + " (" + SDL_GetError() + ")");
    if (!onTheNamedDisplay()) { // once more, for a display that was busy for a moment
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The result needs no test of its own: if this fails there is no current driver, and the
        // check below turns that into the error.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    if (!onTheNamedDisplay()) {
        const char* driver = SDL_GetCurrentVideoDriver();
        // The message is put together before the subsystem is shut down, because the driver's name
        // can only be asked for while it runs.
        Failure failure = Fail("cannot open " + displayName() + " (SDL fell back to its " +
                               (driver ? driver : "other") + " driver, which has no window)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return failure;
    }
    // These have to be set before SDL_CreateWindow, since the window's pixel format is chosen from
    // them, and the context takes its version and profile from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // From here on `w` owns the cleanup: an early return runs ~Window, which releases what exists
    // so far and quits the video subsystem. The constructor is private, so std::make_unique could
    // not call it.
    std::unique_ptr<Window> w(new Window());
    w->window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  config.width, config.height, flags);
    if (!w->window_) return Fail(std::string("cannot open a window: ") + SDL_GetError());
    setIcon(w->window_, config.icon);
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_)
        return Fail(std::string("cannot make an OpenGL 3.3 core context (the driver may be too old): ") +
                    SDL_GetError());
    // epoxy packs the version as major * 10 + minor, so 3.3 is 33 and 21 is printed as "2.1". It
    // asks the current context, which is why this comes after the context is made.
    if (epoxy_gl_version() < 33)
        return Fail("the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
                    std::to_string(epoxy_gl_version() % 10) + "; the game needs 3.3");
    SDL_GL_SetSwapInterval(0); // the frame pacer keeps the rate
    return w;
}

// The reverse of the order in Open: context, window, subsystem. Either handle may be null when
// Open gave up early.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, which can be more than the window's size on a high-DPI display: 1280 x 720 at a scale
// of 2 may give 2560 x 1440.
glm::ivec2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

// Uses the first display when SDL cannot tell which one the window is on, and the drawable size
// when the desktop's mode cannot be read.
glm::ivec2 Window::displaySize() const {
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return drawableSize();
    return {mode.w, mode.h};
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test holds for the mode SetFullscreen
// uses.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

bool Window::minimized() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0; }

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void Window::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::KeepScreenAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Sync is switched off first, so each early return leaves both the driver and swapInterval_ at 0.
std::string Window::SetVsync(bool on, int framesPerSecond) {
    swapInterval_ = 0;
    SDL_GL_SetSwapInterval(0);
    if (!on) return "vertical sync off: frames are paced by the clock";
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(window_);
    const int refresh = SDL_GetCurrentDisplayMode(index < 0 ? 0 : index, &mode) == 0 ? mode.refresh_rate : 0;
    const int interval = SwapIntervalFor(refresh, framesPerSecond);
    // True when the refreshes divide evenly into frames: 120 Hz at 60 frames with interval 2 is
    // 120 == 2 * 60. At 144 Hz no whole interval fits 60, so the line returned mentions the clock
    // as well.
    const bool whole = refresh > 0 && refresh == interval * framesPerSecond;
    if (SDL_GL_SetSwapInterval(interval) != 0) {
        SDL_GL_SetSwapInterval(0);
        return std::string("vertical sync is not offered by the driver (") + SDL_GetError() +
               "): frames are paced by the clock";
    }
    swapInterval_ = interval;
    return "vertical sync: a frame every " + std::to_string(interval) + " refresh(es) of a " +
           (refresh > 0 ? std::to_string(refresh) + " Hz" : std::string("display of unknown rate")) +
           (whole ? "" : " display, paced by the clock between refreshes");
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

// The future comes from std::async, so destroying it waits for the work: a caller that drops it
// blocks right there. The thread uses the raw SDL window, so this Window must live until the
// future is ready.
std::future<void> Window::RunOnSharedContext(std::function<void()> work) {
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
    SDL_GLContext shared = SDL_GL_CreateContext(window_); // current here for now
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    // Creating a context also makes it current. This thread takes its own back at once, because
    // the new one can be current on only one thread and the worker is about to claim it.
    SDL_GL_MakeCurrent(window_, context_);
    if (!shared) {
        Log::Debug(std::string("no second GL context (") + SDL_GetError() + "); its work is done here");
        work();
        std::promise<void> done;
        done.set_value();
        return done.get_future();
    }
    return std::async(std::launch::async, [window = window_, shared, work = std::move(work)] {
        SDL_GL_MakeCurrent(window, shared);
        work();
        // Waits until the driver has carried out the commands; without it the future could be
        // ready before the shared objects are.
        glFinish();
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(shared);
    });
}

// glGetString gives null when it fails, for instance with no current context; "?" then stands in
// its place.
std::string Window::rendererName() const {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

} // namespace engine

/*
 * Runs ImGui on one window, from context creation to drawing its data through OpenGL. Init has to
 * succeed before the other calls are made. Each frame is then bracketed by BeginFrame and
 * EndFrame, with the interface built between them. The calls reach ImGui through its global
 * current context, not through a pointer kept here.
 */
#include "engine/window/imgui_layer.h"

#include "engine/ui_draw/ui_theme.h"
#include "engine/window/window.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

namespace engine {

// Undoes Init in reverse order. Each flag records a step that succeeded, so an Init that failed
// halfway is cleaned up too.
ImGuiLayer::~ImGuiLayer() {
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    if (ready_) ImGui::DestroyContext();
}

Result<> ImGuiLayer::Init(Window& window, BakedUiFonts baked) {
    IMGUI_CHECKVERSION();
    // The atlas owns the fonts that fonts_ points to, so both are kept here together.
    atlas_ = std::move(baked.atlas);
    fonts_ = baked.fonts;
    ImGui::CreateContext(atlas_.get());
    ready_ = true;
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // no imgui.ini beside the game
    io.LogFilename = nullptr;
    io.FontDefault = fonts_.regular[0]; // the immediate-mode pass's buttons; the console uses the mono face
    ApplyUiTheme(ImGui::GetStyle());
    sdlBackend_ = ImGui_ImplSDL2_InitForOpenGL(window.handle(), window.glContext());
    if (!sdlBackend_) return Fail("cannot connect the interface to the window");
    glBackend_ = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!glBackend_) return Fail("cannot start the interface's OpenGL drawing");
    return Ok();
}

void ImGuiLayer::CreateDeviceObjects() {
    ImGui_ImplOpenGL3_CreateDeviceObjects();
    atlas_->ClearTexData(); // the texture holds the fonts now: 20 MB less
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    // ImGui sees every event, even those reported as unclaimed. The capture flags tested below
    // were worked out in the last NewFrame.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

bool ImGuiLayer::wantsMouse() const { return ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::wantsKeyboard() const { return ImGui::GetIO().WantCaptureKeyboard; }

void ImGuiLayer::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    // The SDL back end sets the display size and elapsed time that ImGui::NewFrame reads, so it
    // has to run first.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine

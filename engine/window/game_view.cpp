#include "engine/window/game_view.h"

#include "engine/ads/ad_networks.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/input/gestures.h"
#include "engine/input/input.h"
#include "engine/minimap/minimap.h"
#include "engine/render/camera.h"
#include "engine/render/gl/frame_capture.h"
#include "engine/render/gl/program_binary_cache.h"
#include "engine/render/png_file.h"
#include "engine/render/render_scene.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_navigation.h"
#include "engine/ui/ui_system.h"

#include <SDL.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <epoxy/gl.h>
#include <future>
#include <imgui.h>

namespace engine {

GameView::OpenedWindow GameView::OpenWindow(const Config& config) {
    // The fonts bake while the window and its GL context open (no ImGui context is current yet).
    auto fonts = std::async(std::launch::async, BakeUiFonts, config.fontFolder);
    return OpenedWindow{Window::Open(config.window), std::move(fonts)};
}

Result<std::unique_ptr<GameView>> GameView::Open(World& world, const Config& config) {
    return Open(world, config, OpenWindow(config));
}

Result<std::unique_ptr<GameView>> GameView::Open(World& world, const Config& config, OpenedWindow opened) {
    if (!opened.window) return opened.window.failure();
    std::unique_ptr<GameView> view(new GameView(world));
    view->pinned_ = config.windowPinned;
    view->window_ = std::move(*opened.window);
    const std::string renderer = view->window_->rendererName();
    view->quality_ = ResolveGraphicsQuality(config.quality, renderer, UsableCpuCount());
    view->builder_.drawShadows = view->quality_ == GraphicsQuality::high;
    Log::Info("drawing with " + renderer + "; graphics quality " + NameOf(view->quality_) +
              (config.quality == GraphicsQuality::automatic ? " (auto)" : ""));
    gl::ProgramBinaryCache::Use(config.shaderCacheFolder);
    if (Result<> drawing = view->renderer_.Init(config.shadowTaps.value_or(gl::ShadowTapsFor(renderer)));
        !drawing)
        return drawing.failure();
    Result<BakedUiFonts> baked = opened.fonts.get();
    if (!baked) return baked.failure();
    view->imgui_ = std::make_unique<ImGuiLayer>();
    if (Result<> ui = view->imgui_->Init(*view->window_, std::move(*baked)); !ui) return ui.failure();
    // What a software driver takes long to lay out (the fonts' 16 MB, the atlas's 8 MB) is made on a
    // second context while the start goes on; the first frame's UI waits for it.
    view->uiTextures_ =
        view->window_->RunOnSharedContext([imgui = view->imgui_.get(), atlas = &view->pictures_] {
            imgui->CreateDeviceObjects();
            atlas->MakeTexture();
        });
    view->ui_ = std::make_unique<UiRenderer>(view->imgui_->fonts());
    view->ui_->afterItem = [raw = view.get()](const UiDrawItem& item, ImDrawList& list) {
        raw->mapOver(item, list);
        raw->focusRing(item, list);
    };
    view->ui_->spriteTexture = [raw = view.get()](const SpritePtr& sprite) {
        return raw->sprites_.Get(sprite);
    };
    if (config.keepUiPictures) view->ui_->pictures = &view->pictures_;
    view->SetTextSize(config.textSize);
    view->vsync_ = config.vsync;
    Log::Info(view->window_->SetVsync(config.vsync, world.time().targetFrameRate));
    view->console_ = std::make_unique<ConsoleOverlay>(world, view->imgui_->fonts());
    view->loading_ = std::make_unique<LoadingScreen>(view->imgui_->fonts());

    // Menus and dialogs work with the keyboard and pads; an ad over them answers the keys itself.
    NavigationOf(world).overlays.push_back([w = &world] {
        const AdNetworks* ads = w->system<AdNetworks>();
        return ads && (ads->showing() || ads->openedBannerPage());
    });
    Display& display = DisplayOf(world);
    display.SetCurrentResolution(view->window_->displaySize());
    display.SetScreenSize(view->window_->drawableSize());
    view->applied_ = display.settings();
    GameView* self = view.get();
    view->settingsListener_ = display.onSettingsChanged.size();
    display.onSettingsChanged.push_back([self](const ScreenSettings&) { self->applyScreenSettings(); });
    display.InitWindowOptions({config.window.fullscreen,
                               {config.window.width, config.window.height},
                               NameOf(config.quality),
                               config.vsync,
                               config.textSize});
    view->configuredQuality_ = config.quality;
    view->optionsListener_ = display.onWindowOptionsChanged.size();
    display.onWindowOptionsChanged.push_back([self](const WindowOptions& o) { self->applyWindowOptions(o); });
    RenderSceneOf(world).hasSurface = true;
    view->minimap_.cameraTexture = [self](std::uint64_t id) {
        return reinterpret_cast<ImTextureID>(std::uintptr_t(self->renderer_.textures().colorOf(id)));
    };
    // Touch gestures turn screen points into the world through the main camera.
    World* w = &world;
    Gestures::SetMainCamera(
        [w](glm::vec2 p, float depth) {
            Camera* c = Camera::main(*w);
            return c ? c->ScreenToWorldPoint({p, depth}) : glm::vec3(p, depth);
        },
        [w](glm::vec2 p, glm::vec3& origin, glm::vec3& direction) {
            if (Camera* c = Camera::main(*w)) {
                const Ray ray = c->ScreenPointToRay(p);
                origin = ray.origin;
                direction = ray.direction;
            }
        });
    Input::SetScreenSize(view->window_->drawableSize().x, view->window_->drawableSize().y);
    return view;
}

GameView::~GameView() {
    if (uiTextures_.valid()) uiTextures_.get();
    gl::ProgramBinaryCache::Finish();
    Gestures::SetMainCamera({}, {});
    Display& display = DisplayOf(world_);
    if (settingsListener_ && *settingsListener_ < display.onSettingsChanged.size())
        display.onSettingsChanged[*settingsListener_] = [](const ScreenSettings&) {
        }; // others keep their slots
    if (optionsListener_ && *optionsListener_ < display.onWindowOptionsChanged.size())
        display.onWindowOptionsChanged[*optionsListener_] = [](const WindowOptions&) {};
    if (window_) RenderSceneOf(world_).hasSurface = false;
    console_.reset();
    ui_.reset();
    imgui_.reset(); // its GL objects go while the context still exists
}

void GameView::applyWindowOptions(const WindowOptions& options) {
    // The player asked for these on the settings page or with F11: they apply even over the command line.
    window_->SetFullscreen(options.fullscreen);
    if (!options.fullscreen) window_->SetSize(options.size.x, options.size.y);
    SetTextSize(options.textSize);
    if (options.vsync != vsync_) {
        vsync_ = options.vsync;
        Log::Info(window_->SetVsync(vsync_, world_.time().targetFrameRate));
    }
    const GraphicsQuality wanted = ParseGraphicsQuality(options.quality).value_or(GraphicsQuality::automatic);
    if (wanted == configuredQuality_) return;
    configuredQuality_ = wanted;
    quality_ = ResolveGraphicsQuality(wanted, window_->rendererName(), UsableCpuCount());
    builder_.drawShadows = quality_ == GraphicsQuality::high;
    Log::Info(std::string("graphics quality ") + NameOf(quality_) +
              (wanted == GraphicsQuality::automatic ? " (auto)" : ""));
}

void GameView::toggleFullscreen() {
    Display& display = DisplayOf(world_);
    WindowOptions options = display.windowOptions();
    options.fullscreen = !window_->fullscreen();
    display.SetWindowOptions(options);
}

void GameView::applyScreenSettings() {
    const ScreenSettings& s = DisplayOf(world_).settings();
    window_->KeepScreenAwake(s.sleepTimeout == SleepTimeout::NeverSleep);
    // Only a new size or mode moves the window (a sleep setting alone must not resize it).
    const bool changed = s.resolution != applied_.resolution || s.fullScreen != applied_.fullScreen;
    applied_ = s;
    if (!changed) return;
    if (pinned_) {
        Log::Info("the window size was set when the game started; the game's request for " +
                  std::to_string(s.resolution.x) + " x " + std::to_string(s.resolution.y) +
                  " is not applied");
        return;
    }
    window_->SetFullscreen(s.fullScreen);
    if (!s.fullScreen) window_->SetSize(s.resolution.x, s.resolution.y);
}

bool GameView::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
    return !quit_;
}

void GameView::WaitForEvent(double seconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(seconds * 1000.0))) handle(event);
}

void GameView::handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE && !event.key.repeat) {
        console_->Toggle();
        return;
    }
    const bool altEnter =
        event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT);
    if ((event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11) || altEnter) {
        if (!event.key.repeat) toggleFullscreen();
        return;
    }
    // The key that opens the console also types a character: keep it out of the command line.
    if (event.type == SDL_TEXTINPUT && std::strcmp(event.text.text, "`") == 0) return;
    const bool imguiTookIt = imgui_->ProcessEvent(event);
    const bool keyboard = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    if (console_->visible() && keyboard) return; // typing into the console does not drive the car
    if (imguiTookIt) return;                     // a click on an ImGui window (debug buttons)
    pointer(event);
    Input::HandleEvent(event);
    for (auto& listen : eventListeners)
        listen(event);
}

namespace {
// SDL's copy of a touch as a mouse event: the fingers' own events carry it.
bool isMouseFromTouch(const SDL_Event& event) {
    return (event.type == SDL_MOUSEMOTION && event.motion.which == SDL_TOUCH_MOUSEID) ||
           ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
            event.button.which == SDL_TOUCH_MOUSEID);
}
} // namespace

void GameView::pointer(const SDL_Event& event) {
    // SDL reports the mouse in window units; the UI lays out in drawable pixels (they differ on
    // high-density screens). Fingers come as fractions of the window.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_->handle(), &ww, &wh);
    const glm::vec2 drawable(window_->drawableSize());
    const glm::vec2 ratio = drawable / glm::vec2(std::max(ww, 1), std::max(wh, 1));
    glm::vec2 pixel{0.0f};
    switch (event.type) {
    case SDL_MOUSEMOTION:
        pixel = glm::vec2(event.motion.x, event.motion.y) * ratio;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        pixel = glm::vec2(event.button.x, event.button.y) * ratio;
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        pixel = glm::vec2(event.tfinger.x, event.tfinger.y) * drawable;
        break;
    default:
        return;
    }
    if (drivingControlsPointer(event, pixel)) return;
    // Each finger is a pointer of its own (two thumbs on two joysticks); SDL's mouse events made from
    // touches would be a second copy of the first finger.
    if (isMouseFromTouch(event)) return;
    UiSystem& ui = UiOf(world_);
    const PointerId finger = PointerId(event.tfinger.fingerId);
    switch (event.type) {
    case SDL_MOUSEMOTION:
        ui.PointerMoved(pixel);
        break;
    case SDL_MOUSEBUTTONDOWN:
        NavigationOf(world_).Focus(nullptr); // the pointer took over from the keys
        if (event.button.button == SDL_BUTTON_LEFT) ui.PointerDown(pixel);
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) ui.PointerUp(pixel);
        break;
    case SDL_FINGERDOWN:
        ui.PointerDown(pixel, finger);
        break;
    case SDL_FINGERMOTION:
        ui.PointerMoved(pixel, finger);
        break;
    case SDL_FINGERUP:
        ui.PointerUp(pixel, finger);
        break;
    default:
        break;
    }
}

bool GameView::drivingControlsPointer(const SDL_Event& event, glm::vec2 pixel) {
    if (!controlsShown_) return false;
    // The mouse is one pointer; each finger is another. SDL's mouse events made from touches are
    // left to the fingers' own events.
    if (isMouseFromTouch(event)) return false;
    const bool isFinger =
        event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION || event.type == SDL_FINGERUP;
    const long id = isFinger ? long(event.tfinger.fingerId) : -1;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT) return false;
        [[fallthrough]];
    case SDL_FINGERDOWN:
        // The game's own UI (a dialog over the controls) comes first.
        return !UiOf(world_).IsOverUi(pixel) && controls_.PointerDown(id, pixel);
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION:
        controls_.PointerMoved(id, pixel);
        return false;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
        controls_.PointerUp(id);
        return false;
    default:
        return false;
    }
}

void GameView::mapOver(const UiDrawItem& item, ImDrawList& list) {
    if (item.kind != UiDrawItem::Kind::image || !item.object) return;
    const MiniMap* view = item.object->GetComponent<MiniMap>();
    if (!view || !view->isLive()) return;
    mapPlaced_ = minimap_.DrawIn(world_, list, item.bounds.min, item.bounds.max) || mapPlaced_;
}

// The keyboard and pad focus: a bright rounded ring around the focused button's own image.
void GameView::focusRing(const UiDrawItem& item, ImDrawList& list) {
    const FocusNavigation* navigation = world_.system<FocusNavigation>();
    const Button* focus = navigation ? navigation->focusShown() : nullptr;
    if (!focus || item.kind != UiDrawItem::Kind::image || item.object != &focus->sceneObject()) return;
    const float grow = 4.0f * item.pixelScale;
    const ImVec2 min{item.bounds.min.x - grow, item.bounds.min.y - grow};
    const ImVec2 max{item.bounds.max.x + grow, item.bounds.max.y + grow};
    list.AddRect(min, max, IM_COL32(255, 255, 255, int(255 * item.alpha)), 10.0f * item.pixelScale, 0,
                 4.0f * item.pixelScale);
}

void GameView::drawHud(glm::vec2 screen) {
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    // A scene that placed its map in its UI (last frame) gets it there; otherwise the corner.
    if (!mapPlaced_) minimap_.Draw(world_, list, screen);
    mapPlaced_ = false;
    const auto& live = DrivingControlsOf(world_).live;
    if (!live.empty() && Input::touchInUse()) {
        controls_.Layout(Input::mobileInputMode(), screen);
        controls_.Draw(list, live.front()->opacity);
        controls_.Apply();
        controlsShown_ = true;
    } else if (controlsShown_) {
        controls_.ReleaseAll();
        controls_.Apply(); // let go of whatever was held when the controls went away
        controlsShown_ = false;
    }
}

void GameView::Draw() {
    using Clock = std::chrono::steady_clock;
    auto lap = [last = Clock::now()]() mutable {
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        return seconds;
    };
    const glm::ivec2 size = window_->drawableSize();
    DisplayOf(world_).SetScreenSize(size);
    ui_->Collect(world_); // the UI first, to know whether it hides the scene behind it
    builder_.Build(world_, size, plan_);
    timings_.build = lap();
    renderer_.Draw(plan_, size, ui_->hidesScreen(glm::vec2(size)));
    timings_.submit = lap();

    glViewport(0, 0, size.x, size.y);
    // The player's text size also reaches what ImGui draws itself: the ads' pages and the console.
    ImGui::GetIO().FontGlobalScale = ui_->textScale;
    beginUiFrame();
    drawHud(glm::vec2(size));
    ui_->DrawCollected(*ImGui::GetBackgroundDrawList());
    world_.RunGuiPass();
    console_->Draw();
    pictures_.Render();
    imgui_->EndFrame();
    sprites_.EndFrame();
    timings_.ui = lap();
    writeScreenshots();
    window_->Present();
    timings_.present = lap();
}

void GameView::DrawLoading(float progress) {
    drawScreen([&](ImDrawList& list, glm::vec2 size) { loading_->Draw(list, size, progress); });
}

void GameView::DrawMessage(const std::string& heading, const std::string& message, const std::string& hint) {
    const MessageScreen screen(imgui_->fonts());
    drawScreen([&](ImDrawList& list, glm::vec2 size) { screen.Draw(list, size, heading, message, hint); });
}

void GameView::drawScreen(const std::function<void(ImDrawList&, glm::vec2)>& draw) {
    const glm::ivec2 size = window_->drawableSize();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    beginUiFrame();
    draw(*ImGui::GetBackgroundDrawList(), glm::vec2(size));
    imgui_->EndFrame();
    writeScreenshots();
    window_->Present();
}

void GameView::beginUiFrame() {
    if (uiTextures_.valid()) uiTextures_.get();
    imgui_->BeginFrame();
}

void GameView::writeScreenshots() {
    RenderScene& scene = RenderSceneOf(world_);
    if (!scene.hasScreenshotRequests()) return;
    const RgbaImage image = gl::CaptureBackBuffer(window_->drawableSize());
    for (const auto& file : scene.TakeScreenshotRequests()) {
        if (const Result<> written = WritePng(file, image); !written) {
            Log::Error("screenshot: " + written.error());
            screenshotErrors_.push_back(written.error());
        } else {
            Log::Info("screenshot written to " + file.string());
        }
    }
}

} // namespace engine

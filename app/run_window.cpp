#include "app/run_window.h"

#include "app/script_file.h"
#include "app/session.h"
#include "app/version.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sdl_audio_output.h"
#include "engine/console/console.h"
#include "engine/core/content_folder.h"
#include "engine/core/log.h"
#include "engine/display/display.h"
#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/gl/program_binary_cache.h"
#include "engine/render/render_scene.h"
#include "engine/ui_draw/ui_fonts.h"
#include "engine/window/frame_pacer.h"
#include "engine/window/frame_stats.h"
#include "engine/window/game_view.h"
#include "engine/window/window_settings.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <iostream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A file with problems is left alone until the player changes something.
using SavedWindow = engine::Warned<engine::WindowSettings>;

// Read before the log file is open: the caller logs the warning.
SavedWindow loadWindowSettings(const Options& options) {
    return engine::LoadWindowSettings(options.folders.settings / engine::kWindowSettingsFile);
}

engine::GameView::Config viewConfig(const Options& options, const engine::WindowSettings& saved) {
    engine::GameView::Config config;
    config.window.width = options.width.value_or(saved.width);
    config.window.height = options.height.value_or(saved.height);
    config.window.fullscreen = options.fullscreen.value_or(saved.fullscreen);
    config.window.className = kDesktopId;
    config.window.icon = engine::ContentFolder() / "icons" / "towline-256.png";
    config.windowPinned = options.width || options.height || options.fullscreen;
    config.quality = options.quality.value_or(saved.quality);
    config.vsync = saved.vsync;
    config.textSize = saved.textSize;
    config.fontFolder = engine::DefaultFontFolder();
    config.shaderCacheFolder = options.folders.data / "shader-cache";
    return config;
}

// What the player sets about the window (the settings page, F11, dragging its edge) is kept in
// window.json; what one run's command line sets is not.
void keepWindowSettings(const Options& options, const SavedWindow& saved, engine::World& world,
                        engine::GameView& view) {
    auto kept = std::make_shared<engine::WindowSettings>(saved.value);
    auto save = [file = options.folders.settings / engine::kWindowSettingsFile, kept] {
        if (const engine::Result<> saved = engine::SaveWindowSettings(file, *kept); !saved)
            engine::Log::Warning(saved.error());
    };
    engine::Display& display = engine::DisplayOf(world);
    display.onWindowOptionsChanged.push_back([kept, save](const engine::WindowOptions& o) {
        kept->fullscreen = o.fullscreen;
        kept->width = o.size.x;
        kept->height = o.size.y;
        kept->quality = engine::ParseGraphicsQuality(o.quality).value_or(engine::GraphicsQuality::automatic);
        kept->vsync = o.vsync;
        kept->textSize = o.textSize;
        save();
    });
    if (options.width || options.height || options.fullscreen || !saved.warning.empty()) return;
    view.eventListeners.push_back([&view, &display, kept, save](const SDL_Event& e) {
        if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_SIZE_CHANGED) return;
        if (view.window().fullscreen()) return;
        engine::WindowOptions o = display.windowOptions();
        o.size = {e.window.data1, e.window.data2};
        display.InitWindowOptions(o);
        kept->width = o.size.x;
        kept->height = o.size.y;
        save();
    });
}

// The player's key and gamepad bindings (written with the defaults on the first run); a bad file is
// reported in one line (the log's) and the defaults used.
void loadControls(const Options& options) {
    (void)engine::Input::LoadBindings(options.folders.settings / "controls.json"); // logged there
}

// The sound card, looked for on a thread of its own while the window opens: SDL's search takes a
// tenth of a second where there is no card (giving up, it waits for its device watcher to stop); the
// game's sounds are made there too. SDL's event part is started here first, so the two starts do not
// race on it. No frame waits for the answer: it is taken at the first frame after it came, and until
// then the game plays on the silent output.
class SoundSearch {
  public:
    SoundSearch() {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        search_ = std::async(std::launch::async, []() -> Found {
            auto output = std::make_unique<engine::SdlAudioOutput>();
            const engine::Result<> opened = output->Open();
            engine::ClipLibrary::Names();
            if (!opened) return opened.failure();
            return output;
        });
    }

    // Without a sound card the game says so once and plays on silently. The game goes quiet while its
    // window is minimised or in the background.
    void AttachOnceFound(engine::World& world, engine::GameView& view) {
        if (!search_.valid() || search_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        Found found = search_.get();
        if (!found) {
            engine::Log::Warning(found.error() + "; the game plays on without sound");
            return;
        }
        engine::AudioSystem& audio = engine::AudioOf(world);
        audio.SetOutput(std::move(*found));
        view.eventListeners.push_back([&audio](const SDL_Event& e) {
            if (e.type != SDL_WINDOWEVENT) return;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                audio.mixer().SetQuiet(true);
                engine::Log::Info("the window is in the background: the game is quiet");
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                audio.mixer().SetQuiet(false);
                engine::Log::Info("the window is in front: the game is heard");
                break;
            default:
                break;
            }
        });
    }

  private:
    using Found = engine::Result<std::unique_ptr<engine::SdlAudioOutput>>;
    std::future<Found> search_;
};

// The first run speaks the player's language where the game has it (English otherwise); from then on
// the language kept in the preference store, the player's own choice once made, wins.
void pickFirstRunLanguage(engine::World& world) {
    const engine::PreferenceStore* prefs = world.prefs();
    if (!prefs || prefs->HasKey(engine::Localization::kPreferenceKey)) return;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return;
    engine::Localization& localization = engine::LocalizationOf(world);
    for (const SDL_Locale* l = locales; l->language; ++l) {
        const std::string name = std::string(l->language) + (l->country ? std::string("-") + l->country : "");
        if (const std::string language = localization.Resolve(name); !language.empty()) {
            localization.SetCurrentLanguage(language);
            engine::Log::Info("first run: " + language + ", from the system's preferred locale " + name);
            break;
        }
    }
    SDL_free(locales);
}

// The loader path's screen, drawn around the synchronous scene build.
void showLoadingScreens(engine::World& world, engine::GameView& view, bool interactive) {
    auto shown = std::make_shared<bool>(false);
    world.loadingScreen = [&view, interactive, shown](engine::World&, const std::string&) {
        *shown = true;
        view.NextLoadingTip();
        // Long enough to read, where a player is watching; scripted runs draw it once.
        const int frames = interactive ? 10 : 1;
        for (int i = 0; i < frames; ++i) {
            view.PumpEvents();
            view.DrawLoading(0.7f * float(i + 1) / float(frames));
            if (interactive) std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
    };
    world.onSceneLoaded.push_back([&view, shown](engine::World&) {
        if (*shown) view.DrawLoading(1.0f);
        *shown = false;
    });
}

struct DrawParts {
    engine::FrameStats build, submit, ui, present;
    void Add(const engine::GameView::Timings& t) {
        build.Add(t.build);
        submit.Add(t.submit);
        ui.Add(t.ui);
        present.Add(t.present);
    }
};

void printFrameStats(const engine::FrameStats& intervals, const engine::FrameStats& work,
                     const engine::GameView& view, long loadingFrames, const DrawParts* parts = nullptr) {
    std::cout << "frame stats: " << intervals.Summary();
    if (loadingFrames > 0) std::cout << "; " << loadingFrames << " frame(s) of scene loading not counted";
    std::cout << "\nframe work: " << work.Summary() << ", " << view.lastDrawCalls()
              << " draw calls in the last frame, graphics quality " << engine::NameOf(view.quality()) << "\n";
    if (parts) {
        auto ms = [](const engine::FrameStats& s) {
            char text[32];
            std::snprintf(text, sizeof text, "%.1f", s.percentile(50) * 1000.0);
            return std::string(text);
        };
        std::cout << "frame work p50 by part: build " << ms(parts->build) << " ms, submit "
                  << ms(parts->submit) << " ms, ui " << ms(parts->ui) << " ms, present " << ms(parts->present)
                  << " ms\n";
    }
    std::cout.flush(); // the figures are out before the program's teardown
}

// The preferences' backup waits until a frame is on screen (only the first call copies).
void refreshBackupOnceShown(engine::World& world) {
    if (engine::PreferenceStore* prefs = world.prefs()) prefs->RefreshBackup();
}

// A script's frames are played as the player would see them: the player's input counts, every frame
// is drawn, at the game's pace.
int runScript(const Options& options, engine::World& world, engine::GameView& view, SoundSearch& sound) {
    engine::Console console(world, std::cout);
    engine::FrameStats work;
    engine::FramePacer pacer;
    const auto epoch = Clock::now();
    auto start = epoch;
    console.beforeFrame = [&](engine::World& w) {
        start = Clock::now();
        if (!view.PumpEvents()) return console.Stop(); // closed, or asked to end (SIGTERM, SIGINT)
        sound.AttachOnceFound(w, view);
        engine::Input::BeginFrame(w.time().frameDuration());
    };
    console.afterFrame = [&](engine::World& w) {
        view.Draw();
        refreshBackupOnceShown(w);
        work.Add(secondsSince(start));
        const double wait = pacer.WaitBeforeNextFrame(secondsSince(epoch), w.time().targetFrameRate);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    };
    const int status = RunScriptFile(console, *options.script);
    if (console.stopped())
        std::cerr << "towline: asked to quit at line " << console.lineNumber()
                  << "; the rest of the script is not run\n";
    // A screenshot asked for on the last line still gets its frame.
    if (engine::RenderSceneOf(world).hasScreenshotRequests()) view.Draw();
    if (options.frameStats) printFrameStats(work, work, view, 0);
    return status;
}

// Frame times of a windowed run. Loading a scene is loading-screen time, not game time: the frame
// that builds a scene and the next one, which starts its components and first draws it (uploading its
// meshes), are left out.
class FrameTimes {
  public:
    explicit FrameTimes(engine::World& world) : world_(world), hook_(world.onSceneLoaded.size()) {
        world.onSceneLoaded.push_back([this](engine::World&) { ++loads_; });
    }
    ~FrameTimes() {
        world_.onSceneLoaded[hook_] = [](engine::World&) {};
    }

    void Interval(double seconds) {
        if (settling_ == 0) intervals_.Add(seconds);
    }
    void FrameStarting() { loadsBefore_ = loads_; }
    void FrameDone(double workSeconds, const engine::GameView::Timings& parts) {
        if (settling_ > 0) --settling_;
        if (loads_ != loadsBefore_) settling_ = 2;
        if (settling_ > 0) {
            ++loadingFrames_;
            return;
        }
        work_.Add(workSeconds);
        parts_.Add(parts);
    }
    void Print(const engine::GameView& view) const {
        printFrameStats(intervals_, work_, view, loadingFrames_, &parts_);
    }

  private:
    engine::World& world_;
    std::size_t hook_;
    engine::FrameStats intervals_, work_;
    DrawParts parts_;
    long loads_ = 0, loadsBefore_ = 0, loadingFrames_ = 0;
    int settling_ = 0; // frames still to leave out after a load
};

int runFrames(const Options& options, engine::World& world, engine::GameView& view, SoundSearch& sound) {
    world.LoadSceneImmediately(options.scene);
    if (world.activeSceneName() != options.scene) {
        std::cerr << "towline: there is no scene named \"" << options.scene << "\"\n";
        return 2;
    }
    const long limit = options.frames > 0 ? options.frames : (options.screenshot ? 2 : 0);
    engine::FramePacer pacer;
    FrameTimes times(world);
    auto last = Clock::now();
    const auto epoch = last;
    for (long frame = 1; limit == 0 || frame <= limit;) {
        if (!view.PumpEvents()) break;
        sound.AttachOnceFound(world, view);
        if (view.minimized()) {
            view.WaitForEvent(0.25); // nothing is drawn or updated while minimised
            pacer.Reset();
            last = Clock::now();
            continue;
        }
        const auto start = Clock::now();
        const float measured = float(std::chrono::duration<double>(start - last).count());
        last = start;
        if (frame > 1) times.Interval(measured);
        // A run of a fixed number of frames steps the clock exactly, like a headless run, so what it
        // shows does not depend on how fast the machine is.
        const float delta = limit > 0 ? world.time().frameDuration() : std::clamp(measured, 0.0f, 0.1f);
        if (options.screenshot && frame == limit)
            engine::RenderSceneOf(world).RequestScreenshot(*options.screenshot);
        times.FrameStarting();
        engine::Input::BeginFrame(delta);
        world.Frame(delta);
        view.Draw();
        if (frame == 1 && options.frameStats)
            std::cout << "first frame shown" << std::endl; // start-up timing
        times.FrameDone(secondsSince(start), view.lastTimings());
        ++frame;
        if (limit > 0 && frame > limit) break; // the last frame is shown: nothing to wait for
        refreshBackupOnceShown(world);         // (a run that ends here would only cut the copy short)
        const double wait = pacer.WaitBeforeNextFrame(secondsSince(epoch), world.time().targetFrameRate);
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    if (options.frameStats) times.Print(view);
    for (const auto& e : view.screenshotErrors())
        std::cerr << "towline: " << e << "\n";
    return view.screenshotErrors().empty() ? 0 : 1;
}

// What the player keeps is closed in order: the shaders still being cached, the world's last writes,
// the stores, the log and the sound device. The window, its GL context, the driver's threads and the
// preference store's file (every write of it already on the disk) are left to the system, which frees
// them at once: freeing them one by one takes a software driver up to a tenth of a second.
[[noreturn]] void exitLeavingTheWindowToTheSystem(Session& session, int status) {
    engine::gl::ProgramBinaryCache::Finish();
    session.CloseBeforeExit();
    ReportLogOfFailedRun(status);
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(status);
}

// A start that fails (broken content or configuration, a data folder that cannot be made) says why on
// a dialog-style screen too, for a player who started the game from the desktop: until a key, a
// click or closing the window; a scripted run or one of a fixed number of frames draws it once.
void showCannotStart(const Options& options, const std::string& message,
                     engine::GameView::OpenedWindow window) {
    engine::World world;
    auto opened = engine::GameView::Open(world, viewConfig(options, {}), std::move(window));
    if (!opened) return;
    engine::GameView* view = opened->get();
    bool dismissed = false;
    view->eventListeners.push_back([&dismissed](const SDL_Event& e) {
        dismissed |=
            e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
    });
    if (options.screenshot) engine::RenderSceneOf(world).RequestScreenshot(*options.screenshot);
    const bool interactive = !options.script && options.frames == 0 && !options.screenshot;
    const std::string hint = interactive ? "Press any key to close." : "";
    while (true) {
        view->DrawMessage("Towline cannot start", message, hint);
        if (!interactive || !view->PumpEvents() || dismissed) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

int RunWindow(const Options& options) {
    engine::Window::SetClassName(kDesktopId); // before the threads below start
    SoundSearch sound;
    // The session (folders, log, configuration, stores, content) opens on a thread while the window
    // and its GL context open here.
    Session session;
    auto sessionOpened = std::async(std::launch::async, [&] { return session.Open(options); });
    const SavedWindow saved = loadWindowSettings(options);
    const engine::GameView::Config config = viewConfig(options, saved.value);
    auto window = engine::GameView::OpenWindow(config);
    if (const engine::Result<> opened = sessionOpened.get(); !opened) {
        std::cerr << "towline: " << opened.error() << "\n";
        showCannotStart(options, opened.error(), std::move(window));
        return 2;
    }
    if (!saved.warning.empty()) engine::Log::Warning(saved.warning); // on the terminal too
    engine::World& world = session.world();
    auto opened = engine::GameView::Open(world, config, std::move(window));
    session.StartLog(opened ? (*opened)->window().rendererName() : "none (" + opened.error() + ")");
    if (!opened) {
        std::cerr << "towline: " << opened.error() << "\n";
        return 1;
    }
    std::unique_ptr<engine::GameView> view = std::move(*opened);
    showLoadingScreens(world, *view, !options.script && options.frames == 0);
    loadControls(options);
    keepWindowSettings(options, saved, world, *view);
    pickFirstRunLanguage(world);
    for (const std::string& problem :
         engine::Input::StartGamepads(options.folders.data / "gamecontrollerdb.txt")) {
        std::cerr << "towline: " << problem << "\n";
        engine::Log::Warning(problem);
    }
    // A player's press of a store or promotion link opens the desktop's browser; scripted runs (tests,
    // support) only record the link.
    if (!options.script) engine::PlatformOf(world).SetLinkHandling(engine::LinkHandling::desktop);
    const int status =
        options.script ? runScript(options, world, *view, sound) : runFrames(options, world, *view, sound);
    world.loadingScreen = nullptr;
    exitLeavingTheWindowToTheSystem(session, status);
}

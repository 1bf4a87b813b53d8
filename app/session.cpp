/*
 * Sets up one run of the game and takes it down again. Open prepares the folders and the log
 * first, then reads settings and configuration, and last opens the stores and builds the world
 * that uses them; the first failure that matters ends it and goes back to the caller. Both public
 * closing calls end in close, which acts once and goes world first, then the stores, then the log.
 * The log header needs the GL driver's name, so Open writes it only for a headless run.
 */
#include "app/session.h"

#include "app/content_check.h"
#include "app/version.h"
#include "engine/analytics/analytics.h"
#include "engine/analytics/event_store.h"
#include "engine/core/content_folder.h"
#include "engine/core/developer_tools.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/settings/settings.h"
#include "game/ads/AdsIDS.h"
#include "game/promo/PromoConfig.h"
#include "game/services/ServicesConfig.h"
#include "game/state/GameConfig.h"

#include <ctime>
#include <iostream>
#include <system_error>
#include <utility>

namespace {

engine::Result<> createFolder(const std::filesystem::path& folder, const char* what) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An existing folder makes create_directories return false without an error, so only `ec`
    // tells success from failure.
    if (!ec) return engine::Ok();
    return engine::Fail(std::string("cannot create the ") + what + " folder " + folder.string() + ": " +
                        ec.message());
}

// The configuration file's sections, each into its reader; the first bad one fails.
engine::Result<ServicesConfig> readConfiguration(const std::filesystem::path& file) {
    for (auto load : {GameConfig::Load, AdsIDS::Load, PromoConfig::Load})
        if (engine::Result<> loaded = load(file); !loaded) return loaded.failure();
    // Returned rather than kept like the other three, because Open installs it in a world that is
    // not built yet.
    return ServicesConfig::Load(file);
}

std::string localTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // The result is 25 characters with a numeric zone such as +0200, well within the buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S %z", &local);
    return text;
}

// Events are kept in the data folder; without a usable store they stay in memory for this run.
void openAnalytics(const std::filesystem::path& dataDir) {
    auto opened = engine::AnalyticsEventStore::Open(dataDir / "analytics.db",
                                                    engine::AnalyticsEventStore::kDefaultCapacity);
    if (!opened) {
        engine::Log::Warning("analytics: events are not kept: " + opened.error());
        engine::Analytics::UseStore(nullptr);
        return;
    }
    if (!opened->warning.empty()) engine::Log::Warning("analytics: " + opened->warning);
    engine::Analytics::UseStore(std::move(opened->value));
}

} // namespace

// world() dereferences world_, which stays null when Open fails before creating it, so use it only
// after success.
engine::Result<> Session::Open(const Options& options) {
    options_ = options;
    // Taken now because StartLog may write it much later.
    started_ = localTime();
    const Folders& folders = options.folders;
    for (const auto& [folder, what] :
         {std::pair{folders.data, "data"}, {folders.settings, "settings"}, {folders.state, "log"}})
        if (engine::Result<> made = createFolder(folder, what); !made) return made;
    // This runs before the log file is open, so it returns its messages as lines, which are
    // written further down.
    const auto moved = MoveFromOneFolderLayout(folders);
    engine::Log::OpenFile(folders.state / kLogFileName, {.lowest = options.logLevel});
    engine::ShowDeveloperTools(options.developer);
    for (const engine::LogLine& line : moved)
        engine::Log::Write(line.level, line.text);
    if (options.headless) StartLog("none (headless run)");
    engine::Settings::Load(folders.settings / engine::Settings::kFile); // problems are logged
    const engine::Result<ServicesConfig> services = readConfiguration(options.configFile);
    if (!services) return services.failure();
    openAnalytics(folders.data);
    // Set before the store opens, so that what it reports while opening reaches the log too.
    // Levels other than error become warnings.
    engine::PreferenceStore::SetLogSink([](engine::PreferenceStore::LogLevel level, const std::string& text) {
        engine::Log::Write(level == engine::PrefsLogLevel::error ? engine::LogLevel::error
                                                                 : engine::LogLevel::warning,
                           text);
    });
    // A window run takes the backup after its first frame, which does not need it.
    auto prefs = engine::PreferenceStore::Open(
        folders.data, options.headless ? engine::PreferenceStore::BackupTiming::atOpen
                                       : engine::PreferenceStore::BackupTiming::later);
    if (!prefs) return prefs.failure();
    prefs_ = std::move(*prefs);
    world_ = std::make_unique<engine::World>();
    // The world gets a plain pointer and prefs_ keeps ownership, so the store must outlive the
    // world.
    world_->setPrefs(prefs_.get());
    engine::PlatformOf(*world_).SetPersistentDataPath(folders.data);
    services->Install(*world_);
    if (engine::Result<> content = ReadAllContent(*world_); !content) return content;
    // Fold the preference journal into its file while the screen is loading anyway; not at the first
    // load, which the first frame waits for.
    world_->onSceneLoaded.push_back([this, first = true](engine::World&) mutable {
        // exchange returns the old value: true at the first load, which skips the checkpoint, and
        // false at every later one.
        if (!std::exchange(first, false)) prefs_->Checkpoint();
    });
    return engine::Ok();
}

void Session::StartLog(const std::string& glDriver) {
    const Folders& folders = options_.folders;
    engine::Log::WriteRunHeader("towline " + std::string(VersionLine()) + ", started " + started_ +
                                "; content " + engine::ContentFolder().string() + "; settings " +
                                folders.settings.string() + "; data " + folders.data.string() + "; log " +
                                (folders.state / kLogFileName).string() + "; GL driver: " + glDriver);
}

void Session::Close() { close(false); }

void Session::CloseBeforeExit() { close(true); }

void Session::close(bool processEnds) {
    // The destructor calls Close as well, so after an explicit close its call stops here.
    if (closed_) return;
    closed_ = true;
    world_.reset(); // components may still write preferences as they go
    engine::Analytics::UseStore(nullptr);
    if (processEnds && prefs_) {
        // release() gives the store up without deleting it, so its destructor does not run and the
        // reset below finds nothing to do.
        prefs_->FinishBeforeExit();
        (void)prefs_.release();
    }
    prefs_.reset();
    StartLog("none (the window did not open)");
    engine::Log::CloseFile();
}

void ReportLogOfFailedRun(int status) {
    if (status != 0 && !engine::Log::FilePath().empty())
        std::cerr << "towline: the log of this run is " << engine::Log::FilePath().string() << "\n";
}

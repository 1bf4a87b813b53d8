#include "app/session.h"

#include <system_error>

#include "engine/core/log.h"
#include "game/ads/AdsIDS.h"
#include "game/state/GameConfig.h"

bool Session::Open(const Options& options, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        error = "cannot create the data folder " + options.dataDir.string() + ": " + ec.message();
        return false;
    }
    engine::Log::OpenFile(options.dataDir / "towline.log");
    if (!GameConfig::Load(options.configFile, error)) return false;
    if (!AdsIDS::Load(options.configFile, error)) return false;
    engine::PreferenceStore::SetLogSink([](engine::PreferenceStore::LogLevel level, const std::string& text) {
        engine::Log::Write(level == engine::PrefsLogLevel::Error ? engine::LogLevel::error : engine::LogLevel::warning,
                           text);
    });
    prefs_ = engine::PreferenceStore::Open(options.dataDir, error);
    if (!prefs_) return false;
    world_ = std::make_unique<engine::World>();
    world_->setPrefs(prefs_.get());
    // Fold the preference journal into its file while the screen is loading anyway.
    world_->onSceneLoaded.push_back([this](engine::World&) { prefs_->Checkpoint(); });
    return true;
}

Session::~Session() {
    world_.reset(); // components may still write preferences as they go
    prefs_.reset();
    engine::Log::CloseFile();
}

#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

// What every run of the game sets up: the log file, the configuration, the preference store and the
// world that uses them.
class Session {
  public:
    // On failure returns false with one line saying what is wrong.
    bool Open(const Options& options, std::string& error);
    ~Session();

    engine::World& world() { return *world_; }

  private:
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::World> world_;
};

#pragma once

#include "app/options.h"
#include "engine/core/result.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

#include <memory>
#include <string>

// What every run of the game sets up: the folders and the log file, the configuration, the preference
// store and the world that uses them.
class Session {
  public:
    // A failure is one line saying what is wrong.
    engine::Result<> Open(const Options& options);
    // Lets the world make its last writes, then closes the stores and the log (also on destruction).
    void Close();
    // The same for a process that ends straight after: the preference store saves what still waits and
    // is left to the system, which closes its file (folding its log in is the next start's work).
    void CloseBeforeExit();
    ~Session() { Close(); }

    // Writes the log's first line for this run, naming the GL driver drawing it.
    void StartLog(const std::string& glDriver);

    engine::World& world() { return *world_; }

  private:
    Options options_;
    std::string started_; // the local time the run started
    std::unique_ptr<engine::PreferenceStore> prefs_;
    std::unique_ptr<engine::World> world_;
    bool closed_ = false;

    void close(bool processEnds);
};

// Where the log of a run that ends with a non-zero status is, on standard error, for a bug report.
void ReportLogOfFailedRun(int status);

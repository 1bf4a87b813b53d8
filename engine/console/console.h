#pragma once

#include "engine/console/address.h"
#include "engine/platform/input_file.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;
class PreferenceStore;

// The developer console: one command a line, driving the real game from text.
// Exit status of a script: 0 when every line succeeded, 1 when an `expect` failed, 2 on an error.
class Console {
  public:
    enum class Outcome { ok, failed, error };

    Console(World& world, std::ostream& out);

    // Runs the script's lines; a script longer than `maxBytes` stops with an error where it passes
    // the cap (standard input is read as it comes, so the cap is checked line by line).
    int Run(std::istream& script, std::size_t maxBytes = kInputFileCap);
    Outcome Execute(std::string_view line, int lineNumber);
    int exitStatus() const { return sawError_ ? 2 : (sawFailure_ ? 1 : 0); }

    // A command: arguments after the command word. Report problems through Error().
    using Command = std::function<Outcome(Console&, const std::vector<std::string>& args)>;
    // A query answers a value; as a command it prints "LABEL = VALUE", and `expect` compares it.
    using QueryResult = Result<std::string>;
    using Query = std::function<QueryResult(Console&, const std::vector<std::string>& args)>;

    // Engine modules add their commands and queries here (at start-up, before scripts run).
    static void AddCommand(std::string name, Command command);
    static void AddQuery(std::string name, Query query, bool quoted = false);
    static std::vector<std::string> CommandNames();
    static std::vector<std::string> QueryNames();

    World& world() { return world_; }
    std::ostream& out() { return out_; }
    int lineNumber() const { return line_; }
    Outcome Error(const std::string& message);
    AddressResolver& resolver() { return resolver_; }
    // Runs a registered query and prints "LABEL = VALUE".
    Outcome RunQuery(const std::string& name, const std::vector<std::string>& args);

    // Runs `count` frames of one game frame (Time::kGameFrame, 1/30 s) of real time each.
    void RunFrames(long count);
    // Called before and after every frame the console runs (a window run reads the player's input
    // before and draws after).
    std::function<void(World&)> beforeFrame;
    std::function<void(World&)> afterFrame;
    // Ends the run early (the window closed, the program asked to end): the frames under way stop
    // before the next one and no further line runs; the exit status is that of the lines run so far.
    void Stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

  private:
    Outcome expect(const std::vector<std::string>& args);

    World& world_;
    std::ostream& out_;
    AddressResolver resolver_;
    int line_ = 0;
    bool sawError_ = false;
    bool sawFailure_ = false;
    bool stopped_ = false;
};

// Splits a console line into tokens: blanks separate, double quotes group ("" is empty).
Result<std::vector<std::string>> TokenizeConsoleLine(std::string_view line);

} // namespace engine

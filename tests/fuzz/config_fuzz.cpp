// libFuzzer target: the configuration readers (player settings, controls, remote values, window
// settings, the game's configuration file, and the JSON reader under them all) take any bytes without
// crashing or throwing, and every refusal is one line of bounded length.
#include "engine/core/log.h"
#include "engine/input/input_bindings.h"
#include "engine/platform/json_file.h"
#include "engine/remote_config/file_backend.h"
#include "engine/settings/player_settings.h"
#include "engine/window/window_settings.h"
#include "game/state/GameConfig.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// An empty string passes, so callers can hand over an error or warning without first checking for
// success.
void RequireOneLine(const std::string& error) {
    fuzz::Require(error.find('\n') == std::string::npos && error.size() < 4096);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The 6 must match the cases below: a first byte of 13 gives 13 % 6 = 1, the player settings.
    // Empty input goes to reader 0 with empty text.
    const fuzz::Input in = fuzz::Split(data, size, 6);
    switch (in.reader) {
    case 0: {
        const auto json = engine::ParseJson(in.text, "game.json", engine::JsonRoot::any);
        RequireOneLine(json.error());
        // A refusal without a reason would pass the one-line check, so it is ruled out here.
        fuzz::Require(json.ok() || !json.error().empty());
        break;
    }
    case 1: {
        std::vector<std::string> problems;
        const engine::PlayerSettings s = engine::ParsePlayerSettings(std::string(in.text), problems);
        for (const std::string& p : problems)
            RequireOneLine(p);
        // Settings come back even when problems are reported and must still be in range; a NaN
        // fails both comparisons and so aborts.
        fuzz::Require(s.steeringSensitivity >= engine::kMinSteeringSensitivity &&
                      s.steeringSensitivity <= engine::kMaxSteeringSensitivity);
        break;
    }
    case 2: {
        if (const auto bindings = engine::InputBindings::Parse(std::string(in.text), "controls.json");
            !bindings)
            RequireOneLine(bindings.error());
        break;
    }
    case 3: {
        if (const auto values = engine::ParseRemoteValues(in.text, "remote_config.json"); !values)
            RequireOneLine(values.error());
        break;
    }
    case 4: {
        const auto [s, problem] = engine::LoadWindowSettings(fuzz::WriteScratch("window.json", in.text));
        RequireOneLine(problem);
        // This holds for refused text too, so a window can be opened whatever the file says.
        fuzz::Require(s.width > 0 && s.height > 0);
        break;
    }
    case 5:
        if (const auto loaded = GameConfig::Load(fuzz::WriteScratch("config.json", in.text)); !loaded)
            RequireOneLine(loaded.error());
        break;
    }
    // The fuzzer calls this function over and over in one process, so log entries are drained
    // after each input.
    engine::Log::TakeRecent();
    return 0;
}

// libFuzzer target: the preference store opens any bytes left as its file (a torn copy, another
// program's file, a damaged page) without crashing: it either opens a store that reads and writes,
// or refuses with a reason. The bytes go to prefs.db (or, with the first byte odd, to its backup
// beside a missing store).
#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "tests/fuzz/fuzz_input.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    engine::PreferenceStore::SetLogSink([](engine::PreferenceStore::LogLevel, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Input in = fuzz::Split(data, size, 2);
    const fs::path folder = fuzz::ScratchFolder() / "store";
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / (in.reader == 0 ? "prefs.db" : "prefs.backup.db"), std::ios::binary)
        .write(in.text.data(), std::streamsize(in.text.size()));
    if (auto opened = engine::PreferenceStore::Open(folder)) {
        const auto& store = *opened;
        store->SetInt("Fuzz.Written", 42);
        fuzz::Require(store->GetInt("Fuzz.Written") == 42);
        store->GetString("Earning");
    } else {
        fuzz::Require(!opened.error().empty());
    }
    return 0;
}

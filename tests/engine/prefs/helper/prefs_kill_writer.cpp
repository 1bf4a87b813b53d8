// Child process for test_prefs: opens the store in the given folder and increments its keys forever,
// printing "<key> <value>" on stdout after each write has returned, i.e. after it is committed. The test
// kills it with SIGKILL at random moments and checks that every acknowledged value is still there.
#include "engine/prefs/preference_store.h"
#include "tests/engine/prefs/helper/kill_writer_keys.h"

#include <atomic>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void Acknowledge(const std::string& line) {
    const std::string withNewline = line + "\n";
    // Short pipe writes are atomic, so the test never sees half a line.
    if (::write(STDOUT_FILENO, withNewline.data(), withNewline.size()) < 0) _exit(3);
}

int NextStringCounter(const engine::PreferenceStore& store) {
    const std::optional<std::string> stored = store.GetString(towline_test::kKillWriterStringKey);
    return stored ? std::stoi(*stored) + 1 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_DIR\n", argv[0]);
        return 2;
    }
    Acknowledge("started");
    // A failed write is only logged; it must never be acknowledged. Errors while opening are the store
    // recovering from a damaged file, which the test checks by what the store holds afterwards.
    static std::atomic<bool> ready = false;
    engine::PreferenceStore::SetLogSink([](engine::PrefsLogLevel level, const std::string& line) {
        std::fprintf(stderr, "prefs_kill_writer: %s\n", line.c_str());
        if (level == engine::PrefsLogLevel::error && ready) _exit(4);
    });
    const auto opened = engine::PreferenceStore::Open(argv[1]);
    if (!opened) {
        std::fprintf(stderr, "prefs_kill_writer: %s\n", opened.error().c_str());
        return 1;
    }
    const auto& store = *opened;
    ready = true;
    Acknowledge("ready");
    const auto& intKeys = towline_test::kKillWriterIntKeys;
    for (std::size_t turn = 0;; ++turn) {
        const std::size_t slot = turn % (intKeys.size() + 1);
        if (slot == intKeys.size()) {
            const int value = NextStringCounter(*store);
            store->SetString(towline_test::kKillWriterStringKey, std::to_string(value));
            Acknowledge(std::string(towline_test::kKillWriterStringKey) + " " + std::to_string(value));
        } else {
            const int value = store->GetInt(intKeys[slot]) + 1;
            store->SetInt(intKeys[slot], value);
            Acknowledge(std::string(intKeys[slot]) + " " + std::to_string(value));
        }
    }
}

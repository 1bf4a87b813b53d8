/*
 * Moves a damaged store out of the way by renaming its database, -wal and -shm files to one shared
 * new stem. The stem is chosen first, then the files are renamed one by one, and a failure part
 * way undoes the renames already made. The folder is synced last, once the whole set has moved.
 */
#include "engine/prefs/damaged_store.h"

#include "engine/prefs/file_sync.h"
#include "engine/prefs/message_text.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::prefs {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kStoreFileSuffixes = {"", "-wal", "-shm"};

std::string timestamp(std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Two damaged stores found within the same second get -2, -3, ... appended.
fs::path unusedDamagedName(const StorePaths& paths, std::time_t now) {
    const std::string stem = Concat("prefs.damaged-", timestamp(now));
    for (int attempt = 1;; ++attempt) {
        const std::string suffix = attempt == 1 ? "" : Concat("-", std::to_string(attempt));
        fs::path candidate = paths.dir / Concat(stem, suffix, ".db");
        std::error_code ec;
        // A name is taken if any of its three files exists, so a leftover -wal alone moves the
        // search on to -2.
        const bool taken = std::any_of(kStoreFileSuffixes.begin(), kStoreFileSuffixes.end(),
                                       [&](auto s) { return fs::exists(WithSuffix(candidate, s), ec); });
        if (!taken) return candidate;
    }
}

} // namespace

Result<fs::path> SetDamagedStoreAside(const StorePaths& paths, std::time_t now) {
    const fs::path target = unusedDamagedName(paths, now);
    std::vector<std::pair<fs::path, fs::path>> renamed;
    for (const char* suffix : kStoreFileSuffixes) {
        const fs::path from = WithSuffix(paths.database, suffix);
        const fs::path to = WithSuffix(target, suffix);
        std::error_code ec;
        // SQLite normally removes the log files on a clean close, so a missing one is skipped
        // rather than treated as an error.
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, to, ec);
        if (ec) {
            Failure failure =
                Fail(Concat("cannot rename ", Quoted(from), " to ", Quoted(to), ": ", ec.message()));
            // The message above is built first because this loop overwrites ec.
            for (const auto& [original, moved] : renamed) {
                fs::rename(moved, original, ec);
            }
            return failure;
        }
        renamed.emplace_back(from, to);
    }
    (void)SyncDirectory(paths.dir); // the renames are done either way; a lost sync only repeats them
    return target;
}

} // namespace engine::prefs

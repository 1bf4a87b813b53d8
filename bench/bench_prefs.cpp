// Latency of one committed PreferenceStore::SetInt, against a bare SQLite upsert with the same durability
// settings (WAL, synchronous=FULL, no automatic checkpoint, same table) as the reference. Every write is
// timed on its own; the p50/p99/max counters are percentiles over one run's writes.
//
// The files go to $TOWLINE_BENCH_DIR, or the system temp folder; it must be a real disk, since an fsync on
// tmpfs costs nothing. Run with --benchmark_enable_random_interleaving=true to spread disk drift evenly.
#include "engine/prefs/preference_store.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game writes a handful of keys over and over: money, unlocks, the last car.
constexpr std::array<const char*, 4> kKeys = {"money", "cars0", "watchtounock3", "lastCar"};
constexpr int kWritesPerRun = 4000;

fs::path FreshDir(const char* name) {
    const char* configured = std::getenv("TOWLINE_BENCH_DIR");
    const fs::path dir = (configured ? fs::path(configured) : fs::temp_directory_path()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class LatencyRecorder {
  public:
    LatencyRecorder() { microseconds_.reserve(kWritesPerRun); }

    // Times one write, hands the time to the benchmark and keeps it for the percentiles.
    template <typename Write>
    void Time(benchmark::State& state, Write&& write) {
        const auto start = Clock::now();
        write();
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        state.SetIterationTime(elapsed.count());
        microseconds_.push_back(elapsed.count() * 1e6);
    }

    void Report(benchmark::State& state) {
        std::sort(microseconds_.begin(), microseconds_.end());
        state.counters["p50_us"] = percentile(0.50);
        state.counters["p99_us"] = percentile(0.99);
        state.counters["max_us"] = microseconds_.back();
    }

  private:
    double percentile(double fraction) const {
        const auto index = static_cast<std::size_t>(fraction * static_cast<double>(microseconds_.size() - 1));
        return microseconds_[index];
    }

    std::vector<double> microseconds_;
};

void BM_PreferenceStoreSetInt(benchmark::State& state) {
    auto opened = engine::PreferenceStore::Open(FreshDir("towline-bench-prefs-store"));
    if (!opened) {
        state.SkipWithError(opened.error().c_str());
        return;
    }
    auto& store = *opened;
    LatencyRecorder latency;
    int value = 0;
    for (auto _ : state) {
        ++value;
        latency.Time(state, [&] { store->SetInt(kKeys[value % kKeys.size()], value); });
    }
    latency.Report(state);
}

// The same write done directly on SQLite, with nothing around it.
class RawUpsert {
  public:
    explicit RawUpsert(const fs::path& dir) {
        sqlite3_open_v2((dir / "prefs.db").c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        sqlite3_exec(
            db_,
            "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0;"
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsert_, nullptr);
    }
    ~RawUpsert() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }

    bool Ready() const { return upsert_ != nullptr; }

    void Write(const char* key, int value) {
        sqlite3_bind_text(upsert_, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void BM_RawSqliteUpsert(benchmark::State& state) {
    RawUpsert raw(FreshDir("towline-bench-prefs-raw"));
    if (!raw.Ready()) {
        state.SkipWithError("cannot prepare the raw upsert");
        return;
    }
    LatencyRecorder latency;
    int value = 0;
    for (auto _ : state) {
        ++value;
        latency.Time(state, [&] { raw.Write(kKeys[value % kKeys.size()], value); });
    }
    latency.Report(state);
}

BENCHMARK(BM_PreferenceStoreSetInt)
    ->UseManualTime()
    ->Iterations(kWritesPerRun)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawSqliteUpsert)
    ->UseManualTime()
    ->Iterations(kWritesPerRun)
    ->Repetitions(5)
    ->Unit(benchmark::kMicrosecond);

} // namespace

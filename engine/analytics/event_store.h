#pragma once

#include "engine/core/result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace engine {

// The analytics events kept on the device: an SQLite table of (id, time, name), bounded to the
// newest `capacity` events (the oldest are dropped first). Ids only grow, so a reader can ask for
// what came after the last id it saw.
class AnalyticsEventStore {
  public:
    static constexpr std::size_t kDefaultCapacity = 10000;

    // Opens or creates the store. A damaged file (not a database, or corrupt) is set aside beside it
    // (".damaged-TIME") and a fresh one made; the warning then says so.
    using Opened = Warned<std::unique_ptr<AnalyticsEventStore>>;
    static Result<Opened> Open(const std::filesystem::path& file, std::size_t capacity);
    static Result<std::unique_ptr<AnalyticsEventStore>> OpenInMemory(std::size_t capacity);
    ~AnalyticsEventStore();
    AnalyticsEventStore(const AnalyticsEventStore&) = delete;
    AnalyticsEventStore& operator=(const AnalyticsEventStore&) = delete;

    Result<> Append(std::string_view name);
    // The names of the events after `afterId`, oldest first; `afterId` moves to the last one read (and
    // stays where it was when the read fails, so that the next read gets them).
    Result<std::vector<std::string>> ReadAfter(std::int64_t& afterId) const;
    std::int64_t lastId() const;
    std::size_t count() const;

  private:
    AnalyticsEventStore(sqlite3* db, std::size_t capacity) : db_(db), capacity_(capacity) {}
    static Result<std::unique_ptr<AnalyticsEventStore>> prepare(sqlite3* db, std::size_t capacity,
                                                                bool* damaged = nullptr);

    sqlite3* db_;
    std::size_t capacity_;
};

} // namespace engine

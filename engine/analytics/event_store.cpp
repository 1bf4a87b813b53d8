#include "engine/analytics/event_store.h"

#include <chrono>
#include <sqlite3.h>

namespace engine {
namespace {

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS events("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, name TEXT NOT NULL);";

// A prepared statement, finalised when it goes out of scope.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr); }
    ~Statement() { sqlite3_finalize(handle_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    sqlite3_stmt* handle_ = nullptr;
};

bool execute(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

sqlite3* openFile(const std::filesystem::path& file, std::string& error) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) return db;
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    return nullptr;
}

bool setAside(const std::filesystem::path& file, std::filesystem::path& keptAs, std::string& error) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    keptAs = file;
    keptAs += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, keptAs, ec);
    if (ec) {
        error = "cannot set " + file.string() + " aside: " + ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-shm"}) {
        auto extra = file;
        extra += side;
        std::filesystem::remove(extra, ec);
    }
    return true;
}

} // namespace

std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::Prepare(sqlite3* db, std::size_t capacity,
                                                                  std::string& error, bool* damaged) {
    if (!db) return nullptr;
    if (!execute(db, kSchema, error)) {
        const int code = sqlite3_errcode(db) & 0xff;
        if (damaged) *damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        sqlite3_close(db);
        return nullptr;
    }
    return std::unique_ptr<AnalyticsEventStore>(new AnalyticsEventStore(db, capacity));
}

std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::Open(const std::filesystem::path& file,
                                                               std::size_t capacity, std::string& error,
                                                               std::string& warning) {
    std::string first;
    bool damaged = false;
    if (auto store = Prepare(openFile(file, first), capacity, first, &damaged)) return store;
    if (!damaged) { // locked, unwritable, ...: the file may be fine, so it stays as it is
        error = file.string() + ": " + first;
        return nullptr;
    }
    std::filesystem::path keptAs;
    if (!setAside(file, keptAs, error)) {
        error = file.string() + ": " + first + "; " + error;
        return nullptr;
    }
    warning =
        file.string() + " is damaged (" + first + "); kept as " + keptAs.string() + ", events start afresh";
    std::string second;
    auto store = Prepare(openFile(file, second), capacity, second);
    if (!store) error = file.string() + ": " + second;
    return store;
}

std::unique_ptr<AnalyticsEventStore> AnalyticsEventStore::OpenInMemory(std::size_t capacity,
                                                                       std::string& error) {
    return Prepare(openFile(":memory:", error), capacity, error);
}

AnalyticsEventStore::~AnalyticsEventStore() { sqlite3_close(db_); }

bool AnalyticsEventStore::Append(std::string_view name, std::string& error) {
    Statement insert(db_, "INSERT INTO events(time, name) VALUES(?1, ?2)");
    Statement trim(db_, "DELETE FROM events WHERE id <= ?1");
    if (!insert || !trim) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    sqlite3_bind_int64(insert.get(), 1, now);
    sqlite3_bind_text(insert.get(), 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    sqlite3_bind_int64(trim.get(), 1, sqlite3_last_insert_rowid(db_) - std::int64_t(capacity_));
    if (sqlite3_step(trim.get()) != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

std::vector<std::string> AnalyticsEventStore::ReadAfter(std::int64_t& afterId, std::string& error) const {
    std::vector<std::string> names;
    Statement select(db_, "SELECT id, name FROM events WHERE id > ?1 ORDER BY id");
    if (!select) {
        error = sqlite3_errmsg(db_);
        return names;
    }
    sqlite3_bind_int64(select.get(), 1, afterId);
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        afterId = sqlite3_column_int64(select.get(), 0);
        const auto* text = sqlite3_column_text(select.get(), 1);
        names.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(db_);
    return names;
}

std::int64_t AnalyticsEventStore::lastId() const {
    Statement select(db_, "SELECT COALESCE(MAX(id), 0) FROM events");
    if (!select || sqlite3_step(select.get()) != SQLITE_ROW) return 0;
    return sqlite3_column_int64(select.get(), 0);
}

std::size_t AnalyticsEventStore::count() const {
    Statement select(db_, "SELECT COUNT(*) FROM events");
    if (!select || sqlite3_step(select.get()) != SQLITE_ROW) return 0;
    return std::size_t(sqlite3_column_int64(select.get(), 0));
}

} // namespace engine

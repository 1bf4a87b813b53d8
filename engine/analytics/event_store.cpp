/*
 * Keeps analytics events in an SQLite table and hands them back in id order. Opening runs in two
 * steps: openFile gets a connection, then prepare runs the schema and wraps the connection in a
 * store, which closes it when destroyed. Only damage found by prepare leads Open to rename the
 * file and start a new one; other errors go back to the caller with the file left in place. Each
 * later call prepares its own statements and reports SQLite failures through its result, except
 * for the plain number queries, which give 0.
 */
#include "engine/analytics/event_store.h"

#include <chrono>
#include <sqlite3.h>

namespace engine {
namespace {

// Run at each open, so it must be harmless on an existing table. AUTOINCREMENT keeps SQLite from
// reusing the ids of deleted rows, which readers that remember their last id depend on. WAL mode
// is what creates the "-wal" and "-shm" files that setAside deals with.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=NORMAL;"
    "CREATE TABLE IF NOT EXISTS events("
    "id INTEGER PRIMARY KEY AUTOINCREMENT, time INTEGER NOT NULL, name TEXT NOT NULL);";

// A prepared statement, finalised when it goes out of scope.
class Statement {
  public:
    // A failed prepare leaves the handle null, so callers test the statement before they bind or
    // step it.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle_, nullptr); }
    // Finalising a null handle does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(handle_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

  private:
    sqlite3_stmt* handle_ = nullptr;
};

Result<> execute(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return Ok();
    // The failure is built before the message is freed, since its text comes from there. SQLite
    // may leave the message null, and then the connection's own error text is used.
    Failure failure = Fail(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    return failure;
}

// The connection, or why it could not be opened (then nothing is left open).
Result<sqlite3*> openFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // SQLite does not read the file's content until a statement needs it, so a file that is not a
    // database usually opens here and fails in prepare.
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) return db;
    // SQLite normally gives a handle even when opening fails. It holds the error text and must
    // still be closed, so the text is read first.
    Failure failure = Fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close(db);
    return failure;
}

// Renames a damaged file aside; gives its new name.
Result<std::filesystem::path> setAside(const std::filesystem::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The time in seconds is added to the full file name: "events.db" at second 1234 becomes
    // "events.db.damaged-1234".
    std::filesystem::path keptAs = file;
    keptAs += ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, keptAs, ec);
    if (ec) return Fail("cannot set " + file.string() + " aside: " + ec.message());
    // The side files belong to the old database and SQLite finds them by name, so they must not
    // stay beside the fresh file. Removing one that does not exist is no error.
    for (const char* side : {"-wal", "-shm"}) {
        auto extra = file;
        extra += side;
        std::filesystem::remove(extra, ec);
    }
    return keptAs;
}

} // namespace

// Takes over the connection: on failure it is closed here, on success the store owns it. Callers
// must not use or close `db` afterwards.
Result<std::unique_ptr<AnalyticsEventStore>> AnalyticsEventStore::prepare(sqlite3* db, std::size_t capacity,
                                                                          bool* damaged) {
    if (const Result<> made = execute(db, kSchema); !made) {
        // Read before the connection is closed. The mask reduces an extended code to its primary
        // one: 267, a special form of SQLITE_CORRUPT, gives 267 & 255 = 11, which is
        // SQLITE_CORRUPT itself.
        const int code = sqlite3_errcode(db) & 0xff;
        if (damaged) *damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
        sqlite3_close(db);
        return made.failure();
    }
    return std::unique_ptr<AnalyticsEventStore>(new AnalyticsEventStore(db, capacity));
}

Result<AnalyticsEventStore::Opened> AnalyticsEventStore::Open(const std::filesystem::path& file,
                                                              std::size_t capacity) {
    const Result<sqlite3*> db = openFile(file);
    if (!db)
        return Fail(file.string() + ": " + db.error()); // locked, unwritable, ...: the file stays as it is
    bool damaged = false;
    Result<std::unique_ptr<AnalyticsEventStore>> store = prepare(*db, capacity, &damaged);
    // Anything but damage ends here, either with the store and an empty warning or with an error
    // that leaves the file untouched.
    if (store || !damaged) {
        if (!store) return Fail(file.string() + ": " + store.error());
        return Opened{std::move(*store), {}};
    }
    // Copied now because `store` is assigned again below, while the final message still needs the
    // first error.
    const std::string first = store.error();
    // prepare has already closed the failed connection, so the file is no longer held open by it
    // when it is renamed.
    const Result<std::filesystem::path> keptAs = setAside(file);
    if (!keptAs) return Fail(file.string() + ": " + first + "; " + keptAs.error());
    const std::string damage = file.string() + " is damaged (" + first + "); kept as " + keptAs->string();
    const Result<sqlite3*> fresh = openFile(file);
    // No damage flag is passed this time: the fresh file gets one attempt, and a failure is
    // reported instead of setting another file aside.
    store = fresh ? prepare(*fresh, capacity) : fresh.failure();
    if (!store) return Fail(damage + ", and a fresh one cannot be made: " + store.error());
    return Opened{std::move(*store), damage + ", events start afresh"};
}

Result<std::unique_ptr<AnalyticsEventStore>> AnalyticsEventStore::OpenInMemory(std::size_t capacity) {
    const Result<sqlite3*> db = openFile(":memory:");
    if (!db) return db.failure();
    return prepare(*db, capacity);
}

AnalyticsEventStore::~AnalyticsEventStore() { sqlite3_close(db_); }

// Inserts the event with the current time in milliseconds, then deletes whatever has fallen out of
// the capacity.
Result<> AnalyticsEventStore::Append(std::string_view name) {
    Statement insert(db_, "INSERT INTO events(time, name) VALUES(?1, ?2)");
    Statement trim(db_, "DELETE FROM events WHERE id <= ?1");
    // Both statements are checked before either runs, so nothing is inserted if the trim could not
    // be prepared.
    if (!insert || !trim) return Fail(sqlite3_errmsg(db_));
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    sqlite3_bind_int64(insert.get(), 1, now);
    // The length is passed because a string_view need not end in a zero byte; SQLITE_TRANSIENT
    // makes SQLite take its own copy of the text.
    sqlite3_bind_text(insert.get(), 2, name.data(), int(name.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(insert.get()) != SQLITE_DONE) return Fail(sqlite3_errmsg(db_));
    // Ids grow by one per insert, so the limit follows from the new id: with capacity 10000 and
    // new id 10001, ids up to 1 go and 2 to 10001 stay. Until the capacity is reached the limit is
    // 0 or less and matches no row.
    sqlite3_bind_int64(trim.get(), 1, sqlite3_last_insert_rowid(db_) - std::int64_t(capacity_));
    if (sqlite3_step(trim.get()) != SQLITE_DONE) return Fail(sqlite3_errmsg(db_));
    return Ok();
}

Result<std::vector<std::string>> AnalyticsEventStore::ReadAfter(std::int64_t& afterId) const {
    Statement select(db_, "SELECT id, name FROM events WHERE id > ?1 ORDER BY id");
    if (!select) return Fail(sqlite3_errmsg(db_));
    sqlite3_bind_int64(select.get(), 1, afterId);
    std::vector<std::string> names;
    // Progress is kept in a local and written to `afterId` only once the whole read has succeeded;
    // names gathered before an error are dropped with it.
    std::int64_t last = afterId;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        last = sqlite3_column_int64(select.get(), 0);
        const auto* text = sqlite3_column_text(select.get(), 1);
        // Copied at once, because SQLite's text pointer is valid only until the next step.
        names.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    if (rc != SQLITE_DONE) return Fail(sqlite3_errmsg(db_));
    afterId = last;
    return names;
}

// An empty table gives 0, and so does a failed query. As ids start at 1, passing 0 to ReadAfter
// reads everything.
std::int64_t AnalyticsEventStore::lastId() const {
    Statement select(db_, "SELECT COALESCE(MAX(id), 0) FROM events");
    if (!select || sqlite3_step(select.get()) != SQLITE_ROW) return 0;
    return sqlite3_column_int64(select.get(), 0);
}

// A failed query also gives 0, so 0 alone does not prove that the table is empty.
std::size_t AnalyticsEventStore::count() const {
    Statement select(db_, "SELECT COUNT(*) FROM events");
    if (!select || sqlite3_step(select.get()) != SQLITE_ROW) return 0;
    return std::size_t(sqlite3_column_int64(select.get(), 0));
}

} // namespace engine

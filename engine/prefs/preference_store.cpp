#include "engine/prefs/preference_store.h"

#include "engine/prefs/folder_lock.h"
#include "engine/prefs/message_text.h"
#include "engine/prefs/save_retrier.h"
#include "engine/prefs/store_backup.h"
#include "engine/prefs/store_paths.h"
#include "engine/prefs/store_recovery.h"
#include "engine/prefs/store_schema.h"
#include "engine/prefs/wal_checkpointer.h"

#include <climits>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace engine {
namespace {

namespace fs = std::filesystem;

// About 4 MB of log, as SQLite's own default; each write adds one page or a few.
constexpr prefs::CheckpointPolicy kBackgroundCheckpoints{1000, std::chrono::milliseconds(100)};
// Only the checkpoint thread can hold a lock we wait on, and never for long.
constexpr int kBusyTimeoutMs = 2000;

// How often writes the disk refused are tried again.
constexpr std::chrono::milliseconds kRetryInterval(1000);
// How long closing the store waits for them to be saved.
constexpr std::chrono::milliseconds kLastSaveTimeout(2000);

Result<> createDataDir(const fs::path& dataDir) {
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (!ec && fs::is_directory(dataDir, ec)) return Ok();
    return Fail(prefs::Concat("cannot create preferences folder ", prefs::Quoted(dataDir), ": ",
                              ec ? ec.message() : "a file of that name is in the way"));
}

// Write-ahead log synced on every commit: a commit that returned survives power loss. The automatic
// checkpoint is off because it would run inside a game write; WalCheckpointer and Checkpoint() do it.
Result<> configureDurableWrites(prefs::SqliteDatabase& database) {
    const Result<std::string> journalMode = database.QueryText("PRAGMA journal_mode=WAL");
    if (!journalMode) return journalMode.failure();
    if (*journalMode != "wal")
        return Fail(prefs::Concat("the file system does not allow a write-ahead log (journal mode stays ",
                                  *journalMode, ")"));
    sqlite3_busy_timeout(database.handle(), kBusyTimeoutMs);
    return database.Execute("PRAGMA synchronous=FULL; PRAGMA wal_autocheckpoint=0");
}

const char* describe(SaveProblem problem) {
    switch (problem) {
    case SaveProblem::diskFull:
        return "the disk is full";
    case SaveProblem::readOnly:
        return "the file is read-only";
    default:
        return "the disk refused the write";
    }
}

// The store has passed its check by now; one without a single value (a new player's, or one cleared from
// the console) leaves the backups as they are.
void refreshBackupFrom(prefs::SqliteDatabase& from, const prefs::StorePaths& paths) {
    Result<> refreshed = Ok();
    if (const Result<std::string> holdsData = from.QueryText("SELECT EXISTS (SELECT 1 FROM prefs)");
        !holdsData)
        refreshed = holdsData.failure();
    else if (*holdsData == "1")
        refreshed = prefs::WriteBackup(from.handle(), paths);
    if (!refreshed)
        LogPrefs(PrefsLogLevel::warning,
                 prefs::Concat("the preferences backup was not refreshed: ", refreshed.error()));
}

} // namespace

PreferenceStore::PreferenceStore(prefs::SqliteDatabase database, std::unique_ptr<prefs::FolderLock> lock)
    : lock_(std::move(lock)), database_(std::move(database)) {}

PreferenceStore::~PreferenceStore() {
    if (backupCopy_.joinable()) backupCopy_.join();
    FinishBeforeExit();
    retrier_.reset();
    if (checkpointer_) {
        checkpointer_->Detach(database_.handle());
        checkpointer_.reset();
    }
    Checkpoint();
}

Result<std::unique_ptr<PreferenceStore>> PreferenceStore::Open(const fs::path& dataDir, BackupTiming backup) {
    const prefs::StorePaths paths(dataDir);
    if (Result<> made = createDataDir(dataDir); !made) return made.failure();
    Result<std::unique_ptr<prefs::FolderLock>> lock = prefs::FolderLock::Acquire(paths.lock);
    if (!lock) return lock.failure();
    Result<prefs::CheckedDatabase> checked = prefs::OpenCheckedDatabase(paths);
    if (!checked) return checked.failure();

    std::unique_ptr<PreferenceStore> store(
        new PreferenceStore(std::move(checked->database), std::move(*lock)));
    Result<> setUp = configureDurableWrites(store->database_);
    if (setUp) setUp = store->prepare();
    if (!setUp)
        return Fail(
            prefs::Concat("cannot set up preferences ", prefs::Quoted(paths.database), ": ", setUp.error()));
    if (checked->restored) store->restoredBackupMadeAt_ = checked->restored->madeAt;
    store->pendingBackup_ = dataDir;
    if (backup == BackupTiming::atOpen) {
        store->pendingBackup_.reset();
        refreshBackupFrom(store->database_, paths);
    }
    store->startBackgroundThreads(paths);
    return store;
}

void PreferenceStore::FinishBeforeExit() {
    if (!retrier_ || SaveWaitingWrites(kLastSaveTimeout)) return;
    LogPrefs(LogLevel::error,
             prefs::Concat(std::to_string(unsaved_.count()),
                           " preference writes are lost on exit: ", describe(unsaved_.problem())));
}

// The copy reads through a connection of its own, which sees every committed write while the game's
// go on through the store's.
void PreferenceStore::RefreshBackup() {
    if (!pendingBackup_ || backupCopy_.joinable()) return;
    const prefs::StorePaths paths(*pendingBackup_);
    pendingBackup_.reset();
    // The checkpointer outlives the copy: the destructor joins the copy first, and a store left to
    // the process's end is never destroyed.
    backupCopy_ = std::thread([paths, checkpointer = checkpointer_.get()] {
        Result<prefs::SqliteDatabase> reader =
            prefs::SqliteDatabase::Open(paths.database, SQLITE_OPEN_READONLY);
        if (reader) {
            sqlite3_busy_timeout(reader->handle(), kBusyTimeoutMs);
            refreshBackupFrom(*reader, paths);
        } else {
            LogPrefs(LogLevel::warning,
                     prefs::Concat("the preferences backup was not refreshed: ", reader.error()));
        }
        if (checkpointer) checkpointer->RequestCheckpoint();
    });
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() {
    Result<prefs::SqliteDatabase> database = prefs::SqliteDatabase::OpenInMemory();
    std::unique_ptr<PreferenceStore> store;
    if (database) store.reset(new PreferenceStore(std::move(*database), nullptr));
    const Result<> prepared = store ? store->prepare() : database.failure();
    if (!prepared) {
        LogPrefs(LogLevel::error, prefs::Concat("cannot create in-memory preferences: ", prepared.error()));
        return nullptr;
    }
    return store;
}

void PreferenceStore::startBackgroundThreads(const prefs::StorePaths& paths) {
    file_ = paths.database;
    retrier_ = std::make_unique<prefs::SaveRetrier>(paths.database, unsaved_, kRetryInterval);
    Result<std::unique_ptr<prefs::WalCheckpointer>> started =
        prefs::WalCheckpointer::Start(paths.database, kBackgroundCheckpoints);
    if (started) {
        checkpointer_ = std::move(*started);
        checkpointer_->AttachTo(database_.handle());
    } else {
        LogPrefs(
            LogLevel::warning,
            prefs::Concat("no background checkpoints for preferences; the log only shrinks at scene loads: ",
                          started.error()));
    }
}

Result<> PreferenceStore::prepare() {
    if (Result<> created = database_.Execute(prefs::kCreateTable); !created) return created;
    if (Result<> select = select_.Prepare(database_.handle(), prefs::kSelectValue); !select) return select;
    return writer_.Prepare(database_.handle());
}

bool PreferenceStore::findValue(std::string_view key) const {
    select_.BindText(1, key);
    const int rc = select_.Step();
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) logFailure(prefs::Concat("cannot read preference ", prefs::Quoted(key)));
    return false;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    if (std::optional<prefs::StoredValue> waiting; unsaved_.find(key, waiting)) {
        const int* number = waiting ? std::get_if<int>(&*waiting) : nullptr;
        return number ? *number : fallback;
    }
    prefs::ResetOnExit reset(select_);
    if (!findValue(key) || select_.columnType(0) != SQLITE_INTEGER) return fallback;
    const std::int64_t value = select_.columnInt64(0);
    // Only a file edited by hand can hold a wider number; it is not a valid int preference.
    if (value < INT_MIN || value > INT_MAX) return fallback;
    return static_cast<int>(value);
}

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const {
    if (std::optional<prefs::StoredValue> waiting; unsaved_.find(key, waiting)) {
        std::string* text = waiting ? std::get_if<std::string>(&*waiting) : nullptr;
        return text ? std::optional<std::string>(std::move(*text)) : std::nullopt;
    }
    prefs::ResetOnExit reset(select_);
    if (!findValue(key) || select_.columnType(0) != SQLITE_TEXT) return std::nullopt;
    return select_.columnText(0);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    if (std::optional<prefs::StoredValue> waiting; unsaved_.find(key, waiting)) return waiting.has_value();
    prefs::ResetOnExit reset(select_);
    return findValue(key);
}

void PreferenceStore::SetInt(std::string_view key, int value) { save({std::string(key), value}); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    save({std::string(key), std::string(value)});
}

void PreferenceStore::DeleteAll() { save({{}, 0, true}); }

// While earlier writes wait, a new one waits behind them, so that the disk gets them in the order made.
void PreferenceStore::save(prefs::StoreWrite write) {
    if (retrier_ && unsaved_.AddBehind(write)) return;
    reopenIfReadOnly();
    const int rc = writer_.Apply(write);
    if (rc == SQLITE_DONE) return;
    const std::string what = write.clearsAll ? "cannot clear preferences"
                                             : prefs::Concat("cannot save preference ",
                                                             prefs::Quoted(std::string_view(write.key)));
    if (!retrier_) {
        logFailure(what);
        return;
    }
    const SaveProblem problem = prefs::SaveProblemOf(rc, sqlite3_system_errno(database_.handle()));
    logFailure(prefs::Concat(what, " (", describe(problem),
                             "); it and the writes after it are kept and saved once the disk allows"));
    unsaved_.Add(std::move(write), problem);
}

// A connection opened while the file was read-only stays read-only; once the retrier has saved through
// a connection of its own, the file takes writes again.
void PreferenceStore::reopenIfReadOnly() {
    if (file_.empty() || sqlite3_db_readonly(database_.handle(), "main") != 1) return;
    Result<prefs::SqliteDatabase> writable = prefs::SqliteDatabase::Open(file_, SQLITE_OPEN_READWRITE);
    if (!writable || sqlite3_db_readonly(writable->handle(), "main") == 1 ||
        !configureDurableWrites(*writable))
        return;
    if (checkpointer_) checkpointer_->Detach(database_.handle());
    database_ = std::move(*writable); // closes once the old statements are finalized by Prepare
    if (const Result<> prepared = prepare(); !prepared)
        logFailure(prefs::Concat("cannot reopen preferences: ", prepared.error()));
    if (checkpointer_) checkpointer_->AttachTo(database_.handle());
}

bool PreferenceStore::SaveWaitingWrites(std::chrono::milliseconds timeout) {
    if (!retrier_ || unsaved_.empty()) return true;
    retrier_->Wake();
    return unsaved_.WaitUntilSaved(timeout);
}

std::optional<std::time_t> PreferenceStore::TakeRestoreNotice() {
    return std::exchange(restoredBackupMadeAt_, std::nullopt);
}

void PreferenceStore::logFailure(const std::string& what) const {
    LogPrefs(LogLevel::error, prefs::Concat(what, ": ", database_.lastError()));
}

void PreferenceStore::Checkpoint() {
    const int rc =
        sqlite3_wal_checkpoint_v2(database_.handle(), "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        LogPrefs(LogLevel::warning, prefs::Concat("preferences checkpoint failed: ", database_.lastError()));
    }
}

} // namespace engine

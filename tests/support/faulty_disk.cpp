/*
 * Puts a layer between SQLite and its usual file system that can make storage fail on demand.
 * Install copies the default VFS, swaps in its own Open and registers the copy as the new default.
 * Open then wraps each real file in a FaultyFile whose method table forwards every call to the
 * file inside. The shared fault value is consulted in two places: Write, which affects files
 * already open, and Open, which affects only later opens.
 */
#include "tests/support/faulty_disk.h"

#include <atomic>
#include <sqlite3.h>
#include <string_view>

namespace towline_test {
namespace {

enum class Fault { None, Full, StoreReadOnly };

// Atomic because a test may switch the fault while SQLite works on another thread.
std::atomic<Fault> fault{Fault::None};
sqlite3_vfs* real = nullptr;
// Static because SQLite keeps the pointer it is registered with.
sqlite3_vfs faulty;

// The file SQLite sees, with the real layer's file right behind it.
struct FaultyFile {
    // Must stay the first member: SQLite hands back a pointer to it, which Inner casts to the
    // whole FaultyFile.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file)->inner; }

// The name may be null, as for temporary files. The slash demands a whole file name: "/a/prefs.db"
// matches, while "/a/myprefs.db" and "/a/prefs.db-wal" do not.
bool IsStoreFile(const char* name) { return name && std::string_view(name).ends_with("/prefs.db"); }

int Close(sqlite3_file* f) { return Inner(f)->pMethods->xClose(Inner(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Inner(f)->pMethods->xRead(Inner(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Checked on each write, so the fault strikes open files at once and lifts at once; truncating
    // and syncing still go through.
    if (fault == Fault::Full) return SQLITE_FULL;
    return Inner(f)->pMethods->xWrite(Inner(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Inner(f)->pMethods->xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) { return Inner(f)->pMethods->xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Inner(f)->pMethods->xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Inner(f)->pMethods->xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Inner(f)->pMethods->xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Inner(f)->pMethods->xShmMap(Inner(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Inner(f)->pMethods->xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Inner(f)->pMethods->xFetch(Inner(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return Inner(f)->pMethods->xUnfetch(Inner(f), offset, page);
}

// Version 3 tells SQLite that the shared memory and fetch methods are present. They forward
// without a check, so the real layer's files must provide them too. The entries follow the order
// of SQLite's struct.
const sqlite3_io_methods faultyMethods = {3,
                                          Close,
                                          Read,
                                          Write,
                                          Truncate,
                                          Sync,
                                          FileSize,
                                          Lock,
                                          Unlock,
                                          CheckReservedLock,
                                          FileControl,
                                          SectorSize,
                                          DeviceCharacteristics,
                                          ShmMap,
                                          ShmLock,
                                          ShmBarrier,
                                          ShmUnmap,
                                          Fetch,
                                          Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapper = reinterpret_cast<FaultyFile*>(file);
    // SQLite allocates szOsFile bytes for each file, and Install makes that enough for both parts.
    wrapper->inner = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->base.pMethods = nullptr;
    if (fault == Fault::StoreReadOnly && (flags & SQLITE_OPEN_MAIN_DB) && IsStoreFile(name)) {
        // Creating is valid only together with read-write access, so both flags go. A prefs.db
        // that does not exist yet then fails to open.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = real->xOpen(real, name, wrapper->inner, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper sets
    // its own exactly when the real file did.
    if (wrapper->inner->pMethods) wrapper->base.pMethods = &faultyMethods;
    return rc;
}

} // namespace

void FaultyDisk::Install() {
    // A second pass would find the faulty layer as the default and take it for the real one, and
    // Open would then call itself without end.
    if (real) return;
    real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's other functions, such as deleting files, and its private
    // data.
    faulty = *real;
    faulty.zName = "towline-test-faulty";
    faulty.szOsFile = static_cast<int>(sizeof(FaultyFile)) + real->szOsFile;
    faulty.xOpen = Open;
    // The 1 makes it the default; connections opened earlier stay on the old layer.
    sqlite3_vfs_register(&faulty, 1);
}

void FaultyDisk::MakeFull() {
    Install();
    fault = Fault::Full;
}

void FaultyDisk::MakeStoreReadOnly() {
    Install();
    fault = Fault::StoreReadOnly;
}

// Full-disk failures stop with the next write, but a store opened read-only stays so until it is
// opened again.
void FaultyDisk::Heal() { fault = Fault::None; }

} // namespace towline_test

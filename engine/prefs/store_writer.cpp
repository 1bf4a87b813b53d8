/*
 * Turns each queued write into one run of a prepared statement: the delete for a clear, otherwise
 * the upsert with the key as parameter 1 and the value as parameter 2, bound by its stored type.
 */
#include "engine/prefs/store_writer.h"

#include "engine/prefs/store_schema.h"

namespace engine::prefs {

Result<> StoreWriter::Prepare(sqlite3* database) {
    if (Result<> upsert = upsert_.Prepare(database, kUpsertValue); !upsert) return upsert;
    return deleteAll_.Prepare(database, kDeleteAll);
}

int StoreWriter::Apply(const StoreWrite& write) {
    if (write.clearsAll) {
        // The guard resets after the return value is taken, so the caller still gets Step's code.
        ResetOnExit reset(deleteAll_);
        return deleteAll_.Step();
    }
    ResetOnExit reset(upsert_);
    upsert_.BindText(1, write.key);
    if (const int* number = std::get_if<int>(&write.value)) {
        upsert_.BindInt(2, *number);
    } else {
        upsert_.BindText(2, std::get<std::string>(write.value));
    }
    return upsert_.Step();
}

} // namespace engine::prefs

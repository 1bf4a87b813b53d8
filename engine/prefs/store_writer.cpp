#include "engine/prefs/store_writer.h"

#include "engine/prefs/store_schema.h"

namespace engine::prefs {

bool StoreWriter::Prepare(sqlite3* database, std::string& error) {
    return upsert_.Prepare(database, kUpsertValue, error) && deleteAll_.Prepare(database, kDeleteAll, error);
}

int StoreWriter::Apply(const StoreWrite& write) {
    if (write.clearsAll) {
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

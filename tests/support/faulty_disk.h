#pragma once

namespace towline_test {

// Makes the files SQLite opens in this process behave as on a full disk (every write fails with
// SQLITE_FULL) or as a read-only prefs.db (opened from now on, it opens for reading only, as the
// system does for a file without write permission), until Heal(). Only files opened after Install(),
// which makes it SQLite's default file layer, are affected; without a fault it passes everything through.
class FaultyDisk {
  public:
    static void Install();
    static void MakeFull();
    static void MakeStoreReadOnly();
    static void Heal();
};

} // namespace towline_test

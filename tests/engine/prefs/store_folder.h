/*
 * Gives each store test its own temporary folder and a record of what the store logs. SetUp makes
 * the folder and installs the log sink, and TearDown removes both, so a fixture that holds a store
 * should release it before calling the base TearDown.
 */
#pragma once

#include "engine/prefs/preference_store.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace towline_test {

inline ::testing::AssertionResult Contains(const std::string& text, const std::string& part) {
    if (text.find(part) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << text << "' does not contain '" << part << "'";
}

// A fresh, empty data folder for each test, removed afterwards, with the store's log lines captured.
class StoreFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp needs the six X at the end and overwrites them in place, so the string must be
        // writable and holds the real path afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "towline-prefs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // The sink captures `this`, so TearDown has to unset it before the fixture dies. Any level
        // other than error is filed as a warning.
        engine::PreferenceStore::SetLogSink([this](engine::PrefsLogLevel level, const std::string& line) {
            std::lock_guard lock(logMutex_);
            (level == engine::PrefsLogLevel::error ? errors_ : warnings_).push_back(line);
        });
    }

    void TearDown() override {
        engine::PreferenceStore::SetLogSink(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::unique_ptr<engine::PreferenceStore> OpenStore() { return OpenStoreIn(dir_); }

    static std::unique_ptr<engine::PreferenceStore> OpenStoreIn(const std::filesystem::path& dir) {
        auto store = engine::PreferenceStore::Open(dir);
        // ASSERT macros need a void function, so a failed opening is recorded here and null
        // returned for the caller to check.
        EXPECT_TRUE(store.ok()) << store.error();
        return store ? std::move(*store) : nullptr;
    }

    std::vector<std::string> Errors() {
        std::lock_guard lock(logMutex_);
        return errors_;
    }
    std::vector<std::string> Warnings() {
        std::lock_guard lock(logMutex_);
        return warnings_;
    }

    std::filesystem::path dir_;

  private:
    std::mutex logMutex_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

} // namespace towline_test

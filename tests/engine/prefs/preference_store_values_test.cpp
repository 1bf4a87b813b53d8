/*
 * Checks what a preference store gives back for what was written to it. StoreValues opens one
 * store per test in SetUp and runs each test on both backends, while StoreValueTypes opens both in
 * turn for each row of a table. The StoreRestart tests work on disk only, since they close a store
 * and open the same folder again to see what lasted. The folder and the captured log lines come
 * from StoreFolder, whose SetUp has to run before a store is opened there.
 */
#include "tests/engine/prefs/store_folder.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace towline_test {
namespace {

using engine::PreferenceStore;
using namespace std::string_literals;

enum class Backend { OnDisk, InMemory };

// Value semantics must be the same for the real store and for the in-memory one other modules test with.
class StoreValues : public StoreFolder, public ::testing::WithParamInterface<Backend> {
  protected:
    void SetUp() override {
        // gtest calls only the most derived SetUp, so the base has to be called by hand, and
        // first: it makes the folder that OpenStore uses.
        StoreFolder::SetUp();
        store_ = GetParam() == Backend::OnDisk ? OpenStore() : PreferenceStore::OpenInMemory();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use store_
        // without a null check.
        ASSERT_NE(store_, nullptr);
    }
    void TearDown() override {
        // Closing the store first puts anything it logs on closing under the two checks below, and
        // lets go of the folder before the base removes it.
        store_.reset();
        EXPECT_EQ(Errors(), std::vector<std::string>{});
        EXPECT_EQ(Warnings(), std::vector<std::string>{});
        StoreFolder::TearDown();
    }

    std::unique_ptr<PreferenceStore> store_;
};

TEST_P(StoreValues, AbsentKeyReadsAsZeroFallbackOrNothing) {
    // A neighbouring key is present, so the reads of "cars0" miss in a store that is not empty.
    store_->SetInt("cars1", 5);

    EXPECT_EQ(store_->GetInt("cars0"), 0);
    EXPECT_EQ(store_->GetInt("cars0", 3000), 3000);
    EXPECT_EQ(store_->GetString("cars0"), std::nullopt);
    EXPECT_FALSE(store_->HasKey("cars0"));
    EXPECT_TRUE(store_->HasKey("cars1"));
}

// One row: `write` acts on key "k", and -1 as expectedInt means that the key does not read as an
// int. No row may write the int -1, as it would look the same as the fallback.
struct TypeCase {
    const char* name;
    std::function<void(PreferenceStore&)> write;
    int expectedInt; // read with fallback -1
    std::optional<std::string> expectedString;
};

// gtest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class StoreValueTypes : public StoreFolder, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(StoreValueTypes, ValueKeepsTheTypeOfItsLastWrite) {
    const TypeCase& c = GetParam();
    for (const Backend backend : {Backend::OnDisk, Backend::InMemory}) {
        SCOPED_TRACE(backend == Backend::OnDisk ? "on disk" : "in memory");
        auto store = backend == Backend::OnDisk ? OpenStore() : PreferenceStore::OpenInMemory();
        ASSERT_NE(store, nullptr);
        c.write(*store);
        EXPECT_EQ(store->GetInt("k", -1), c.expectedInt);
        // Reading again without a fallback tells a stored number from a missing one: "DigitString"
        // gives -1 above and 0 here, while "Zero" gives 0 both times.
        EXPECT_EQ(store->GetInt("k"), c.expectedInt == -1 ? 0 : c.expectedInt);
        EXPECT_EQ(store->GetString("k"), c.expectedString);
        EXPECT_TRUE(store->HasKey("k"));
    }
}

// The row names become part of the test names, so each must be unique and hold no spaces or
// punctuation. The s suffix on the text with a NUL keeps what follows the NUL; a plain literal
// converted to std::string would stop at "a".
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreValueTypes,
    ::testing::Values(TypeCase{"Int", [](auto& s) { s.SetInt("k", 42); }, 42, std::nullopt},
                      TypeCase{"Zero", [](auto& s) { s.SetInt("k", 0); }, 0, std::nullopt},
                      TypeCase{"IntMin", [](auto& s) { s.SetInt("k", INT_MIN); }, INT_MIN, std::nullopt},
                      TypeCase{"IntMax", [](auto& s) { s.SetInt("k", INT_MAX); }, INT_MAX, std::nullopt},
                      // A numeric-looking string must stay a string, not be converted by column affinity.
                      TypeCase{"DigitString", [](auto& s) { s.SetString("k", "123"); }, -1, "123"},
                      TypeCase{"EmptyString", [](auto& s) { s.SetString("k", ""); }, -1, ""},
                      TypeCase{"StringWithNulAndUtf8", [](auto& s) { s.SetString("k", "a\0b Zürich 🚗"s); },
                               -1, "a\0b Zürich 🚗"s},
                      TypeCase{"StringOverwritesInt",
                               [](auto& s) {
                                   // The int must not linger behind the string: afterwards GetInt
                                   // gives the fallback -1, not 7.
                                   s.SetInt("k", 7);
                                   s.SetString("k", "seven");
                               },
                               -1, "seven"},
                      TypeCase{"IntOverwritesString",
                               [](auto& s) {
                                   s.SetString("k", "seven");
                                   s.SetInt("k", 7);
                               },
                               7, std::nullopt},
                      TypeCase{"LastIntWins",
                               [](auto& s) {
                                   s.SetInt("k", 1);
                                   s.SetInt("k", 2);
                               },
                               2, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Keys are concatenated from game data; none of them may be read as SQL, a pattern or another key.
TEST_P(StoreValues, KeysAreStoredLiterallyAndKeptApart) {
    // Near twins differ only by a suffix, by case or by a trailing space. Others hold quotes, the
    // LIKE wildcards % and _, or the form of a bind parameter. "a\0b" and "a" would collide if
    // keys were cut at the NUL.
    const std::vector<std::string> keys = {
        "watchtounock3",
        "watchtounock",
        "cars0",
        "cars00",
        "Cars0",
        "cars0 ",
        "",
        " ",
        "it's",
        "\"quoted\"",
        "x'); DROP TABLE prefs; --",
        "' OR '1'='1",
        "cars%",
        "cars_",
        "?1",
        ":key",
        "ключ",
        "a\0b"s,
        "a",
        std::string(10000, 'k'),
        "line\nbreak",
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The value is the index plus one, so no key holds 0, which is what an absent key reads
        // as. "cars0" gets 3 and "Cars0" gets 5; if case were ignored, "cars0" would read 5 below.
        store_->SetInt(keys[i], static_cast<int>(i) + 1);
    }

    // Reading starts only after the last write, so a key overwritten by a later one shows up here.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store_->GetInt(keys[i]), static_cast<int>(i) + 1) << "key #" << i << " '" << keys[i] << "'";
    }
    // "cars1" would be found if "cars_" or "cars%" acted as a pattern, and "x" if the key with the
    // DROP TABLE text ended at its quote.
    EXPECT_FALSE(store_->HasKey("cars1"));
    EXPECT_FALSE(store_->HasKey("x"));
}

TEST_P(StoreValues, DeleteAllRemovesEveryKey) {
    store_->SetInt("money", 1500);
    store_->SetString("name", "Ada");

    store_->DeleteAll();

    EXPECT_FALSE(store_->HasKey("money"));
    EXPECT_FALSE(store_->HasKey("name"));
    // The store must stay usable after being emptied, also for a key it held before.
    store_->SetInt("money", 10);
    EXPECT_EQ(store_->GetInt("money"), 10);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreValues, ::testing::Values(Backend::OnDisk, Backend::InMemory),
                         [](const auto& info) {
                             return info.param == Backend::OnDisk ? std::string("OnDisk") : "InMemory";
                         });

class StoreRestart : public StoreFolder {};

TEST_F(StoreRestart, ValuesAndDeletionsSurviveReopening) {
    {
        // The block's end destroys the store, so the next OpenStore reads what was left on disk
        // and not a live object.
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("money", 1500);
        store->SetInt("money", 2750);
        store->SetString("name", "Ada");
        store->SetInt("cars3", 1);
    }
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("money"), 2750);
        EXPECT_EQ(store->GetString("name"), "Ada");
        EXPECT_EQ(store->GetString("money"), std::nullopt);
        // The order of these two calls must last as well: after the third opening the old keys are
        // gone, but "cars0", written after the deletion, is there.
        store->DeleteAll();
        store->SetInt("cars0", 1);
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("money"));
    EXPECT_FALSE(store->HasKey("cars3"));
    EXPECT_EQ(store->GetInt("cars0"), 1);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

TEST_F(StoreRestart, MissingDataFolderIsCreated) {
    // Two levels are missing here, as dir_ starts out empty, so creating only the last folder
    // would not be enough.
    const auto nested = dir_ / "towline" / "save";
    {
        auto store = OpenStoreIn(nested);
        ASSERT_NE(store, nullptr);
        store->SetInt("money", 5);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested / "prefs.db"));
    auto store = OpenStoreIn(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("money"), 5);
}

} // namespace
} // namespace towline_test

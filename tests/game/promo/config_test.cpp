// The "promo" section of the configuration.
#include "game/promo/ForceAcceptAll.h"
#include "game/promo/PromoConfig.h"
#include "tests/support/tls_test_server.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Loading changes process-wide state, the current configuration and the two static pins, so the
// fixture copies the configuration before the test body runs and puts it back afterwards.
struct PromoConfigFile : ::testing::Test {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    fs::path file =
        fs::temp_directory_path() / ("towline-promo-config-" + std::to_string(getpid()) + ".json");
    PromoConfig saved = PromoConfig::Current();
    ~PromoConfigFile() override {
        fs::remove(file);
        PromoConfig::Current() = saved;
        // The pins are held apart from the configuration, so restoring Current() alone would leave
        // a test's keys in force for later tests.
        ForceAcceptAll::PUB_KEY = saved.pinnedKey;
        ForceAcceptAll::BACKUP_PUB_KEY = saved.backupPinnedKey;
    }
    // The section is pasted in as raw JSON, so it can also be a list or a wrong type. The stream
    // is a temporary that closes at the end of its statement, which puts the whole text on disk
    // before Load reads it.
    engine::Result<> load(const std::string& section) {
        std::ofstream(file) << R"({"game": {}, "promo": )" << section << "}";
        return PromoConfig::Load(file);
    }
};

TEST_F(PromoConfigFile, TheShippedConfigurationReads) {
    const engine::Result<> shipped = PromoConfig::Load(fs::path(TOWLINE_CONTENT_DIR) / "config.json");
    EXPECT_TRUE(shipped.ok()) << shipped.error();
    EXPECT_EQ(PromoConfig::Current().descriptorUrl, "") << "no promotion server ships with the game";
    // Counted in hexadecimal digits, two to a byte: 540 digits are 270 bytes.
    EXPECT_EQ(PromoConfig::Current().pinnedKey.size(), 540u);
}

TEST_F(PromoConfigFile, AGoodSectionSetsTheAddressAndBothPins) {
    const std::string pin = test_support::TestServerKey::Primary().pin;
    const std::string backup = test_support::TestServerKey::Other().pin;
    const engine::Result<> loaded =
        load(R"({"descriptorUrl": "https://127.0.0.1:8443/more-apps.json", "pinnedKey": ")" + pin +
             R"(", "backupPinnedKey": ")" + backup + R"(", "logOn": true})");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(PromoConfig::Current().descriptorUrl, "https://127.0.0.1:8443/more-apps.json");
    EXPECT_TRUE(PromoConfig::Current().logOn);
    EXPECT_EQ(ForceAcceptAll::PUB_KEY, pin);
    EXPECT_EQ(ForceAcceptAll::BACKUP_PUB_KEY, backup);
}

TEST_F(PromoConfigFile, BadSectionsNameTheEntryAndChangeNothing) {
    const std::string pin = test_support::TestServerKey::Primary().pin;
    // The same key with its letters in lower case, so only the case can be the reason for refusal.
    std::string lower = pin;
    for (char& c : lower)
        c = char(std::tolower(c));
    // Each row breaks one rule. "3082" has an even number of valid digits and so gets as far as
    // the key encoding check, while "pinnedkey" shows that setting names are case-sensitive.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"descriptorUrl": "http://promo.example/a.json"})",
         "promo.descriptorUrl must be an https:// address"},
        {R"({"descriptorUrl": 5})", "promo.descriptorUrl must be an https:// address"},
        {R"({"pinnedKey": "3082"})",
         "promo.pinnedKey: a pinned key must be the DER encoding of an RSA public key"},
        {R"({"pinnedKey": ")" + lower + R"("})",
         "promo.pinnedKey: a pinned key must be upper-case hexadecimal"},
        {R"({"backupPinnedKey": ""})",
         "promo.backupPinnedKey: a pinned key must be an even, non-zero number"},
        {R"({"logOn": "yes"})", "promo.logOn must be true or false"},
        {R"({"pinnedkey": "x"})", "promo.pinnedkey is not a known setting"},
        {R"([1])", "promo must be an object"},
    };
    // Taken once, outside the loop, so a change that slips through in one case also shows in the
    // cases after it.
    const PromoConfig before = PromoConfig::Current();
    for (const auto& [section, message] : cases) {
        SCOPED_TRACE(section.substr(0, 40));
        const engine::Result<> refused = load(section);
        EXPECT_FALSE(refused.ok());
        // A search, not an equality: the file's path must stand directly before the message, but
        // other text may surround the two.
        EXPECT_NE(refused.error().find(file.string() + ": " + message), std::string::npos) << refused.error();
        EXPECT_EQ(PromoConfig::Current().pinnedKey, before.pinnedKey);
        EXPECT_EQ(PromoConfig::Current().descriptorUrl, before.descriptorUrl);
    }
}

} // namespace

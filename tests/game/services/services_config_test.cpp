// The "remoteConfig" section of the configuration: each backend, and a clear error for a bad section.
#include "game/services/ServicesConfig.h"
#include "tests/support/tls_test_server.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Writes a small config.json into a temporary folder for each test and reads it back through
// ServicesConfig::Load. The folder is made before the test and removed after it, and its name
// holds the process id, so runs side by side do not meet. The tests hand in only the
// "remoteConfig" section and check either the settings it yields or the error text.
class ServicesConfigFile : public ::testing::Test {
  protected:
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("services_" + std::to_string(getpid()));
    // Built from dir, so it must stay declared below it: members are initialized in the order of
    // declaration.
    std::filesystem::path file = dir / "config.json";
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    engine::Result<ServicesConfig> load(const std::string& section) {
        // The section is pasted in as raw JSON, so a test can also pass one of the wrong type; an
        // empty text leaves the key out. The stream is a temporary that closes at the end of the
        // statement, so the file is complete before Load reads it.
        std::ofstream(file) << "{\"game\": {}" << (section.empty() ? "" : ", \"remoteConfig\": " + section)
                            << "}";
        return ServicesConfig::Load(file);
    }
};

TEST_F(ServicesConfigFile, ReadsEachBackend) {
    auto config = load("");
    ASSERT_TRUE(config.ok()) << config.error();
    EXPECT_EQ(config->remoteConfigBackend, "none");
    config = load(R"({"backend": "file", "file": "remote.json"})");
    ASSERT_TRUE(config.ok()) << config.error();
    EXPECT_EQ(config->remoteConfigBackend, "file");
    // A relative name is taken from the folder of the configuration file, not from the working
    // directory.
    EXPECT_EQ(config->remoteConfigFile, dir / "remote.json");
    const std::string pin = test_support::TestServerKey::Primary().pin;
    config = load(R"({"backend": "https", "url": "https://127.0.0.1:4443/r.json", "pins": [")" + pin +
                  R"("], "timeoutSeconds": 5, "maxBytes": 4096})");
    ASSERT_TRUE(config.ok()) << config.error();
    EXPECT_EQ(config->remoteConfigServer.url, "https://127.0.0.1:4443/r.json");
    EXPECT_EQ(config->remoteConfigServer.pins, std::vector<std::string>{pin});
    // The one setting of 5 seconds becomes 5000 ms and fills both the total and the connect limit.
    EXPECT_EQ(config->remoteConfigServer.limits.totalTimeoutMs, 5000);
    EXPECT_EQ(config->remoteConfigServer.limits.connectTimeoutMs, 5000);
    EXPECT_EQ(config->remoteConfigServer.limits.maxBytes, 4096u);
}

TEST_F(ServicesConfigFile, ABadSectionNamesTheFileAndTheEntry) {
    const std::pair<std::string, const char*> bad[] = {
        {R"("file")", "remoteConfig must be an object"},
        {R"({"backend": "cloud"})", "remoteConfig.backend must be \"none\", \"file\" or \"https\""},
        {R"({"backend": "file"})", "remoteConfig.file must name the file"},
        {R"({"backend": "file", "file": "r.json", "path": "x"})", "remoteConfig.path is not a known setting"},
        {R"({"backend": "https", "url": "http://example.invalid/r.json", "pins": ["00"]})",
         "remoteConfig.url must be an https:// address"},
        {R"({"backend": "https", "url": "https://127.0.0.1/r.json"})", "remoteConfig.pins must list"},
        {R"({"backend": "https", "url": "https://127.0.0.1/r.json", "pins": ["abc"]})",
         "remoteConfig.pins: "},
        {R"({"backend": "https", "url": "https://127.0.0.1/r.json", "pins": [")" +
             test_support::TestServerKey::Primary().pin + R"("], "timeoutSeconds": 0})",
         "remoteConfig.timeoutSeconds must be a whole number above 0"},
    };
    for (const auto& [section, message] : bad) {
        SCOPED_TRACE(section);
        const auto config = load(section);
        EXPECT_FALSE(config.ok());
        // Searching backwards from position 0 can match only at the start, so this demands that
        // the message begins with the path of the file.
        EXPECT_EQ(config.error().rfind(file.string() + ": ", 0), 0u) << config.error();
        EXPECT_NE(config.error().find(message), std::string::npos) << config.error();
    }
}

} // namespace

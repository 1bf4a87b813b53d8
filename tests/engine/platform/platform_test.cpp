/*
 * Checks which links Platform agrees to open and how it hands them on. IsOpenableLink is tested
 * alone first, then through OpenLink, once in the default handling, where links are only recorded,
 * and then with a real child process as the desktop's handler. LogCapture objects are created
 * before the calls whose messages they should catch.
 */
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct LinkCase {
    const char* url;
    bool openable;
};

TEST(OpenLink, OnlyWellFormedAbsoluteLinksAreOpened) {
    // The refused links lack a scheme or anything after it, start with a digit or a dash, or hold
    // a space, line break or control character.
    const LinkCase cases[] = {
        {"market://details?id=com.towline.transport", true},
        {"https://example.org/page?a=1&b=2", true},
        {"mailto:team@example.org", true},
        {"", false},
        {"details?id=com.towline.transport", false}, // no scheme
        {"--help", false},                           // would read as an option of the handler
        {"1http://example.org", false},
        {"https:", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--version", false},
        {"https://example.org/\x7f", false},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.url);
        const engine::Result<> openable = engine::IsOpenableLink(c.url);
        EXPECT_EQ(openable.ok(), c.openable) << openable.error();
        // The error text must be empty exactly when the link is accepted.
        EXPECT_EQ(openable.error().empty(), c.openable);
    }
    // Well formed, but 20 + 2048 = 2068 characters long, so it is refused for its length alone.
    EXPECT_FALSE(engine::IsOpenableLink("https://example.org/" + std::string(2048, 'a')).ok());
}

TEST(OpenLink, HeadlessRunsRecordTheLinksAndRefuseBadOnesWithAnError) {
    engine::World world;
    engine::Platform& platform = engine::PlatformOf(world);
    engine::LogCapture log;
    EXPECT_TRUE(platform.OpenLink("market://details?id=com.towline.transport"));
    EXPECT_FALSE(platform.OpenLink("not a link"));
    // The refused link is missing from the record; only accepted ones are kept.
    EXPECT_EQ(platform.openedLinks(), std::vector<std::string>{"market://details?id=com.towline.transport"});
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "not opening a link: the link 'not a link'"));
}

// A stand-in for the desktop's handler that writes down the arguments it was given.
struct FakeHandler {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order they are declared.
    fs::path dir = fs::temp_directory_path() / ("towline-links-" + std::to_string(getpid()));
    fs::path program = dir / "fake-open";
    fs::path arguments = dir / "arguments";
    fs::path marker = dir / "marker";

    FakeHandler() {
        fs::create_directories(dir);
        // The script writes the number of its arguments and then each one on its own line, so a
        // link split in two would be noticed.
        std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << arguments.string()
                               << "'\n";
        // The script needs execute permission to be started as a program.
        fs::permissions(program, fs::perms::owner_all);
    }
    ~FakeHandler() { fs::remove_all(dir); }
    // Gives "" if the handler never ran.
    std::string written() const {
        std::ifstream in(arguments);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST(OpenLink, TheDesktopHandlerGetsTheLinkAsOneArgumentAndNoShellReadsIt) {
    FakeHandler handler;
    engine::World world;
    engine::Platform& platform = world.AddSystem<engine::Platform>(handler.program.string());
    platform.SetLinkHandling(engine::LinkHandling::desktop);
    // A shell reading this would end the command at ";" and run touch, with ${IFS} standing in for
    // the space that a link may not contain. The marker file would then exist.
    const std::string link =
        "https://example.org/?q=1;touch${IFS}" + handler.marker.string() + "&x=$(id)`id`";
    ASSERT_TRUE(platform.OpenLink(link));
    // The handler runs as a separate process, so its output is complete only after this wait.
    platform.WaitForLinkHandlers();
    // The leading 1 is the argument count, and the link follows unchanged, with nothing expanded.
    EXPECT_EQ(handler.written(), "1\n" + link + "\n");
    EXPECT_FALSE(fs::exists(handler.marker));
}

TEST(OpenLink, AMissingHandlerIsReportedNotFatal) {
    engine::World world;
    engine::Platform& platform = world.AddSystem<engine::Platform>("/nonexistent/towline-open");
    platform.SetLinkHandling(engine::LinkHandling::desktop);
    engine::LogCapture log;
    // The link itself is well formed, so the failure comes from starting the program.
    EXPECT_FALSE(platform.OpenLink("https://example.org/"));
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "cannot start /nonexistent/towline-open"));
}

} // namespace

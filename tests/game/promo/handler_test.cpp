// The promotion handlers: first download, cached starts, version updates, the pinned key, the icons.
#include "promo_world.h"

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace promo_test;

// The number in each picture path equals the entry's position, so "/i3.png" belongs to Icon(3).
const std::vector<App> kFive = {{"Crane", "com.towline.crane", "/i0.png"},
                                {"Rally", "com.towline.rally", "/i1.png"},
                                {"Ferry", "com.towline.ferry", "/i2.png"},
                                {"Pilot", "com.towline.pilot", "/i3.png"},
                                {"Miner", "com.towline.miner", "/i4.png"}};

// Each test serves a descriptor, creates a handler, runs a frame to start it and then settles the
// downloads before it looks at files, log and request counts.
struct PromoHandler : ::testing::Test, PromoWorld {
    std::string Icon(int i) const { return "RectangleMoreAppIcon_" + std::to_string(i) + ".png"; }
    static constexpr const char* kCopy = "MoreAppsOrbit52Rectangle.json";

    // What an earlier run of the game left: the copy of `apps` at `version` and their icons.
    void Installed(int version, const std::vector<App>& apps) {
        // Uses a real first start instead of hand-written files, so the copy and the icons are
        // exactly what the handler itself stores. This also adds requests to the server's counts.
        const std::string text = Serve(version, apps);
        MoreAppsHandlerRectangle& handler = Rectangle();
        Frame();
        Settle();
        ASSERT_EQ(ReadText(File(kCopy)), text);
        world.Destroy(&handler.sceneObject());
        Frame();
        // The flag is static and outlives the destroyed handler; clearing it makes the next
        // handler start as in a new run of the game.
        MoreAppsHandlerRectangle::_updatesChecked = false;
    }
};

TEST_F(PromoHandler, TheFirstStartDownloadsTheDescriptorAndEveryIconInOrder) {
    const std::string text = Serve(3, kFive);
    // Set after Serve, so that the 404 is the answer in force for picture 2.
    server.Route("/i2.png", test_support::TestRoute(404, "no icon"));
    MoreAppsHandlerRectangle& handler = Rectangle();
    EXPECT_EQ(MoreAppsHandlerRectangle::Instance, &handler);
    Frame();
    EXPECT_TRUE(MoreAppsHandlerRectangle::_updatesChecked);
    Settle();
    ASSERT_TRUE(handler._currentDesc);
    EXPECT_EQ(handler._currentDesc->Version, 3);
    EXPECT_EQ(handler._currentDesc->AppsCount, 5);
    EXPECT_EQ(ReadText(File(kCopy)), text) << "the copy is the downloaded text, unchanged";
    // Pictures 3 and 4 come after the failed one, so their presence shows that a failure does not
    // end the queue.
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(Exists(Icon(i))) << i;
    EXPECT_FALSE(Exists(Icon(2))) << "a failed icon leaves no file";
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "MoreAppsPage: WWW error: HTTP status 404"));
    EXPECT_TRUE(log.contains("URL =    " + server.Url("/more-apps.json")));
    // The failed picture is also asked for just once: there is no retry.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(server.RequestsFor("/i" + std::to_string(i) + ".png"), 1);
}

TEST_F(PromoHandler, ALaterStartReadsTheCopyAndDownloadsNothing) {
    Installed(3, kFive);
    // Installed has already fetched the descriptor, so the count is compared with this value and
    // not with zero.
    const int before = server.RequestsFor("/more-apps.json");
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    ASSERT_TRUE(handler._currentDesc);
    EXPECT_EQ(handler._currentDesc->AppsCount, 5);
    EXPECT_EQ(server.RequestsFor("/more-apps.json"), before);
    // Starting from a stored copy does not trigger the update check, which is why the update tests
    // call checkForUpdates themselves.
    EXPECT_FALSE(MoreAppsHandlerRectangle::_updatesChecked);
}

TEST_F(PromoHandler, AHigherVersionReplacesTheCopyAndDropsTheIconsThatLostTheirEntry) {
    Installed(3, kFive);
    const std::string kept0 = ReadText(File(Icon(0)));
    MoreAppsHandlerRectangle& handler = Rectangle();
    // Lets the handler read the stored version 3 before the server changes to version 4.
    Frame();
    // Version 4 lists three apps; entry 1 now names another app with another picture.
    const std::string next = Serve(4, {kFive[0], {"Docks", "com.towline.docks", "/docks.png"}, kFive[2]});
    handler.checkForUpdates();
    Settle();
    EXPECT_EQ(ReadText(File(kCopy)), next);
    EXPECT_EQ(handler._currentDesc->AppsCount, 3);
    // The new list has 3 entries, so positions 3 and 4 no longer exist and their files go.
    // Position 1 still exists, but its picture address differs, so its old file goes too.
    EXPECT_FALSE(Exists(Icon(3)));
    EXPECT_FALSE(Exists(Icon(4)));
    EXPECT_EQ(ReadText(File(Icon(0))), kept0) << "an unchanged entry keeps its icon";
    EXPECT_FALSE(Exists(Icon(1))) << "an entry whose picture changed is fetched again when shown";
    EXPECT_TRUE(Exists(Icon(2)));
    EXPECT_TRUE(log.contains("NewN  4"));
    EXPECT_TRUE(log.contains("OldN 3"));
}

TEST_F(PromoHandler, AnEqualOrLowerVersionChangesNothing) {
    Installed(3, kFive);
    const std::string copy = ReadText(File(kCopy));
    MoreAppsHandlerRectangle& handler = Rectangle();
    handler.logOn = true;
    Frame();
    // Covers the equal and the lower version. Both serve a single app, so a wrongly applied update
    // would show as AppsCount 1 instead of 5.
    for (int version : {3, 2}) {
        SCOPED_TRACE(version);
        Serve(version, {kFive[0]});
        handler.checkForUpdates();
        Settle();
        EXPECT_EQ(ReadText(File(kCopy)), copy);
        EXPECT_EQ(handler._currentDesc->AppsCount, 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(Exists(Icon(i)));
    }
    EXPECT_TRUE(log.contains("MoreAppsPageRectangle: Downloaded version is not new."));
}

TEST_F(PromoHandler, AServerWithAnotherKeyGetsNoRequestAndNothingIsWritten) {
    Serve(3, kFive);
    ForceAcceptAll::PUB_KEY = TestServerKey::Other().pin;
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    EXPECT_FALSE(handler._currentDesc);
    EXPECT_TRUE(fs::is_empty(data)) << "nothing is written";
    // The key is compared before the HTTP request is sent, so the server sees no request at all,
    // not merely an unused answer.
    EXPECT_EQ(server.RequestsFor("/more-apps.json"), 0);
    EXPECT_TRUE(log.contains(engine::LogLevel::error,
                             "MoreAppsPageRectangle: WWW error: the server's key is not the pinned key"));
}

TEST_F(PromoHandler, TheBackupKeyIsAcceptedWhileTheKeyIsRotated) {
    Serve(3, kFive);
    // The main pin is made wrong on purpose, so only the backup can let the connection through.
    // The last icon's file shows that the icon downloads got through as well.
    ForceAcceptAll::PUB_KEY = TestServerKey::Other().pin;
    ForceAcceptAll::BACKUP_PUB_KEY = TestServerKey::Primary().pin;
    MoreAppsHandlerNativeAds& handler = Native();
    Frame();
    Settle();
    ASSERT_TRUE(handler._currentDesc);
    EXPECT_TRUE(Exists("Orbit52_MoreAppsNativeAds.json"));
    EXPECT_TRUE(Exists("NativeAdsMoreAppIcon_4.png"));
    EXPECT_TRUE(log.contains(engine::LogLevel::debug, TestServerKey::Primary().pin))
        << "the native handler writes the key it was shown";
}

TEST_F(PromoHandler, AnUnreadableCopyIsSetAsideAndFetchedAgain) {
    const std::string text = Serve(3, kFive);
    // Cut off inside the list, so it cannot be parsed although it names the version the server
    // has. The damaged text is kept under another name, and the download follows in the same
    // start.
    WriteText(File(kCopy), "{\"Version\": 3, \"AppsList-Android\": [");
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "MoreAppsPageRectangle: Json parse error"));
    EXPECT_EQ(ReadText(File(std::string(kCopy) + ".unreadable")), "{\"Version\": 3, \"AppsList-Android\": [");
    EXPECT_EQ(ReadText(File(kCopy)), text);
    ASSERT_TRUE(handler._currentDesc);
    EXPECT_EQ(handler._currentDesc->AppsCount, 5);
}

// The server answers normally but with a web page. The text is parsed before it is stored, so a
// bad answer never becomes the copy that later starts read.
TEST_F(PromoHandler, ADownloadThatIsNotADescriptorIsNotStored) {
    server.Route("/more-apps.json", "<html>captive portal</html>");
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    EXPECT_FALSE(handler._currentDesc);
    EXPECT_FALSE(Exists(kCopy));
    EXPECT_TRUE(
        log.contains(engine::LogLevel::error, "MoreAppsPage: Error parsing downloaded descriptor file"));
}

TEST_F(PromoHandler, AnInterruptedWriteLeavesTheOldCopyWhole) {
    Installed(3, kFive);
    const std::string old = ReadText(File(kCopy));
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    // Forty entries make the text far longer than the 64-byte limit: the ids alone take 40 x 17 =
    // 680 characters. Version 9 beats 3, so the update gets as far as the write.
    std::vector<App> many(40, kFive[0]);
    Serve(9, many);
    // Files may not grow past 64 bytes while the update is written: the write fails part-way.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    // With its default action SIGXFSZ would end the process; once ignored, the oversized write
    // returns an error that the handler can deal with.
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so an ordinary process may
    // raise the soft one again.
    limit.rlim_cur = 64;
    // The limit holds for the whole process, so it would also apply to a stderr redirected to a
    // file.
    engine::Log::SetStderrEnabled(false);
    setrlimit(RLIMIT_FSIZE, &limit);
    handler.checkForUpdates();
    Settle();
    // The limit is lifted before the signal's old action returns; in the other order a long write
    // in between could end the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    engine::Log::SetStderrEnabled(true);
    EXPECT_EQ(ReadText(File(kCopy)), old);
    EXPECT_EQ(handler._currentDesc->Version, 3) << "the handler keeps the descriptor it has on disk";
    // The failed write must not leave its temporary file behind either.
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(PromoHandler, OfflineNothingIsFetchedAndNothingRetried) {
    Serve(3, kFive);
    engine::PlatformOf(world).SetNetworkReachable(false);
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    // The network is back before the 30 frames run, so zero requests means that the handler does
    // not try again, not that it could not. The offline attempt still counts as the check.
    engine::PlatformOf(world).SetNetworkReachable(true);
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_TRUE(MoreAppsHandlerRectangle::_updatesChecked);
    EXPECT_FALSE(handler._currentDesc);
    EXPECT_EQ(server.RequestsFor("/more-apps.json"), 0);
}

TEST_F(PromoHandler, IconsAreCheckedBeforeTheyAreKeptAndWhenTheyAreRead) {
    Serve(3, kFive);
    // Two ways to be refused: bytes that are not a PNG, and a proper PNG that is 2000 pixels wide.
    server.Route("/i1.png", "GIF89a not a png");
    server.Route("/i3.png", PngBytes(9, 2000, 2)); // too wide
    MoreAppsHandlerRectangle& handler = Rectangle();
    Frame();
    Settle();
    EXPECT_TRUE(Exists(Icon(0)));
    EXPECT_FALSE(Exists(Icon(1)));
    EXPECT_FALSE(Exists(Icon(3)));
    const MoreAppsCache files = handler.files();
    ASSERT_TRUE(files.GetSprite(0));
    EXPECT_EQ(files.GetSprite(0)->width, 8);
    EXPECT_FLOAT_EQ(files.GetSprite(0)->pixelsPerUnit, 40.0f);
    EXPECT_EQ(files.GetSprite(0)->pivot, glm::vec2(0.5f));
    EXPECT_EQ(files.GetSprite(1), nullptr) << "a missing icon is no picture";
    // A damaged file on disk is treated as missing and deleted.
    WriteText(File(Icon(4)), ReadText(File(Icon(4))).substr(0, 30));
    // The signature and header chunk of a PNG take 33 bytes, so the 30 left break off inside the
    // header. The read itself deletes the file, so the existence check has to come after it.
    EXPECT_EQ(files.GetSprite(4), nullptr);
    EXPECT_FALSE(Exists(Icon(4)));
}

} // namespace

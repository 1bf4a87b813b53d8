/*
 * Exercises the HTTPS client against a TLS server run by the test: key pinning, transport limits,
 * refused addresses, offline mode and the lifetime of a request. The fixture holds one world, the
 * client taken from it and the server. A typical test registers a route, builds a request pinned
 * to the server's primary key and runs world frames until the completion callback has stored the
 * response. Frames must keep running, because Get itself delivers nothing. The server's counters
 * then show what reached the other side.
 */
#include "engine/core/component.h"
#include "engine/core/world.h"
#include "engine/net/http_client.h"
#include "engine/platform/platform.h"
#include "tests/support/game_frame.h"
#include "tests/support/tls_test_server.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

using engine::HttpRequest;
using engine::HttpResponse;
using test_support::ResponseStyle;
using test_support::TestRoute;
using test_support::TestServerKey;
using test_support::TlsTestServer;

std::shared_ptr<engine::PinnedKeyCheck> pinned(std::vector<std::string> pins) {
    return std::make_shared<engine::PinnedKeyCheck>(std::move(pins));
}

struct NetTest : ::testing::Test {
    engine::World world;
    // The client is looked up in the world, so world has to be declared above it: members are
    // built in declaration order.
    engine::HttpClient& client = engine::HttpClientOf(world);
    TlsTestServer server;

    HttpRequest request(const std::string& path) {
        HttpRequest r;
        r.url = server.Url(path);
        r.certificateCheck = pinned({TestServerKey::Primary().pin});
        return r;
    }

    // Runs frames until the request's completion ran (at most 10 s of real time).
    HttpResponse fetch(HttpRequest r) {
        std::optional<HttpResponse> result;
        client.Get(std::move(r), [&](const HttpResponse& response) { result = response; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Frame delivers the completion, while the sleep gives the transfer real time to progress.
        // Without the deadline a lost completion would hang the test run.
        while (!result && std::chrono::steady_clock::now() < deadline) {
            world.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void.
        // After a timeout the caller gets a default response instead of reading an empty optional.
        EXPECT_TRUE(result) << "the request never completed";
        return result.value_or(HttpResponse{});
    }
};

TEST_F(NetTest, APinnedServerAnswersAndTheBodyArrivesOnTheMainThread) {
    server.Route("/descriptor.json", R"({"Version": 3})");
    const auto mainThread = std::this_thread::get_id();
    std::optional<std::thread::id> deliveredOn;
    std::optional<HttpResponse> result;
    client.Get(request("/descriptor.json"), [&](const HttpResponse& r) {
        deliveredOn = std::this_thread::get_id();
        result = r;
    });
    EXPECT_FALSE(result) << "a completion never runs inside Get";
    // At most 2000 rounds of at least 2 ms each, so a missing answer is given 4 s or more before
    // the ASSERT below fails.
    for (int i = 0; i < 2000 && !result; ++i) {
        world.Frame(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->ok) << result->error;
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->body, R"({"Version": 3})");
    EXPECT_EQ(result->serverKey, TestServerKey::Primary().pin);
    EXPECT_EQ(*deliveredOn, mainThread);
}

TEST_F(NetTest, TheKeyTextIsTheHexOfThePkcs1RsaPublicKey) {
    const std::string& pin = TestServerKey::Primary().pin;
    // The outer header is 4 bytes and its length field 010A says 266 more follow: 4 + 257 for the
    // modulus with its header and 5 for the exponent. That makes 270 bytes, or 540 hex digits.
    EXPECT_EQ(pin.size(), 540u);
    EXPECT_TRUE(pin.starts_with("3082010A0282010100"))
        << pin.substr(0, 20);                 // SEQUENCE { INTEGER n (257 bytes)
    EXPECT_TRUE(pin.ends_with("0203010001")); // INTEGER e = 65537 }
    EXPECT_NE(pin, TestServerKey::Other().pin);
    const engine::Result<> usable = engine::IsPinText(pin);
    EXPECT_TRUE(usable.ok()) << usable.error();
}

TEST_F(NetTest, PinTextsThatCanNeverMatchAreRefused) {
    std::string lower = TestServerKey::Primary().pin;
    for (char& c : lower)
        c = char(std::tolower(c));
    // In order: nothing, an odd number of digits, a bare start of a header, the right key in lower
    // case, one byte too many and one byte too few (538 digits are 269 bytes). The lower-case row
    // shows that the text form counts, not just the bytes.
    const std::string cases[] = {"",
                                 "ABC",
                                 "3082",
                                 lower,
                                 TestServerKey::Primary().pin + "00",
                                 TestServerKey::Primary().pin.substr(0, 538)};
    for (const std::string& text : cases) {
        const engine::Result<> usable = engine::IsPinText(text);
        EXPECT_FALSE(usable.ok()) << text.substr(0, 20);
        EXPECT_FALSE(usable.error().empty());
    }
}

TEST_F(NetTest, AnotherKeyEndsTheHandshakeBeforeTheRequestIsSent) {
    server.Route("/descriptor.json", "{}");
    HttpRequest r = request("/descriptor.json");
    r.certificateCheck = pinned({TestServerKey::Other().pin});
    const HttpResponse response = fetch(r);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "the server's key is not the pinned key");
    // The key the server presented is reported even on refusal, so a caller can see what it met.
    EXPECT_EQ(response.serverKey, TestServerKey::Primary().pin);
    EXPECT_EQ(response.body, "");
    // The server's side of the aborted handshake may finish after the client has given up.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.FailedHandshakes() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(server.FailedHandshakes(), 1);
    EXPECT_EQ(server.RequestsFor("/descriptor.json"), 0) << "no byte of the request may reach the server";
}

TEST_F(NetTest, TheBackupPinLetsTheKeyBeRotated) {
    server.Route("/a", "rotated");
    HttpRequest r = request("/a");
    // The matching key stands second, so the check has to go on after a first entry that differs.
    r.certificateCheck = pinned({TestServerKey::Other().pin, TestServerKey::Primary().pin});
    const HttpResponse response = fetch(r);
    EXPECT_TRUE(response.ok) << response.error;
    EXPECT_EQ(response.body, "rotated");
}

TEST_F(NetTest, WithoutACheckTheSystemAuthoritiesRefuseASelfSignedServer) {
    server.Route("/a", "x");
    HttpRequest r = request("/a");
    r.certificateCheck = nullptr;
    const HttpResponse response = fetch(r);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(server.RequestsFor("/a"), 0);
}

struct TransportCase {
    const char* name;
    TestRoute route;
    bool ok;
    const char* errorStart;
};

TEST_F(NetTest, TransportRules) {
    // Three times the 1000 byte limit set below. It is sent once with its length announced and
    // once without, since the client has to stop an oversized body in both cases.
    const std::string big(3000, 'x');
    const TransportCase cases[] = {
        {"ok", TestRoute(200, "hello"), true, ""},
        {"no Content-Length", TestRoute(200, "until close", ResponseStyle::noContentLength), true, ""},
        {"empty 204", TestRoute(204), true, ""},
        {"404 page is not read", TestRoute(404, "<html>gone</html>"), false, "HTTP status 404"},
        {"500", TestRoute(500, "oops"), false, "HTTP status 500"},
        {"redirect refused", TestRoute(302, "", ResponseStyle::redirect, "/elsewhere"), false,
         "HTTP status 302 (redirects are not followed)"},
        {"oversize announced", TestRoute(200, big), false, "the response is larger than 1000 bytes"},
        {"oversize streamed", TestRoute(200, big, ResponseStyle::noContentLength), false,
         "the response is larger than 1000 bytes"},
        {"truncated", TestRoute(200, "0123456789", ResponseStyle::truncated), false,
         "Transferred a partial file"},
        {"slow drip", TestRoute(200, std::string(100, 'd'), ResponseStyle::drip), false,
         "Timeout was reached"},
    };
    for (const TransportCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = "/" + std::string(c.name);
        // Each row gets a route of its own, for example "slow drip" becomes /slow-drip.
        std::replace(path.begin(), path.end(), ' ', '-');
        server.Route(path, c.route);
        HttpRequest r = request(path);
        r.limits.maxBytes = 1000;
        // Far below the 10 s that fetch waits, so the slow row ends through the client's timeout
        // and not through the test's deadline.
        r.limits.totalTimeoutMs = 600;
        const HttpResponse response = fetch(r);
        EXPECT_EQ(response.ok, c.ok) << response.error;
        EXPECT_TRUE(response.error.starts_with(c.errorStart)) << response.error;
        // A failed response carries no body, even when part of it was sent, as in the truncated
        // row.
        if (c.ok)
            EXPECT_EQ(response.body, c.route.body);
        else
            EXPECT_EQ(response.body, "");
    }
    EXPECT_EQ(server.RequestsFor("/elsewhere"), 0);
}

TEST_F(NetTest, OnlyHttpsIsFetched) {
    for (const char* url : {"http://127.0.0.1/a", "ftp://127.0.0.1/a", "file:///etc/passwd", "/a"}) {
        HttpRequest r;
        r.url = url;
        const HttpResponse response = fetch(r);
        EXPECT_FALSE(response.ok);
        EXPECT_TRUE(response.error.starts_with("only https:// addresses are fetched")) << response.error;
    }
}

TEST_F(NetTest, OfflineRequestsFailAtOnceWithoutTouchingTheNetwork) {
    server.Route("/a", "x");
    // Route and pin are both in order, so the switched-off network is the one reason left for
    // failing.
    engine::PlatformOf(world).SetNetworkReachable(false);
    const HttpResponse response = fetch(request("/a"));
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.error, "the network is not reachable");
    EXPECT_EQ(server.RequestsFor("/a"), 0);
}

// An empty component, needed just as something whose lifetime a request can be tied to.
struct Owner : engine::Component {};

TEST_F(NetTest, ARequestDiesWithItsOwner) {
    server.Route("/slow", TestRoute(200, std::string(5, 'd'), ResponseStyle::drip));
    server.Route("/other", "fine");
    engine::SceneObject& object = *world.CreateObject("owner");
    Owner& owner = *object.AddComponent<Owner>();
    bool ownedRan = false;
    client.Get(
        request("/slow"), [&](const HttpResponse&) { ownedRan = true; }, &owner);
    EXPECT_EQ(client.inFlight(), 1u);
    world.Destroy(&object);
    // One frame after Destroy is enough for the client to drop the request.
    world.Frame(kFrame);
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_TRUE(fetch(request("/other")).ok);
    // Waits in real time and runs one more frame, so that a late completion of the dropped request
    // would show up in ownedRan.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    world.Frame(kFrame);
    EXPECT_FALSE(ownedRan);
}

} // namespace

#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;
typedef struct ssl_ctx_st SSL_CTX;
typedef struct ssl_st SSL;

namespace test_support {

// An RSA-2048 key with a self-signed certificate for 127.0.0.1 and localhost, made when first asked
// for (nothing secret is ever written to disk).
struct TestServerKey {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    std::string pin; // the key as the client pins it: upper-case hex of its PKCS#1 DER

    static const TestServerKey& Primary();
    static const TestServerKey& Other(); // a second key, for the mismatch cases
};

// How a route answers.
enum class ResponseStyle {
    normal,          // status, Content-Length, body
    noContentLength, // status and body, the end marked by closing the connection
    drip,            // announces the body, then sends one byte every 100 ms
    truncated,       // announces the whole body, sends half of it and closes
    redirect,        // 302 to `location`
};

struct TestRoute {
    int status = 200;
    std::string body;
    ResponseStyle style = ResponseStyle::normal;
    std::string location;

    TestRoute(int status = 200, std::string body = {}, ResponseStyle style = ResponseStyle::normal,
              std::string location = {})
        : status(status), body(std::move(body)), style(style), location(std::move(location)) {}
};

// An HTTPS server on 127.0.0.1 (port 0) on its own threads, answering GETs from a table of routes;
// an unknown path gets a 404 page.
class TlsTestServer {
  public:
    // Listens on `port` of 127.0.0.1; 0 lets the system pick a free one.
    explicit TlsTestServer(const TestServerKey& key = TestServerKey::Primary(), int port = 0);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    void Route(const std::string& path, TestRoute route);
    void Route(const std::string& path, std::string body) { Route(path, TestRoute(200, std::move(body))); }
    std::string Url(const std::string& path) const;
    int port() const { return port_; }

    // Requests that arrived for `path` (a request counts once its head was read over TLS).
    int RequestsFor(const std::string& path) const;
    // Handshakes that did not complete (a client that refused our key).
    int FailedHandshakes() const { return failedHandshakes_; }

  private:
    void acceptLoop();
    void serve(int socket);
    void answer(SSL* ssl, const std::string& path);

    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> failedHandshakes_{0};
    mutable std::mutex mutex_;
    std::map<std::string, TestRoute> routes_;
    std::map<std::string, int> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

} // namespace test_support

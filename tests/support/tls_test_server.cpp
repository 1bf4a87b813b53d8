/*
 * Runs a small HTTPS server on loopback so client code can be tested against real TLS. The
 * constructor binds the socket and starts one accepting thread, which gives every accepted
 * connection a thread of its own. That thread does the handshake, reads one request head, looks
 * its path up in the route table and writes one reply before closing. The route table and request
 * counts are shared with the test's thread under one mutex, while the stop flag and handshake
 * count are atomics.
 */
#include "tests/support/tls_test_server.h"

#include "engine/net/key_pin.h"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {
namespace {

TestServerKey makeKey(const char* commonName) {
    TestServerKey made;
    made.key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    // X.509 versions count from zero, so 2 means version 3, which extensions require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from an hour ago to seven days ahead, so a slightly slow clock still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
    X509_set_pubkey(cert, made.key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // Issuer equals subject because the certificate signs itself.
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* san =
            X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost")) {
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(cert, san, -1);
        X509_EXTENSION_free(san);
    }
    // The signature covers the fields and extensions set above, so signing comes last.
    X509_sign(cert, made.key, EVP_sha256());
    made.certificate = cert;
    made.pin = engine::PublicKeyText(cert);
    return made;
}

bool sendAll(SSL* ssl, const std::string& bytes) {
    return bytes.empty() || SSL_write(ssl, bytes.data(), int(bytes.size())) == int(bytes.size());
}

// Builds the status line and headers up to the blank line. `extra` must carry its own line ending,
// and `length` is ignored when `withLength` is false.
std::string head(int status, const char* reason, std::size_t length, bool withLength,
                 const std::string& extra = {}) {
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nConnection: close\r\n";
    if (withLength) text += "Content-Length: " + std::to_string(length) + "\r\n";
    return text + extra + "\r\n";
}

const char* reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

const TestServerKey& TestServerKey::Primary() {
    static const TestServerKey key = makeKey("127.0.0.1");
    return key;
}

// Same name as Primary but a separately generated key, so the two differ by pin and not by host
// name.
const TestServerKey& TestServerKey::Other() {
    static const TestServerKey key = makeKey("127.0.0.1");
    return key;
}

TlsTestServer::TlsTestServer(const TestServerKey& key, int port) {
    std::signal(SIGPIPE, SIG_IGN); // a client that hangs up early only ends that answer
    context_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context_, key.certificate);
    SSL_CTX_use_PrivateKey(context_, key.key);
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(std::uint16_t(port));
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener_, 16) != 0)
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    // With port 0 the system has chosen the port during bind, so it is read back here for Url and
    // port().
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since the thread uses the context and listener at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TlsTestServer::~TlsTestServer() {
    // The order matters: once the acceptor is joined nothing else touches connections_, so it can
    // be walked without a lock. The listener and context are released only after the threads using
    // them have ended.
    stop_ = true;
    acceptor_.join();
    for (std::thread& connection : connections_)
        connection.join();
    close(listener_);
    SSL_CTX_free(context_);
}

void TlsTestServer::Route(const std::string& path, TestRoute route) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(route);
}

std::string TlsTestServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

int TlsTestServer::RequestsFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // find rather than [] keeps this const and adds no entry for a path never requested.
    auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

void TlsTestServer::acceptLoop() {
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // Waking every 50 ms lets the loop notice stop_ even when no client connects.
        if (poll(&waiting, 1, 50) <= 0) continue;
        const int socket = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        connections_.emplace_back([this, socket] { serve(socket); });
    }
}

void TlsTestServer::serve(int socket) {
    // A read that gets no data for five seconds fails, so a silent client cannot hold up the join
    // in the destructor indefinitely.
    timeval timeout{5, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    SSL* ssl = SSL_new(context_);
    SSL_set_fd(ssl, socket);
    if (SSL_accept(ssl) != 1) {
        ++failedHandshakes_;
    } else {
        std::string request;
        char buffer[1024];
        // Reads until the blank line that ends the head, giving up once 16384 bytes have come
        // without one.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
            const int got = SSL_read(ssl, buffer, sizeof buffer);
            if (got <= 0) break;
            request.append(buffer, std::size_t(got));
        }
        // The path lies between the first two spaces: in "GET /a HTTP/1.1" start is 3 and end is
        // 6, giving "/a". Without two spaces nothing is answered or counted.
        const std::size_t start = request.find(' ');
        const std::size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
        if (end != std::string::npos) answer(ssl, request.substr(start + 1, end - start - 1));
        SSL_shutdown(ssl);
    }
    SSL_free(ssl);
    close(socket);
}

void TlsTestServer::answer(SSL* ssl, const std::string& path) {
    TestRoute route(404, "<html>no such page</html>");
    {
        // The route is copied out under the lock and sent after it is released, so a slow reply
        // does not block Route or RequestsFor. Counting comes before sending, so a client holding
        // its reply is already counted.
        std::lock_guard lock(mutex_);
        ++requests_[path];
        if (auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    const std::string& body = route.body;
    switch (route.style) {
    case ResponseStyle::normal:
        sendAll(ssl, head(route.status, reasonOf(route.status), body.size(), true) + body);
        break;
    case ResponseStyle::noContentLength:
        sendAll(ssl, head(route.status, reasonOf(route.status), 0, false) + body);
        break;
    case ResponseStyle::truncated:
        // A 5-byte body is announced as 5 but only 2 bytes follow.
        sendAll(ssl, head(route.status, reasonOf(route.status), body.size(), true) +
                         body.substr(0, body.size() / 2));
        break;
    case ResponseStyle::redirect:
        sendAll(ssl, head(302, "Found", body.size(), true, "Location: " + route.location + "\r\n") + body);
        break;
    case ResponseStyle::drip:
        if (!sendAll(ssl, head(route.status, reasonOf(route.status), body.size(), true))) break;
        for (char c : body) {
            // Checking stop_ before each byte lets the destructor cut a long drip short; 20 bytes
            // would otherwise take about two seconds.
            if (stop_ || !sendAll(ssl, std::string(1, c))) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        break;
    }
}

} // namespace test_support

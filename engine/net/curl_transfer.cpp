/*
 * Sets up one curl easy handle for an HTTPS GET, gathers the body as it arrives and turns the
 * outcome into an HttpResponse. The callbacks get the transfer through their user pointer and run
 * while curl drives the handle. When one of them stops the transfer it sets a flag, since curl's
 * own code would only report a general write or TLS error. Finish reads those flags before it
 * looks at curl's code.
 */
#include "engine/net/curl_transfer.h"

#include "engine/net/curl_library.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace engine {
namespace {

bool isSuccess(long status) { return status >= 200 && status < 300; }

} // namespace

CurlTransfer::CurlTransfer(const CurlLibrary& curl, std::uint64_t id, HttpRequest request)
    : curl_(curl), id_(id), request_(std::move(request)) {
    easy_ = curl_.easy_init();
    // Taken from the member, because the parameter `request` has already been moved from.
    const HttpLimits& limits = request_.limits;
    curl_.easy_setopt(easy_, CURLOPT_URL, request_.url.c_str());
    curl_.easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "https");
    curl_.easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    // Curl runs on a thread of its own here, where time-outs based on signals must not be used.
    curl_.easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_.easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_.easy_setopt(easy_, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    curl_.easy_setopt(easy_, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    curl_.easy_setopt(easy_, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedSeconds);
    // Stops a body whose announced length is over the cap; onBody counts the bytes for one that
    // announces none. The cast matters because setopt is variadic and reads a curl_off_t.
    curl_.easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.maxBytes));
    curl_.easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    // Curl keeps this address, so the transfer must stay where it is until its handle is cleaned
    // up.
    curl_.easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_.easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorBuffer_);
    curl_.easy_setopt(easy_, CURLOPT_USERAGENT, "Towline");
    // Every request makes its own connection and handshake, so no request rides on a connection or
    // session that another request's check accepted.
    curl_.easy_setopt(easy_, CURLOPT_FRESH_CONNECT, 1L);
    curl_.easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    curl_.easy_setopt(easy_, CURLOPT_SSL_SESSIONID_CACHE, 0L);
    if (request_.certificateCheck) {
        // The pinned key is the server's identity: curl's own authority and host-name checks are off
        // and the check runs inside OpenSSL's handshake (onVerify), where a refusal aborts the
        // handshake before the request is sent.
        curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 0L);
        curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 0L);
        curl_.easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &CurlTransfer::onSslContext);
        curl_.easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
    } else {
        curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_.easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    }
}

CurlTransfer::~CurlTransfer() { curl_.easy_cleanup(easy_); }

// Returning fewer bytes than were offered makes curl abort the transfer. The cap itself is
// allowed: with maxBytes 262144 and 262000 bytes held, a chunk of 144 is stored and one of 145 is
// refused whole.
std::size_t CurlTransfer::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    long status = 0;
    transfer.curl_.easy_getinfo(transfer.easy_, CURLINFO_RESPONSE_CODE, &status);
    if (!isSuccess(status)) {
        transfer.badStatus_ = true; // an error page is never read
        return 0;
    }
    const std::size_t bytes = size * count;
    if (transfer.body_.size() + bytes > transfer.request_.limits.maxBytes) {
        transfer.oversize_ = true;
        return 0;
    }
    transfer.body_.append(data, bytes);
    return bytes;
}

int CurlTransfer::onSslContext(CURL*, void* sslContext, void* self) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    // With SSL_VERIFY_PEER a refusal from onVerify ends the handshake; without it a client would
    // carry on regardless. The callback set next replaces OpenSSL's whole chain verification.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, &CurlTransfer::onVerify, self);
    return CURLE_OK;
}

int CurlTransfer::onVerify(X509_STORE_CTX* store, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    X509* leaf = X509_STORE_CTX_get0_cert(store);
    // i2d_X509 allocates the buffer when given a null pointer, so it is freed here; the leaf is
    // only borrowed from the store and is not.
    unsigned char* der = nullptr;
    const int length = leaf ? i2d_X509(leaf, &der) : -1;
    std::vector<std::uint8_t> certificate;
    if (length > 0) certificate.assign(der, der + length);
    OPENSSL_free(der);
    // Recorded before the decision, so a refused response also reports the key that was presented.
    transfer.serverKey_ = PublicKeyText(leaf);
    if (certificate.empty() || !transfer.request_.certificateCheck->ValidateCertificate(certificate)) {
        transfer.keyRefused_ = true;
        X509_STORE_CTX_set_error(store, X509_V_ERR_CERT_REJECTED);
        return 0;
    }
    X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
}

// Call once, as an ok response takes the body with it. The order of the cases decides the message:
// a 404 with a body ends with a curl write error, but badStatus_ skips that case and the error
// becomes "HTTP status 404".
HttpResponse CurlTransfer::Finish(int code) {
    HttpResponse response;
    curl_.easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response.status);
    response.serverKey = serverKey_;
    if (keyRefused_) {
        response.error = "the server's key is not the pinned key";
    } else if (oversize_ || code == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the response is larger than " + std::to_string(request_.limits.maxBytes) + " bytes";
    } else if (code != CURLE_OK && !badStatus_) {
        response.error = curl_.easy_strerror(CURLcode(code));
        if (errorBuffer_[0]) response.error += std::string(" (") + errorBuffer_ + ")";
    } else if (!isSuccess(response.status)) {
        response.error = "HTTP status " + std::to_string(response.status);
        if (response.status >= 300 && response.status < 400)
            response.error += " (redirects are not followed)";
    } else {
        response.ok = true;
        response.body = std::move(body_);
    }
    return response;
}

} // namespace engine

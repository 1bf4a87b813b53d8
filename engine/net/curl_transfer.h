#pragma once

#include "engine/net/http_request.h"

#include <cstdint>

typedef void CURL;
typedef struct x509_store_ctx_st X509_STORE_CTX;

namespace engine {

struct CurlLibrary;

// One request on one curl easy handle, with every transport rule set on it: HTTPS only, no redirects,
// time-outs and a low-speed abort, the size cap while receiving, a fresh connection (a kept-alive one
// could have been accepted by another request's check), and the certificate check at the handshake.
class CurlTransfer {
  public:
    CurlTransfer(const CurlLibrary& curl, std::uint64_t id, HttpRequest request);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    std::uint64_t id() const { return id_; }
    CURL* handle() const { return easy_; }
    // The response, once curl reports the transfer done with `code` (a CURLcode).
    HttpResponse Finish(int code);

  private:
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    static int onSslContext(CURL*, void* sslContext, void* self);
    static int onVerify(X509_STORE_CTX* store, void* self);

    const CurlLibrary& curl_;
    std::uint64_t id_;
    HttpRequest request_;
    CURL* easy_ = nullptr;
    std::string body_;
    std::string serverKey_;
    bool oversize_ = false;
    bool badStatus_ = false;
    bool keyRefused_ = false;
    char errorBuffer_[256] = {};
};

} // namespace engine

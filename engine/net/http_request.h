#pragma once

#include "engine/net/key_pin.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// Transport limits of one request. Every request has a size cap; it is enforced while the body
// arrives, so an oversize answer is cut off, not stored.
struct HttpLimits {
    std::size_t maxBytes = 256 * 1024;
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    // A transfer slower than this many bytes a second for lowSpeedSeconds is given up.
    long lowSpeedBytesPerSecond = 16;
    long lowSpeedSeconds = 10;
};

// An HTTPS GET. Plain HTTP, redirects and any other scheme are refused.
struct HttpRequest {
    std::string url;
    HttpLimits limits;
    // With a check attached, it alone decides whether the server is accepted (it replaces the
    // certificate-authority and host-name checks); without one, the system's authorities are used.
    std::shared_ptr<const CertificateCheck> certificateCheck;
};

struct HttpResponse {
    bool ok = false;       // a 2xx answer received whole and within the size cap
    long status = 0;       // the HTTP status, 0 when none arrived
    std::string body;      // only for an ok answer
    std::string error;     // why it is not ok, in one line
    std::string serverKey; // the text of the key the server presented, when a check looked at it
};

} // namespace engine

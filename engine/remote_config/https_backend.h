#pragma once

#include "engine/net/http_request.h"
#include "engine/remote_config/remote_config_backend.h"

#include <string>
#include <vector>

namespace engine {

class World;

// Where a server's remote values come from: an HTTPS address answering with the same JSON object as
// the local file, the server's key pinned at the handshake like every download of the game, and the
// transport's limits.
struct HttpsBackendSettings {
    std::string url;
    std::vector<std::string> pins;
    HttpLimits limits{.maxBytes = 64 * 1024, .connectTimeoutMs = 10'000, .totalTimeoutMs = 20'000};
};

// Fetches through the world's HTTP client. The server answering 429 (too many requests) is a
// throttled fetch, tried again no sooner than a minute later; any other failure (no network, another
// key, a time-out, an oversize or bad answer) fails the fetch and says why.
class HttpsBackend : public RemoteConfigBackend {
  public:
    static constexpr int kThrottleSeconds = 60;

    HttpsBackend(World& world, HttpsBackendSettings settings);
    ~HttpsBackend() override;

    DependencyStatus CheckDependencies() override;
    void Fetch(std::function<void(FetchResult)> done) override;

  private:
    World& world_;
    HttpsBackendSettings settings_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true); // answers after the backend are dropped
};

} // namespace engine

#pragma once

#include "engine/core/system.h"
#include "engine/net/http_request.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class World;
class NetworkThread;

using HttpRequestId = std::uint64_t;

// The one HTTP client of a world. Requests run on a network thread, so no frame waits for the
// network; every completion is delivered on the main thread, in the world's update. A request made
// while the platform reports no network fails at once (delivered the same way). A request with an
// owner is cancelled when the owner is destroyed: its completion never runs.
class HttpClient : public System {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    explicit HttpClient(World& world);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId Get(HttpRequest request, Completion done, const Component* owner = nullptr);
    void Cancel(HttpRequestId id);
    // Requests whose completion has not run yet.
    std::size_t inFlight() const { return waiting_.size(); }

    // Runs the completions of the requests that have finished.
    void Deliver();
    void Update() override { Deliver(); }
    void ComponentGoingAway(Component& component) override;

  private:
    struct Waiting {
        Completion done;
        const Component* owner;
    };

    World& world_;
    HttpRequestId nextId_ = 1;
    std::unordered_map<HttpRequestId, Waiting> waiting_;
    std::vector<std::pair<HttpRequestId, HttpResponse>> refused_; // failed before reaching the network
    std::unique_ptr<NetworkThread> thread_;
};

// The HTTP client of a world, created on first use.
HttpClient& HttpClientOf(World& world);

} // namespace engine

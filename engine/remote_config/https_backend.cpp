/*
 * Fetches remote values with one GET under a pinned-key check and sorts the response into
 * throttled, failed or successful. The callback given to the client may run after the backend is
 * gone, so it captures no this: it owns its copies of url and done, and shares alive_, which the
 * destructor sets to false.
 */
#include "engine/remote_config/https_backend.h"

#include "engine/net/http_client.h"
#include "engine/platform/json_file.h"
#include "engine/remote_config/file_backend.h"

namespace engine {

HttpsBackend::HttpsBackend(World& world, HttpsBackendSettings settings)
    : world_(world), settings_(std::move(settings)) {}

HttpsBackend::~HttpsBackend() { *alive_ = false; }

// The configuration checks these when it is read; a backend made otherwise is refused here.
DependencyStatus HttpsBackend::CheckDependencies() {
    for (const std::string& pin : settings_.pins)
        if (!IsPinText(pin)) return DependencyStatus::UnavailableInvalid;
    // An empty pin list passes the loop above, so it is refused here; the scheme must be in lower
    // case to match.
    if (settings_.pins.empty() || !settings_.url.starts_with("https://"))
        return DependencyStatus::UnavailableInvalid;
    return DependencyStatus::Available;
}

void HttpsBackend::Fetch(std::function<void(FetchResult)> done) {
    HttpRequest request;
    request.url = settings_.url;
    request.limits = settings_.limits;
    request.certificateCheck = std::make_shared<PinnedKeyCheck>(settings_.pins);
    const std::string url = settings_.url;
    HttpClientOf(world_).Get(
        std::move(request), [alive = alive_, url, done = std::move(done)](const HttpResponse& response) {
            if (!*alive) return;
            FetchResult result;
            // Tested before ok, so a 429 is reported as throttled whatever ok says; an answer at
            // 12:00:00 gives an end time of 12:01:00.
            if (response.status == 429) {
                result.failureReason = FetchFailureReason::Throttled;
                result.throttledEndTime =
                    std::chrono::system_clock::now() + std::chrono::seconds(kThrottleSeconds);
            } else if (!response.ok) {
                result.problem = url + ": " + response.error;
            } else if (Result<RemoteValues> values = ParseRemoteValues(response.body, url)) {
                result.values = std::move(*values);
                result.status = LastFetchStatus::Success;
            } else {
                result.problem = values.error();
            }
            done(std::move(result));
        });
}

} // namespace engine

/*
 * Accepts requests on the main thread, runs them on one network thread and brings the responses
 * back for Deliver to hand out. Get records the completion under a new id, then either queues a
 * refusal or passes a CurlTransfer to the thread. The two sides share only the vectors and the
 * stop flag guarded by the mutex, and a curl wakeup tells the thread to look at them. An id counts
 * as in flight until its entry in waiting_ is erased, so a response without an entry is dropped.
 */
#include "engine/net/http_client.h"

#include "engine/core/world.h"
#include "engine/net/curl_library.h"
#include "engine/net/curl_transfer.h"
#include "engine/platform/platform.h"

#include <csignal>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace engine {

// Runs curl's multi interface on its own thread. The main thread hands it transfers and
// cancellations; it hands back finished responses.
class NetworkThread {
  public:
    // run() starts inside this initialiser, so thread_ must stay the last member: everything the
    // thread uses has to be constructed first.
    explicit NetworkThread(const CurlLibrary& curl)
        : curl_(curl), multi_(curl.multi_init()), thread_([this] { run(); }) {}
    // The join comes first, since active_ and multi_ belong to the network thread until it ends.
    // Each easy handle then leaves the multi handle before its transfer cleans it up, and the
    // multi handle goes last.
    ~NetworkThread() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        curl_.multi_wakeup(multi_);
        thread_.join();
        for (auto& [easy, transfer] : active_)
            curl_.multi_remove_handle(multi_, easy);
        active_.clear();
        curl_.multi_cleanup(multi_);
    }

    void Start(std::unique_ptr<CurlTransfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        curl_.multi_wakeup(multi_);
    }
    void Cancel(HttpRequestId id) {
        {
            std::lock_guard lock(mutex_);
            cancelled_.push_back(id);
        }
        curl_.multi_wakeup(multi_);
    }
    std::vector<std::pair<HttpRequestId, HttpResponse>> TakeFinished() {
        std::lock_guard lock(mutex_);
        return std::exchange(finished_, {});
    }

  private:
    void run() {
        // A server that closes early must not end the game with SIGPIPE.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        while (takeWork()) {
            int running = 0;
            curl_.multi_perform(multi_, &running);
            collectFinished();
            // Sleeps until a socket is ready, curl has a time-out due, a wakeup arrives or a
            // second has passed. A wakeup sent before the poll begins is not lost: it makes the
            // poll return at once.
            curl_.multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
    }

    // Adds new transfers and drops cancelled ones; false once the thread should stop.
    bool takeWork() {
        std::lock_guard lock(mutex_);
        if (stop_) return false;
        // New transfers are added before cancellations are applied, so a request started and
        // cancelled between two passes is found in active_ and dropped.
        for (auto& transfer : incoming_) {
            curl_.multi_add_handle(multi_, transfer->handle());
            active_.emplace(transfer->handle(), std::move(transfer));
        }
        incoming_.clear();
        for (HttpRequestId id : cancelled_)
            for (auto it = active_.begin(); it != active_.end(); ++it)
                if (it->second->id() == id) {
                    curl_.multi_remove_handle(multi_, it->first);
                    active_.erase(it);
                    break;
                }
        cancelled_.clear();
        return true;
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_.multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = active_.find(message->easy_handle);
            if (it == active_.end()) continue;
            // Finish needs the easy handle, and the message is only valid until the handle is
            // removed, so both are read first. The id is copied because erasing the entry destroys
            // the transfer.
            HttpResponse response = it->second->Finish(message->data.result);
            const HttpRequestId id = it->second->id();
            curl_.multi_remove_handle(multi_, it->first);
            active_.erase(it);
            std::lock_guard lock(mutex_);
            finished_.emplace_back(id, std::move(response));
        }
    }

    const CurlLibrary& curl_;
    CURLM* multi_;
    std::mutex mutex_;
    bool stop_ = false;
    std::vector<std::unique_ptr<CurlTransfer>> incoming_;
    std::vector<HttpRequestId> cancelled_;
    std::vector<std::pair<HttpRequestId, HttpResponse>> finished_;
    std::unordered_map<CURL*, std::unique_ptr<CurlTransfer>> active_; // network thread only
    std::thread thread_;
};

namespace {

HttpResponse refusal(std::string error) {
    HttpResponse response;
    response.error = std::move(error);
    return response;
}

} // namespace

HttpClient::HttpClient(World& world) : world_(world) {}

HttpClient::~HttpClient() = default;

// Refusals also wait for Deliver, so the caller has the id before its completion can run. Curl is
// loaded, and the thread started, only for a request that passes the checks before it.
HttpRequestId HttpClient::Get(HttpRequest request, Completion done, const Component* owner) {
    const HttpRequestId id = nextId_++;
    waiting_.emplace(id, Waiting{std::move(done), owner});
    if (!PlatformOf(world_).isNetworkReachable()) {
        refused_.emplace_back(id, refusal("the network is not reachable"));
    } else if (!request.url.starts_with("https://")) {
        refused_.emplace_back(id,
                              refusal("only https:// addresses are fetched, not \"" + request.url + "\""));
    } else if (const Result<const CurlLibrary*> curl = LoadCurl(); !curl) {
        refused_.emplace_back(id, refusal(curl.error()));
    } else {
        if (!thread_) thread_ = std::make_unique<NetworkThread>(**curl);
        thread_->Start(std::make_unique<CurlTransfer>(**curl, id, std::move(request)));
    }
    return id;
}

void HttpClient::Cancel(HttpRequestId id) {
    // Erasing the entry is what stops the completion, even if the response has already finished.
    // The thread is told so that it can drop a running transfer, and it ignores an id it does not
    // hold.
    if (waiting_.erase(id) && thread_) thread_->Cancel(id);
}

void HttpClient::Deliver() {
    auto finished = thread_ ? thread_->TakeFinished() : std::vector<std::pair<HttpRequestId, HttpResponse>>{};
    for (auto& entry : refused_)
        finished.push_back(std::move(entry));
    // Cleared before any completion runs, so a request refused inside a completion waits for the
    // next Deliver.
    refused_.clear();
    for (auto& [id, response] : finished) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) continue; // cancelled
        // The completion is moved out and its entry erased before the call, because it may call
        // Get or Cancel and change waiting_.
        Completion done = std::move(it->second.done);
        waiting_.erase(it);
        if (done) done(response);
    }
}

void HttpClient::ComponentGoingAway(Component& component) {
    // Ids are collected first, because Cancel erases from waiting_ and would break the loop over
    // it.
    std::vector<HttpRequestId> owned;
    for (const auto& [id, waiting] : waiting_)
        if (waiting.owner == &component) owned.push_back(id);
    for (HttpRequestId id : owned)
        Cancel(id);
}

HttpClient& HttpClientOf(World& world) {
    if (HttpClient* existing = world.system<HttpClient>()) return *existing;
    return world.AddSystem<HttpClient>(world);
}

} // namespace engine

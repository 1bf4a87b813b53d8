#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work finished on another thread, handed to the main thread. Any thread may Post; the main thread
// runs what was posted, in posting order, when it calls RunPosted.
class CompletionQueue {
  public:
    void Post(std::function<void()> completion);
    // Runs everything posted before this call; completions posted while it runs wait for the next.
    void RunPosted();
    bool empty() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> posted_;
};

} // namespace engine

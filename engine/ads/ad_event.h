#pragma once

#include "engine/core/object.h"

#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

namespace engine {

// A call-back list of an ad object (loaded, failed to load, opening, closed, ...). A receiver that is
// a scene object or component is called only while it exists, so an ad that finishes loading after
// its wrapper is gone calls nobody. Handlers may be added from any thread.
template <class... Args>
class AdEvent {
  public:
    template <class T>
    void Add(T* receiver, void (T::*method)(Args...)) {
        if constexpr (std::is_base_of_v<Object, T>) {
            std::weak_ptr<const void> alive = receiver->lifeToken();
            Add([receiver, method, alive](Args... a) {
                if (!alive.expired()) (receiver->*method)(a...);
            });
        } else {
            Add([receiver, method](Args... a) { (receiver->*method)(a...); });
        }
    }

    void Add(std::function<void(Args...)> handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }

    void Raise(Args... args) const {
        std::vector<std::function<void(Args...)>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = handlers_;
        }
        for (const auto& handler : snapshot)
            handler(args...);
    }

    std::size_t count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void(Args...)>> handlers_;
};

} // namespace engine

#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

// A class-wide event. Handlers are added and removed by identity (object and member function);
// raising calls every handler subscribed at that moment, in subscription order, so a handler may
// unsubscribe itself or others while the event runs.
//
// Adding and removing replace the whole handler list under a small lock, so subscriptions made from
// several threads at once (ad networks deliver on their own threads) are never lost; raising copies
// the list's pointer under the same lock and calls the handlers outside it, so a handler may
// subscribe or raise again. (A plain mutex rather than std::atomic<std::shared_ptr>: libstdc++ 12
// builds that one on a lock ThreadSanitizer cannot see.)
template <class... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Handler added{identity(object, method), [object, method](Args... a) { (object->*method)(a...); }};
        replace([&](const List& current) {
            auto next = std::make_shared<List>(current);
            next->push_back(added);
            return next;
        });
    }

    // Removes the most recent subscription with this identity, like removing a delegate.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const Identity id = identity(object, method);
        replace([&](const List& current) -> std::shared_ptr<List> {
            for (auto it = current.rbegin(); it != current.rend(); ++it) {
                if (it->id != id) continue;
                auto next = std::make_shared<List>(current);
                next->erase(next->begin() + (std::distance(it, current.rend()) - 1));
                return next;
            }
            return nullptr; // not subscribed: nothing to replace
        });
    }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> handlers = snapshot();
        if (!handlers) return;
        for (const Handler& h : *handlers)
            h.call(args...);
    }

    std::size_t count() const {
        const std::shared_ptr<const List> handlers = snapshot();
        return handlers ? handlers->size() : 0;
    }
    void Clear() {
        std::shared_ptr<const List> dropped; // released outside the lock
        std::lock_guard lock(mutex_);
        dropped.swap(handlers_);
    }

  private:
    struct Identity {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> method{};
        bool operator==(const Identity&) const = default;
    };
    struct Handler {
        Identity id;
        std::function<void(Args...)> call;
    };
    using List = std::vector<Handler>;

    template <class T>
    static Identity identity(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Identity::method));
        Identity id{object, {}};
        std::memcpy(id.method.data(), &method, sizeof(method));
        return id;
    }

    std::shared_ptr<const List> snapshot() const {
        std::lock_guard lock(mutex_);
        return handlers_;
    }

    // Builds a new list from the current one and swaps it in. A null result from `next` leaves the
    // list as it is.
    template <class Make>
    void replace(Make next) {
        static const List empty;
        std::shared_ptr<const List> replaced; // released outside the lock
        std::lock_guard lock(mutex_);
        std::shared_ptr<const List> replacement = next(handlers_ ? *handlers_ : empty);
        if (!replacement) return;
        replaced = std::exchange(handlers_, std::move(replacement));
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const List> handlers_;
};

} // namespace engine

#pragma once

#include <array>
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A class-wide event. Handlers are added and removed by identity (object and member function);
// raising calls every handler subscribed at that moment, in subscription order, so a handler may
// unsubscribe itself or others while the event runs.
//
// Adding and removing replace the whole handler list with a compare-and-swap retry loop, so
// subscriptions made from several threads at once (ad networks deliver on their own threads) are
// never lost, and raising reads one consistent list without taking a lock.
template <class... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        Handler added{identity(object, method), [object, method](Args... a) { (object->*method)(a...); }};
        Replace([&](const List& current) {
            auto next = std::make_shared<List>(current);
            next->push_back(added);
            return next;
        });
    }

    // Removes the most recent subscription with this identity, like removing a delegate.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const Identity id = identity(object, method);
        Replace([&](const List& current) -> std::shared_ptr<List> {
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
        const std::shared_ptr<const List> snapshot = handlers_.load();
        if (!snapshot) return;
        for (const Handler& h : *snapshot) h.call(args...);
    }

    std::size_t count() const {
        const std::shared_ptr<const List> snapshot = handlers_.load();
        return snapshot ? snapshot->size() : 0;
    }
    void Clear() { handlers_.store(nullptr); }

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

    // Builds a new list from the current one and swaps it in, retrying when another thread replaced
    // the list in between. A null result from `next` leaves the list as it is.
    template <class Make>
    void Replace(Make next) {
        std::shared_ptr<const List> current = handlers_.load();
        while (true) {
            static const List empty;
            std::shared_ptr<const List> replacement = next(current ? *current : empty);
            if (!replacement) return;
            if (handlers_.compare_exchange_weak(current, std::move(replacement))) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
};

} // namespace engine

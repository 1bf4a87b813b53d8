#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// A class-wide event. Handlers are added and removed by identity (object and member function);
// raising calls every handler subscribed at that moment, in subscription order, so a handler may
// unsubscribe itself or others while the event runs.
template <class... Args>
class Event {
  public:
    template <class T>
    void Add(T* object, void (T::*method)(Args...)) {
        handlers_.push_back({identity(object, method), [object, method](Args... a) { (object->*method)(a...); }});
    }

    // Removes the most recent subscription with this identity, like removing a delegate.
    template <class T>
    void Remove(T* object, void (T::*method)(Args...)) {
        const Identity id = identity(object, method);
        for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
            if (it->id == id) {
                handlers_.erase(std::next(it).base());
                return;
            }
        }
    }

    void Raise(Args... args) const {
        const std::vector<Handler> snapshot = handlers_;
        for (const Handler& h : snapshot) h.call(args...);
    }

    std::size_t count() const { return handlers_.size(); }
    void Clear() { handlers_.clear(); }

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

    template <class T>
    static Identity identity(T* object, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(Identity::method));
        Identity id{object, {}};
        std::memcpy(id.method.data(), &method, sizeof(method));
        return id;
    }

    std::vector<Handler> handlers_;
};

} // namespace engine

#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

// Why something failed, said so that the reader knows what to change: "controls.json: 'Jump' is not
// a button". Made by Fail and turned into any Result.
struct Failure {
    std::string message;
};

inline Failure Fail(std::string message) { return {std::move(message)}; }

// The outcome of an operation that can fail: its value, or the message of a Failure. Result<> (no
// value) is a plain success or failure. Callers must look at it; where nobody can act on a failure the
// edge of the program logs it.
//
//   Result<int> r = ParseCount(text);
//   if (!r) return Fail("count: " + r.error());
//   use(*r);
template <class T = void>
class [[nodiscard]] Result {
  public:
    template <class U = T, class = std::enable_if_t<std::is_convertible_v<U&&, T> &&
                                                    !std::is_same_v<std::decay_t<U>, Failure> &&
                                                    !std::is_same_v<std::decay_t<U>, Result>>>
    Result(U&& value) : value_(std::forward<U>(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The failure's message; empty on success.
    const std::string& error() const { return error_; }

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

  private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : failed_(true), error_(std::move(failure.message)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

  private:
    bool failed_ = false;
    std::string error_;
};

// Success without a value: `return Ok();`.
inline Result<> Ok() { return {}; }

} // namespace engine

#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace engine {

// Why something failed, said so that the reader knows what to change: "controls.json: 'Jump' is not
// a button". Made by Fail and turned into any Result. `code` keeps the system's reason where a caller
// acts on it (a missing file read as defaults, a full disk told to the player).
struct Failure {
    std::string message;
    std::error_code code;
};

inline Failure Fail(std::string message, std::error_code code = {}) { return {std::move(message), code}; }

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
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The failure's message; empty on success.
    const std::string& error() const { return failure_.message; }
    // The system's reason of the failure, if it had one.
    std::error_code code() const { return failure_.code; }
    // The failure as it is, to pass on as another Result: `if (!r) return r.failure();`.
    const Failure& failure() const { return failure_; }

    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

  private:
    std::optional<T> value_;
    Failure failure_;
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return failure_.message; }
    std::error_code code() const { return failure_.code; }
    const Failure& failure() const { return failure_; }

  private:
    bool failed_ = false;
    Failure failure_;
};

// Success without a value: `return Ok();`.
inline Result<> Ok() { return {}; }

// A value that is always there to use, with a one-line warning for the caller to pass on when it is
// not empty: for a read that cannot fail but may have had to make do (defaults in place of a broken
// file, a damaged file set aside).
template <class T>
struct [[nodiscard]] Warned {
    T value;
    std::string warning;
};

} // namespace engine

#pragma once
// The outcome of loading or parsing: a value, or an error message that names
// what and where (file, line, object).
#include <optional>
#include <string>
#include <utility>

namespace tb {

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: implicit success
    // NOLINTNEXTLINE(performance-unnecessary-value-param): it is moved in; the check misreads the move in a template
    static Result failure(std::string error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const std::string& error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

struct Ok {};
using Status = Result<Ok>;
inline Status success() { return Ok{}; }

}  // namespace tb

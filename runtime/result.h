#pragma once
// A value or the reason there is none. Parsers of outside input return this
// instead of throwing, so bad files and replies never escape as exceptions.
#include <optional>
#include <string>
#include <utility>

namespace bv {

template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result fail(std::string why) {
        Result r;
        r.error_ = std::move(why);
        return r;
    }
    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return *value_; }
    T& value() { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const std::string& error() const { return error_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

// For operations that return nothing but may fail.
class Status {
public:
    Status() = default;
    static Status fail(std::string why) {
        Status s;
        s.error_ = std::move(why);
        s.failed_ = true;
        return s;
    }
    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    bool failed_ = false;
};

}  // namespace bv

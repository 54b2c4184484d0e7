#pragma once
// Outcome of loading an animation file: the value, or a message that names
// the file and the offending field.
#include <optional>
#include <string>
#include <utility>

namespace rh::anim {

template <class T>
class LoadResult {
public:
    static LoadResult success(T value) {
        LoadResult r;
        r.value_ = std::move(value);
        return r;
    }
    static LoadResult failure(std::string message) {
        LoadResult r;
        r.error_ = std::move(message);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    std::optional<T> value_;
    std::string error_;
};

}  // namespace rh::anim

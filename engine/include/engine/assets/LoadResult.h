#pragma once
// A loaded value, or the reason it could not be loaded.

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace engine {

/// Either a value or an error text a person can read.
template <typename T>
class LoadResult {
public:
    static LoadResult Ok(T value) {
        LoadResult result;
        result.m_value = std::move(value);
        return result;
    }
    static LoadResult Fail(std::string error) {
        LoadResult result;
        result.m_error = std::move(error);
        return result;
    }

    bool HasValue() const { return m_value.has_value(); }
    explicit operator bool() const { return HasValue(); }

    const T& Value() const& {
        assert(m_value && "LoadResult has no value; read Error()");
        return *m_value;
    }
    T&& Value() && {
        assert(m_value && "LoadResult has no value; read Error()");
        return std::move(*m_value);
    }
    const T& operator*() const& { return Value(); }
    const T* operator->() const { return &Value(); }
    /// The value, or `fallback` when loading failed.
    T ValueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }

    /// Empty when there is a value.
    const std::string& Error() const { return m_error; }

private:
    LoadResult() = default;
    std::optional<T> m_value;
    std::string m_error;
};

}  // namespace engine

#pragma once
// A hash map keyed by text that is searched with a std::string_view without copying it.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace qmodules::config {

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};

template <typename V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

}  // namespace qmodules::config

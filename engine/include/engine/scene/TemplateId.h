#pragma once
// The identity of a registered template.

#include <cstdint>
#include <functional>

namespace engine {

/// Names one registered template for the life of the process; ids are never reused, so a stale
/// id finds nothing rather than another template. The default id is none.
struct TemplateId {
    std::uint32_t value = 0;

    constexpr bool IsValid() const { return value != 0; }
    constexpr bool operator==(const TemplateId&) const = default;
};

}  // namespace engine

template <>
struct std::hash<engine::TemplateId> {
    std::size_t operator()(engine::TemplateId id) const noexcept { return std::hash<std::uint32_t>{}(id.value); }
};

#pragma once
// A 4-vector of floats, the value type of 4-vector configuration fields.

namespace qmodules::config {

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    bool operator==(const Vec4&) const = default;
};

}  // namespace qmodules::config

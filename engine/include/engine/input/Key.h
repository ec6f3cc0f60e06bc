#pragma once
// Keyboard keys, independent of the window library; the window backend maps its key codes to these.

#include <cstdint>

namespace engine {

/// A physical key. Values are contiguous from 0 so a key indexes a table.
enum class Key : std::uint8_t {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Space, Enter, Escape, Backspace, Tab, Delete,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count,
};

inline constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(Key::Count);

}  // namespace engine

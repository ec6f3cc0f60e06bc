#pragma once
// The boot entry: runs once per process before the first scene loads.

#include <string>

namespace game {

class GlobalObjects;

/// Instantiates the "GlobalObjects" template, whose component builds every service.
class Bootstrapper {
public:
    /// TWEEN_CAPACITY tweens are reserved before the first tween is made, so play allocates none.
    static constexpr std::size_t TWEEN_CAPACITY = 400;

    /// Start-up hook. Answers false when the game cannot run (no "GlobalObjects" template, a
    /// settings asset or the configuration unreadable); `LastError()` then says why.
    static bool Initialize();
    /// Loads and instantiates "GlobalObjects"; nullptr when the template is missing or failed.
    static GlobalObjects* InstantiateGlobalObjects();
    /// Why the last `Initialize` failed; empty after a success.
    static const std::string& LastError();
};

}  // namespace game

#pragma once
// A tracker's say in whether leaving the application pauses the analytics session.

namespace qmodules::analytics {

/// While any tracker's token is active, leaving and re-entering the application neither pauses
/// nor resumes the session (an advert or a system dialog in front of the game, say).
struct SessionInterruptionToken {
    bool isActive = false;
};

}  // namespace qmodules::analytics

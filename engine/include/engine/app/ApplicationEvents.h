#pragma once
// Notifications about the application as a whole: leaving and re-entering it, and quitting.

#include "engine/util/Signal.h"

namespace engine {

/// What the platform reports about the process's life, for systems that must react to it (the
/// analytics session, saving before the process may be killed). The window backend reports focus
/// loss and minimising as a pause and their end as a resume; a phone backend would report going to
/// the background. Main thread only.
class ApplicationEvents {
public:
    /// Sent with true when the application stops being in front of the player, with false when it
    /// is back. Never sent twice in a row with the same value.
    static Signal<bool>& ApplicationPaused();
    /// Sent once when the application is about to end (window closed, quit asked for).
    static Signal<>& ApplicationQuitting();

    /// Reports a pause or a resume; a report equal to the current state is ignored.
    static void ReportPaused(bool paused);
    /// Reports the end of the application; only the first report is sent on.
    static void ReportQuitting();

    static bool IsPaused();
};

}  // namespace engine

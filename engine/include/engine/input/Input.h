#pragma once
// The frame's input: the primary pointer and the keyboard, fed as a queue of events.

#include <cstddef>

#include "engine/input/Key.h"
#include "engine/math/Vec.h"

namespace engine {

/// Input as the game reads it during a frame. The window backend (or a test) feeds tagged events
/// as they arrive; `BeginFrame`, called once per frame by the loop before the updates, turns the
/// queue into this frame's state. Main thread only.
///
/// The primary pointer is the mouse's first button or the first touch. Positions are screen
/// pixels, origin top-left, y down.
///
/// One change per button per frame: when a press and its release (or a key's down and up) arrive
/// within one frame, the frame sees the press and the release stays queued for the next frame,
/// with every event after it, so order is kept and a quick tap is never lost. A press while the
/// pointer is already held, or a release while it is not, only moves the pointer.
///
/// Every event carries the moment it happened on the real-time clock (`Time::RealTime`), which
/// may lie before the frame that reads it: a slow frame reads what happened while it ran.
class Input {
public:
    /// The primary pointer went down in this frame.
    static bool PointerDown();
    /// The primary pointer is held (it went down in this frame or before and is not up yet).
    static bool PointerHeld();
    /// The primary pointer went up in this frame.
    static bool PointerUp();
    /// Where the pointer is, as of the last event applied.
    static Vec2 PointerPosition();
    /// When the pointer's press or release of this frame happened (real-time clock); for a held
    /// pointer, when its press happened.
    static double PointerChangeTime();
    /// The pointer is known to have stayed down for `seconds` since its press happened: it is
    /// held in this frame, and an earlier frame read the input `seconds` or more after the press
    /// and found it held. A release that happened before that moment is read by that earlier
    /// frame at the latest, so a quick tap never reads as held, however long the frames take.
    static bool PointerHeldFor(double seconds);

    /// The key went down in this frame.
    static bool KeyDown(Key key);
    /// The key is held.
    static bool KeyHeld(Key key);
    /// The key went up in this frame.
    static bool KeyUp(Key key);

    /// The pointer went down (up) at `position`, now or `at` on the real-time clock.
    static void FeedPointerDown(Vec2 position);
    static void FeedPointerDown(Vec2 position, double at);
    static void FeedPointerMove(Vec2 position);
    static void FeedPointerUp(Vec2 position);
    static void FeedPointerUp(Vec2 position, double at);
    /// A key went down (`down` true) or up. Repeats of a held key are not presses.
    static void FeedKey(Key key, bool down = true);

    /// Applies the queued events to this frame's state (see the class comment).
    static void BeginFrame();
    /// Events fed and not applied yet.
    static std::size_t QueuedEventCount();
    /// Forgets every event and state. For tests and a fresh run.
    static void Reset();
};

}  // namespace engine

/*
 * Turns pointer and key events into state that stays fixed between frames. The Feed functions only
 * append to a queue held by the current Context, and BeginFrame applies that queue in order, so an
 * event shows in the queries once BeginFrame has run. Down and up flags last one frame, while held
 * flags last until the opposite event or Reset. A frame takes at most one press or release of the
 * pointer and one of each key; what follows waits for the next frame.
 */
#include "engine/input/Input.h"

#include <array>
#include <vector>

#include "app/ContextState.h"
#include "engine/app/Context.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
using InputState = detail::InputState;
using EventKind = InputState::EventKind;
using Event = InputState::Event;

InputState& State() { return Context::Current().State().input; }

// Out-of-range keys share slot 0. FeedKey drops whatever maps there, so that slot stays false and
// queries for such keys answer false.
std::size_t Index(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return index < KEY_COUNT ? index : 0;
}

void Push(Event event) { State().queue.push_back(event); }
}  // namespace

bool Input::PointerDown() { return State().pointerDown; }
bool Input::PointerHeld() { return State().pointerHeld; }
bool Input::PointerUp() { return State().pointerUp; }
Vec2 Input::PointerPosition() { return State().pointerPosition; }
double Input::PointerChangeTime() { return State().pointerChangeTime; }

// Measures up to the previous poll, not the current one. With a press at 1.00 and polls at 1.01,
// 1.51 and 1.52, a wait of 0.5 is still false at 1.51 (1.01 - 1.00) and true at 1.52 (1.51 -
// 1.00).
bool Input::PointerHeldFor(double seconds) {
    const InputState& s = State();
    // A press read in this frame was not seen held by an earlier one.
    constexpr double TOLERANCE = 1e-9;
    return s.pointerHeld && !s.pointerDown && s.previousPollTime - s.pointerChangeTime + TOLERANCE >= seconds;
}

bool Input::KeyDown(Key key) { return State().keyDown[Index(key)]; }
bool Input::KeyHeld(Key key) { return State().keyHeld[Index(key)]; }
bool Input::KeyUp(Key key) { return State().keyUp[Index(key)]; }

void Input::FeedPointerDown(Vec2 position) { FeedPointerDown(position, Time::RealTime()); }
void Input::FeedPointerDown(Vec2 position, double at) { Push({EventKind::PointerDown, Key::Unknown, position, at}); }
void Input::FeedPointerMove(Vec2 position) { Push({EventKind::PointerMove, Key::Unknown, position, Time::RealTime()}); }
void Input::FeedPointerUp(Vec2 position) { FeedPointerUp(position, Time::RealTime()); }
void Input::FeedPointerUp(Vec2 position, double at) { Push({EventKind::PointerUp, Key::Unknown, position, at}); }
void Input::FeedKey(Key key, bool down) {
    if (Index(key) == 0) return;
    Push({down ? EventKind::KeyDown : EventKind::KeyUp, key, {}});
}

void Input::BeginFrame() {
    InputState& s = State();
    s.previousPollTime = s.pollTime;
    s.pollTime = Time::RealTime();
    s.pointerDown = false;
    s.pointerUp = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);

    bool pointerChanged = false;
    std::array<bool, KEY_COUNT> keyChanged{};
    std::size_t applied = 0;
    for (; applied < s.queue.size(); ++applied) {
        const Event& event = s.queue[applied];
        bool deferred = false;
        switch (event.kind) {
            case EventKind::PointerMove:
                s.pointerPosition = event.position;
                break;
            case EventKind::PointerDown:
            case EventKind::PointerUp: {
                const bool down = event.kind == EventKind::PointerDown;
                // A repeated press or release only moves the pointer; leaving the change time
                // alone keeps a running hold from restarting.
                if (down == s.pointerHeld) {
                    s.pointerPosition = event.position;
                } else if (pointerChanged) {
                    // Down, up, down queued together take three frames, so a tap shorter than a
                    // frame still reports both its press and its release.
                    deferred = true;
                } else {
                    s.pointerHeld = down;
                    (down ? s.pointerDown : s.pointerUp) = true;
                    s.pointerPosition = event.position;
                    // The event's own time, not the poll's, so a deferred press still counts from
                    // when it happened.
                    s.pointerChangeTime = event.at;
                    pointerChanged = true;
                }
                break;
            }
            case EventKind::KeyDown:
            case EventKind::KeyUp: {
                const bool down = event.kind == EventKind::KeyDown;
                const std::size_t k = Index(event.key);
                if (down == s.keyHeld[k]) break;
                if (keyChanged[k]) {
                    deferred = true;
                } else {
                    s.keyHeld[k] = down;
                    (down ? s.keyDown : s.keyUp)[k] = true;
                    keyChanged[k] = true;
                }
                break;
            }
        }
        // Stops at the first deferred event, even if later ones concern other keys, so events
        // never overtake each other. It is not counted in applied and heads the queue next frame.
        if (deferred) break;
    }
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

std::size_t Input::QueuedEventCount() { return State().queue.size(); }

// Clears held state without raising up flags; a release fed afterwards changes nothing and is
// ignored.
void Input::Reset() {
    InputState& s = State();
    s.queue.clear();
    s.pointerHeld = s.pointerDown = s.pointerUp = false;
    s.pointerPosition = {};
    s.pointerChangeTime = s.pollTime = s.previousPollTime = 0.0;
    s.keyHeld.fill(false);
    s.keyDown.fill(false);
    s.keyUp.fill(false);
}

}  // namespace engine

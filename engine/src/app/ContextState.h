#pragma once
// The state of the engine's smaller systems (input, the device's description, the application's
// notifications, cameras, the interface), kept in the context that owns them. Only the systems'
// own files and the context read it; everything else goes through the systems' static calls.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Key.h"
#include "engine/math/Vec.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Ref.h"
#include "engine/ui/DrawList.h"
#include "engine/util/Signal.h"

namespace engine {
class Camera;
namespace ui {
class Button;
class Canvas;
class ITextMeasurer;
class LayoutGroup;
class RectTransform;
}  // namespace ui

namespace detail {

struct InputState {
    enum class EventKind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    struct Event {
        EventKind kind;
        Key key;
        Vec2 position;
        /// When it happened, on the real-time clock.
        double at = 0.0;
    };
    std::vector<Event> queue;
    bool pointerHeld = false;
    bool pointerDown = false;
    bool pointerUp = false;
    Vec2 pointerPosition{};
    double pointerChangeTime = 0.0;
    // The real-time clock when this frame and the one before read their events.
    double pollTime = 0.0;
    double previousPollTime = 0.0;
    std::array<bool, KEY_COUNT> keyHeld{};
    std::array<bool, KEY_COUNT> keyDown{};
    std::array<bool, KEY_COUNT> keyUp{};
};

struct PlatformState {
    Vec2Int screenSize{1080, 1920};
    std::optional<ScreenOrientation> orientation;
    std::optional<PixelRect> safeArea;
    float dpi = 96.0f;
    std::string applicationVersion = "0.1.0";
    std::string productName = "Daymerge";
    std::string platformName = "Linux";
    Platform::UrlOpener urlOpener;
};

struct ApplicationEventsState {
    Signal<bool> paused;
    Signal<> quitting;
    bool isPaused = false;
    bool quitReported = false;
};

struct UiEventState {
    Ref<ui::Button> pressed;
    bool pressTaken = false;
    bool pointerTaken = false;
    int modalBlocks = 0;
};

struct UiRebuilderState {
    std::vector<Ref<ui::RectTransform>> pending;
    std::vector<Ref<ui::RectTransform>> working;
    bool rebuilding = false;
};

struct UiTreeState {
    struct CanvasEntry {
        ui::Canvas* canvas;
        std::uint64_t sequence;
    };
    std::vector<CanvasEntry> canvases;
    std::uint64_t nextSequence = 0;
    std::vector<CanvasEntry> ordered;
    std::vector<ui::Canvas*> roots;
    std::vector<ui::LayoutGroup*> groups;
};

struct UiState {
    UiEventState events;
    UiRebuilderState rebuilder;
    UiTreeState tree;
    ui::DrawList drawList;
    // Set when a frame skipped building the list, so the next reader builds it.
    bool drawListStale = false;
};

/// Everything above, for one context.
struct ContextState {
    InputState input;
    PlatformState platform;
    ApplicationEventsState applicationEvents;
    std::vector<Camera*> enabledCameras;
    UiState ui;
    /// Set by the backend of the application that owns the context; nullptr: the estimate.
    ui::ITextMeasurer* textMeasurer = nullptr;
};

}  // namespace detail
}  // namespace engine

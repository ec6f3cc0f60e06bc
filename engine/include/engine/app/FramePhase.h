#pragma once
// The phases of one frame, in the order the loop runs them.

#include <cstddef>
#include <string_view>

namespace engine {

/// See `Application::RunFrame` for what each phase does.
enum class FramePhase {
    PollInput,
    Update,
    Routines,
    Tweens,
    LateUpdate,
    Destruction,
    MainThreadPosts,
    SceneLoads,
    Render,
};

inline constexpr std::size_t FRAME_PHASE_COUNT = 9;

constexpr std::string_view FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::PollInput:
            return "PollInput";
        case FramePhase::Update:
            return "Update";
        case FramePhase::Routines:
            return "Routines";
        case FramePhase::Tweens:
            return "Tweens";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::Destruction:
            return "Destruction";
        case FramePhase::MainThreadPosts:
            return "MainThreadPosts";
        case FramePhase::SceneLoads:
            return "SceneLoads";
        case FramePhase::Render:
            return "Render";
    }
    return "?";
}

}  // namespace engine

#pragma once
// What the frame loop needs of a platform: events in, frames out.

#include <string_view>

namespace engine {

/// What the frame loop tells the backend about the frame it ends.
struct FrameInfo {
    /// No frame follows this one: the frame limit is reached, or a quit was asked for.
    bool last = false;
    /// The run has a frame limit, so its last frame is known when it comes.
    bool limited = false;
};

/// The window (or its absence) behind the frame loop. A backend feeds `Input` from its events
/// and shows what the renderers drew; the loop calls it from the main thread only.
class IBackend {
public:
    virtual ~IBackend() = default;

    /// Called once by the application that runs the backend, with the application's context
    /// current: the backend describes its device to that context (screen size, dots per inch,
    /// the text measurer of its fonts).
    virtual void Attach() {}

    /// Reads the pending events; answers false once the user asked to quit.
    virtual bool PollEvents() = 0;
    /// Starts the picture of a frame (clears it); the renderers draw after this.
    virtual void BeginFrame() = 0;
    /// Ends the picture of a frame.
    virtual void EndFrame(const FrameInfo& frame) = 0;
    /// Shows the finished picture.
    virtual void Present() = 0;

    virtual std::string_view Name() const = 0;

    /// Whether anything draws the interface's draw list; when not, the frame leaves it unbuilt
    /// until someone asks for it.
    virtual bool DrawsInterface() const { return true; }
};

}  // namespace engine

#pragma once
// Requests to lay out groups of interface objects again, carried out once per frame.

#include <cstddef>

namespace engine::ui {

class RectTransform;

/// Collects layout requests during the frame and carries them out once, late in the frame
/// before the interface is drawn (see `UiSystem`), however many requests came. Requests are
/// made for you when a rectangle's size or anchors change, when a rectangle or a layout group
/// is enabled or disabled, and when a group's own size changed since it last laid out.
class LayoutRebuilder {
public:
    /// Asks for the layout that `rect` takes part in to be redone this frame: the groups on it
    /// and on the chain of its ancestors that have groups, from the highest one down.
    static void MarkLayoutForRebuild(RectTransform& rect);
    /// Lays out the groups on `rect` and below it now, parents before children.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

    /// Carries out the requests (the frame loop's step; a test may call it).
    static void RebuildPending();
    static std::size_t PendingCount();
};

}  // namespace engine::ui

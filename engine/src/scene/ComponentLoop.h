#pragma once
// The components that run every frame: those waiting for Start, and those that update.

#include <cstddef>
#include <vector>

namespace engine {
class Component;
}

namespace engine::detail {

/// Keeps the enabled components in the order they were enabled. A component is entered when it
/// gets `OnEnable` and left when it gets `OnDisable`; leaving only clears its slot, so the lists
/// can change while they are being walked.
class ComponentLoop {
public:
    static ComponentLoop& Instance();

    void Add(Component& component);
    void Remove(Component& component);

    /// `Start` for every enabled component that has not started, including those enabled by
    /// another's `Start`; they then take part in this frame's updates.
    void RunStarts();
    /// `Update` for the started components; those that start later wait for the next frame.
    void RunUpdates();
    void RunLateUpdates();

    void Clear();

private:
    enum ListId { PENDING_START = 0, UPDATING = 1 };
    struct List {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    void Enter(List& list, ListId id, Component& component);
    void Compact(List& list);

    List m_lists[2];
    int m_walking = 0;
};

}  // namespace engine::detail

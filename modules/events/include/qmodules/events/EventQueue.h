#pragma once
// The first-in first-out queue of events waiting for delivery, holding copies of them.

#include <cstddef>
#include <memory>
#include <vector>

#include "qmodules/events/IEvent.h"

namespace qmodules::events {

/// Events sent while a delivery runs, waiting for theirs.
///
/// An event sent from inside a listener usually lives in that listener's frame, which is gone
/// before the event's turn comes, so the queue keeps a copy. Copies are placed in reusable blocks
/// that are rewound when the queue runs empty, so a steady flow of such sends allocates nothing
/// once the blocks and the index have grown to the largest backlog seen.
class EventQueue {
public:
    explicit EventQueue(std::size_t capacity);
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;
    ~EventQueue();

    /// Appends a copy of `event` (of its dynamic type) and returns the copy.
    const IEvent& PushCopy(const IEvent& event);
    /// As PushCopy, moving from `event`.
    const IEvent& PushMove(IEvent& event);

    bool Empty() const { return m_head == m_events.size(); }
    std::size_t Size() const { return m_events.size() - m_head; }
    const IEvent& Front() const { return *m_events[m_head]; }

    /// Destroys the copy at the head; rewinds the storage once nothing waits.
    void PopFront();
    /// Destroys every waiting copy.
    void Clear();

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };

    void* Allocate(std::size_t size, std::size_t alignment);
    void Rewind();

    std::vector<const IEvent*> m_events;
    std::size_t m_head = 0;
    std::vector<Block> m_blocks;
    std::size_t m_block = 0;
    std::size_t m_offset = 0;
};

}  // namespace qmodules::events

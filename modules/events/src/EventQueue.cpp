#include "qmodules/events/EventQueue.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace qmodules::events {

namespace {

// Room for a few dozen ordinary events; a larger event gets a block of its own size.
constexpr std::size_t BLOCK_SIZE = 4096;

std::size_t AlignUp(std::size_t offset, std::size_t alignment) {
    return (offset + alignment - 1) / alignment * alignment;
}

}  // namespace

EventQueue::EventQueue(std::size_t capacity) { m_events.reserve(capacity); }

EventQueue::~EventQueue() { Clear(); }

const IEvent& EventQueue::PushCopy(const IEvent& event) {
    const EventIdentity identity = event.Identity();
    const EventType& type = *identity.type;
    void* storage = Allocate(type.Size(), type.Alignment());
    const IEvent* copy = type.CopyInto(storage, identity.object);
    m_events.push_back(copy);
    return *copy;
}

const IEvent& EventQueue::PushMove(IEvent& event) {
    const EventIdentity identity = event.Identity();
    const EventType& type = *identity.type;
    void* storage = Allocate(type.Size(), type.Alignment());
    // The identity's view is const only because Identity() is; the event itself is not.
    const IEvent* moved = type.MoveInto(storage, const_cast<void*>(identity.object));
    m_events.push_back(moved);
    return *moved;
}

void EventQueue::PopFront() {
    const IEvent* event = m_events[m_head++];
    event->~IEvent();
    if (Empty()) {
        Rewind();
    }
}

void EventQueue::Clear() {
    while (!Empty()) {
        PopFront();
    }
    Rewind();
}

void* EventQueue::Allocate(std::size_t size, std::size_t alignment) {
    for (;;) {
        for (; m_block < m_blocks.size(); ++m_block, m_offset = 0) {
            const Block& block = m_blocks[m_block];
            const auto base = reinterpret_cast<std::uintptr_t>(block.bytes.get());
            const std::size_t start = AlignUp(base + m_offset, alignment) - base;
            if (start + size <= block.size) {
                m_offset = start + size;
                return block.bytes.get() + start;
            }
        }
        // A larger (or over-aligned) event gets a block with room for it.
        const std::size_t blockSize = std::max(BLOCK_SIZE, size + alignment);
        m_blocks.push_back({std::make_unique<std::byte[]>(blockSize), blockSize});
        m_block = m_blocks.size() - 1;
        m_offset = 0;
    }
}

void EventQueue::Rewind() {
    m_events.clear();
    m_head = 0;
    m_block = 0;
    m_offset = 0;
}

}  // namespace qmodules::events

#pragma once
// The click call-backs of a control: added and removed by id or by owner.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/util/Connection.h"

namespace engine::ui {

/// Identifies one listener of a `ClickEvent`; 0 is never handed out.
using ListenerId = std::uint64_t;

/// Listeners called in the order they were added. Listeners may add and remove listeners while
/// the event is being delivered: one added then is first called by the next click, one removed
/// then is not called after. An exception from a listener is logged and the others still run.
class ClickEvent {
public:
    using Listener = std::function<void()>;

    ClickEvent() = default;
    ClickEvent(const ClickEvent&) = delete;
    ClickEvent& operator=(const ClickEvent&) = delete;

    /// Adds a listener for as long as the answered connection lasts (either may end first). An
    /// empty listener is not added (the connection holds nothing).
    Connection Subscribe(Listener listener);

    /// Adds a listener; `owner` (any address, never dereferenced) lets `RemoveListeners` find all
    /// of an object's listeners at once. Keep the id to remove just this one. An empty listener
    /// is not added (answers 0).
    ListenerId AddListener(Listener listener, const void* owner = nullptr);
    /// Answers false when the id is not listening (already removed, or never added here).
    bool RemoveListener(ListenerId id);
    /// Removes every listener added with this owner; answers how many.
    std::size_t RemoveListeners(const void* owner);
    void RemoveAllListeners();
    std::size_t ListenerCount() const;

    /// Calls the listeners.
    void Invoke();

private:
    struct Entry {
        ListenerId id = 0;
        const void* owner = nullptr;
        Listener listener;
        bool removed = false;
    };
    void Compact();

    // What the connections reach; made at the first subscription, gone with the event.
    struct Source final : engine::detail::ConnectionSource {
        explicit Source(ClickEvent& event) : event(event) {}
        void DisconnectEntry(std::uint64_t id) override { event.RemoveListener(id); }
        ClickEvent& event;
    };

    std::vector<Entry> m_entries;
    std::shared_ptr<Source> m_source;
    ListenerId m_lastId = 0;
    int m_invoking = 0;
};

}  // namespace engine::ui

#pragma once
// A process-wide list of callbacks that trackers raise and the analytics module listens to.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace qmodules::analytics {

/// Callbacks can be added and removed from any thread: the list is an immutable snapshot swapped
/// in with a compare-and-swap loop, so raising the notification never sees a half-changed list.
/// Raising is not locked; a callback removed while a raise is under way may still be called once.
template <typename... Args>
class TrackerNotification {
public:
    using Callback = std::function<void(Args...)>;
    /// Identifies one added callback for its removal (callbacks themselves cannot be compared).
    using Handle = std::uint64_t;

    Handle Add(Callback callback) {
        const Handle handle = m_nextHandle.fetch_add(1, std::memory_order_relaxed);
        auto current = m_entries.load();
        for (;;) {
            auto next = std::make_shared<List>(current ? *current : List{});
            next->push_back(Entry{handle, callback});
            std::shared_ptr<const List> replacement = std::move(next);
            if (m_entries.compare_exchange_weak(current, replacement)) return handle;
        }
    }

    /// Answers whether a callback with this handle was registered.
    bool Remove(Handle handle) {
        auto current = m_entries.load();
        for (;;) {
            if (!current) return false;
            auto next = std::make_shared<List>();
            for (const auto& entry : *current) {
                if (entry.handle != handle) next->push_back(entry);
            }
            if (next->size() == current->size()) return false;
            std::shared_ptr<const List> replacement = std::move(next);
            if (m_entries.compare_exchange_weak(current, replacement)) return true;
        }
    }

    bool HasCallbacks() const {
        auto current = m_entries.load();
        return current && !current->empty();
    }

    /// Calls every callback of the current snapshot in the order they were added.
    template <typename... CallArgs>
    void Invoke(CallArgs&&... args) const {
        auto current = m_entries.load();
        if (!current) return;
        for (const auto& entry : *current) entry.callback(args...);
    }

    void Clear() { m_entries.store(nullptr); }

private:
    struct Entry {
        Handle handle;
        Callback callback;
    };
    using List = std::vector<Entry>;

    std::atomic<std::shared_ptr<const List>> m_entries;
    std::atomic<Handle> m_nextHandle{1};
};

}  // namespace qmodules::analytics

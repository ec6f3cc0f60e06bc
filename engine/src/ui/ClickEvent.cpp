/*
 * Keeps a list of click listeners and calls them in the order they were added. Removal only marks
 * an entry; Compact erases marked entries once no delivery is running, so listeners may add or
 * remove others while being called.
 */
#include "engine/ui/ClickEvent.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace engine::ui {

ListenerId ClickEvent::AddListener(Listener listener, const void* owner) {
    // Id 0 means nothing was added; Subscribe answers it with an empty connection.
    if (!listener) return 0;
    m_entries.push_back(Entry{++m_lastId, owner, std::move(listener), false});
    return m_lastId;
}

Connection ClickEvent::Subscribe(Listener listener) {
    const ListenerId id = AddListener(std::move(listener));
    if (id == 0) return {};
    if (m_source == nullptr) m_source = std::make_shared<Source>(*this);
    return Connection(m_source, id);
}

bool ClickEvent::RemoveListener(ListenerId id) {
    for (auto& entry : m_entries) {
        if (entry.id == id && !entry.removed) {
            entry.removed = true;
            Compact();
            return true;
        }
    }
    return false;
}

std::size_t ClickEvent::RemoveListeners(const void* owner) {
    std::size_t removed = 0;
    for (auto& entry : m_entries) {
        // Owners are compared by address alone, so null removes the listeners registered with a
        // null owner.
        if (!entry.removed && entry.owner == owner) {
            entry.removed = true;
            ++removed;
        }
    }
    Compact();
    return removed;
}

void ClickEvent::RemoveAllListeners() {
    for (auto& entry : m_entries) entry.removed = true;
    Compact();
}

std::size_t ClickEvent::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& entry) { return !entry.removed; }));
}

void ClickEvent::Compact() {
    // During a delivery the indices being walked must stay put; the delivery compacts at its end.
    if (m_invoking == 0) std::erase_if(m_entries, [](const Entry& entry) { return entry.removed; });
}

void ClickEvent::Invoke() {
    ++m_invoking;
    // The count is fixed up front: a listener added during the delivery waits for the next click,
    // while one removed before its turn is skipped.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_entries[i].removed) continue;
        // A copy: the listener may add listeners, and the vector may move while it runs.
        Listener listener = m_entries[i].listener;
        try {
            listener();
        } catch (const std::exception& e) {
            log::Error("A click listener failed: {}", e.what());
        } catch (...) {
            log::Error("A click listener failed with an unknown exception");
        }
    }
    // A listener may invoke the event again; only the outermost delivery brings this to 0 and
    // compacts.
    --m_invoking;
    Compact();
}

}  // namespace engine::ui

#pragma once
// A multicast call-back list whose handlers may connect and disconnect during a delivery.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Identifies one connection of a `Signal`; 0 is never handed out.
using ConnectionId = std::uint64_t;

/// Calls every connected handler in connection order. Handlers connected during a delivery are
/// first called by the next one; a handler disconnected during a delivery is not called after.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    /// Connects a handler; keep the id to disconnect it.
    ConnectionId Connect(Handler handler) {
        auto entry = std::make_shared<Entry>(Entry{++m_lastId, std::move(handler), true});
        m_entries.push_back(entry);
        return entry->id;
    }

    /// Disconnects the handler; answers false when the id is not connected.
    bool Disconnect(ConnectionId id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->connected = false;
                m_entries.erase(it);
                return true;
            }
        }
        return false;
    }

    void Emit(Args... args) {
        // The snapshot keeps the entries alive and the order fixed while handlers change the list.
        auto snapshot = m_entries;
        for (const auto& entry : snapshot) {
            if (entry->connected) entry->handler(args...);
        }
    }

    std::size_t Count() const { return m_entries.size(); }

    void Clear() {
        for (auto& entry : m_entries) entry->connected = false;
        m_entries.clear();
    }

private:
    struct Entry {
        ConnectionId id;
        Handler handler;
        bool connected;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    ConnectionId m_lastId = 0;
};

}  // namespace engine

#pragma once
// A multicast call-back list whose handlers may connect and disconnect during a delivery.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/util/Connection.h"

namespace engine {

/// Identifies one connection of a `Signal`; 0 is never handed out.
using ConnectionId = std::uint64_t;

/// Calls every connected handler in connection order. Handlers connected during a delivery are
/// first called by the next one; a handler disconnected during a delivery is not called after.
/// Moving a signal keeps its connections; it cannot be copied.
template <typename... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    Signal(Signal&& other) noexcept
        : m_entries(std::move(other.m_entries)), m_lastId(other.m_lastId), m_source(std::move(other.m_source)) {
        if (m_source != nullptr) m_source->signal = this;
    }
    Signal& operator=(Signal&& other) noexcept {
        if (this != &other) {
            Clear();
            m_entries = std::move(other.m_entries);
            m_lastId = other.m_lastId;
            m_source = std::move(other.m_source);
            if (m_source != nullptr) m_source->signal = this;
        }
        return *this;
    }
    ~Signal() = default;

    /// Connects a handler for as long as the answered connection lasts (either may end first).
    Connection Subscribe(Handler handler) {
        const ConnectionId id = Connect(std::move(handler));
        if (m_source == nullptr) m_source = std::make_shared<Source>(*this);
        return Connection(m_source, id);
    }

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
    // What the connections reach; it follows the signal when the signal moves.
    struct Source final : detail::ConnectionSource {
        explicit Source(Signal& owner) : signal(&owner) {}
        void DisconnectEntry(std::uint64_t id) override { signal->Disconnect(id); }
        Signal* signal;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    ConnectionId m_lastId = 0;
    std::shared_ptr<Source> m_source;
};

}  // namespace engine

#pragma once
// A connection to an engine signal that ends with its holder.

#include <utility>

#include "engine/util/Signal.h"

namespace qmodules::sceneloader {

/// Connects a handler to a signal and disconnects it when destroyed or assigned over. Move-only;
/// the signal must outlive it.
template <typename... Args>
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(engine::Signal<Args...>& signal, typename engine::Signal<Args...>::Handler handler)
        : m_signal(&signal), m_id(signal.Connect(std::move(handler))) {}
    ScopedConnection(ScopedConnection&& other) noexcept
        : m_signal(std::exchange(other.m_signal, nullptr)), m_id(std::exchange(other.m_id, 0)) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_signal = std::exchange(other.m_signal, nullptr);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    bool Connected() const { return m_signal != nullptr; }
    void Disconnect() {
        if (m_signal != nullptr) std::exchange(m_signal, nullptr)->Disconnect(m_id);
    }

private:
    engine::Signal<Args...>* m_signal = nullptr;
    engine::ConnectionId m_id = 0;
};

}  // namespace qmodules::sceneloader

#pragma once
// A connection to a call-back list that ends when its owner does.
//
//     class Popup : public Component {
//         engine::Connection _close;
//         void OnEnable() override {
//             if (auto* button = _closeButton.Get()) _close = button->OnClick().Subscribe([this] { Close(); });
//         }
//         void OnDisable() override { _close.Disconnect(); }   // or nothing: the destructor ends it
//     };
//
// Choices made here:
// - Move-only: one object stands for one connection; assigning over one ends the one it held.
// - Either side may go first. The list keeps its entries in a shared state that connections
//   reach through a weak pointer, so a connection that outlives its list ends nothing, and a list
//   that is moved keeps its connections.

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {
/// The side of a call-back list that its connections reach.
class ConnectionSource {
public:
    virtual ~ConnectionSource() = default;
    /// Removes the entry with this id, if it is still there.
    virtual void DisconnectEntry(std::uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Connection {
public:
    /// Holds nothing.
    Connection() noexcept = default;
    Connection(std::weak_ptr<detail::ConnectionSource> source, std::uint64_t id) noexcept
        : m_source(std::move(source)), m_id(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : m_source(std::move(other.m_source)), m_id(std::exchange(other.m_id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_source = std::move(other.m_source);
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    ~Connection() { Disconnect(); }

    /// Ends the connection now; afterwards this holds nothing.
    void Disconnect() noexcept {
        if (m_id != 0) {
            if (auto source = m_source.lock()) source->DisconnectEntry(m_id);
            m_source.reset();
            m_id = 0;
        }
    }

    /// Whether a connection is held and its list still exists.
    bool Connected() const noexcept { return m_id != 0 && !m_source.expired(); }
    explicit operator bool() const noexcept { return Connected(); }

private:
    std::weak_ptr<detail::ConnectionSource> m_source;
    std::uint64_t m_id = 0;
};

}  // namespace engine

#pragma once
// A registration on a bus that ends when its owner does.
//
//     class EnergyDisplay : public engine::Component {
//         qmodules::events::Subscription _energyChanged;
//         void Start() override {
//             _energyChanged = EventBus::singleton().Subscribe(Callback(this, &EnergyDisplay::OnEnergyChanged));
//         }
//     };  // the destructor removes the registration; no OnDestroy needed
//
// Choices made here:
// - Move-only: one subscription object stands for one registration, and moving it hands the
//   registration over. Assigning over a subscription removes the registration it held first.
// - The bus treats equal registrations as one (see IReadOnlyEventBus), so two subscriptions of
//   an equal callback share it and the first one to end removes it. Subscribe each callback once.
// - A subscription keeps a pointer to its bus: end it before the bus goes. The process-wide bus
//   is never destroyed, so members of components and services need no care.

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "qmodules/events/Callback.h"
#include "qmodules/events/IEventListener.h"

namespace qmodules::events {

class IReadOnlyEventBus;

class [[nodiscard]] Subscription {
public:
    /// Holds nothing.
    Subscription() noexcept = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept { TakeFrom(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    /// Removes the registration now; afterwards the subscription holds nothing.
    void Reset() noexcept {
        if (m_remove != nullptr) {
            RemoveFunction remove = std::exchange(m_remove, nullptr);
            remove(*this);
            m_bus = nullptr;
            m_listener = nullptr;
            m_name.clear();
        }
    }

    /// Whether a registration is held.
    bool Active() const noexcept { return m_remove != nullptr; }
    explicit operator bool() const noexcept { return Active(); }

private:
    friend class IReadOnlyEventBus;
    using RemoveFunction = void (*)(Subscription&) noexcept;

    static constexpr std::size_t CALLBACK_SIZE = sizeof(Callback<int>);

    void TakeFrom(Subscription& other) noexcept {
        m_remove = std::exchange(other.m_remove, nullptr);
        m_bus = std::exchange(other.m_bus, nullptr);
        m_listener = std::exchange(other.m_listener, nullptr);
        std::memcpy(m_callback, other.m_callback, CALLBACK_SIZE);
        m_name = std::move(other.m_name);
        other.m_name.clear();
    }

    /// The callback of a callback registration, as the bytes of the `Callback<T>` it was made from.
    template <class T>
    void StoreCallback(const Callback<T>& callback) noexcept {
        static_assert(sizeof(Callback<T>) == CALLBACK_SIZE && std::is_trivially_copyable_v<Callback<T>>,
                      "callbacks of every event type have one trivially copyable layout");
        std::memcpy(m_callback, &callback, CALLBACK_SIZE);
    }
    template <class T>
    Callback<T> LoadCallback() const noexcept {
        Callback<T> callback;
        std::memcpy(&callback, m_callback, CALLBACK_SIZE);
        return callback;
    }

    RemoveFunction m_remove = nullptr;
    IReadOnlyEventBus* m_bus = nullptr;
    IEventListener<>* m_listener = nullptr;
    alignas(void*) unsigned char m_callback[CALLBACK_SIZE] = {};
    std::string m_name;
};

}  // namespace qmodules::events

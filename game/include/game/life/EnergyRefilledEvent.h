#pragma once
// The player pressed the refill button and got energy for it.

#include <cstdint>

#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the energy display after a refill press changed the energy.
class EnergyRefilledEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(EnergyRefilledEvent, qmodules::events::IEvent);

    explicit EnergyRefilledEvent(std::int32_t amount) : _amount(amount) {}
    /// Energy given by the refill.
    std::int32_t Amount() const { return _amount; }

private:
    std::int32_t _amount;
};

}  // namespace game

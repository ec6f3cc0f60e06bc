#pragma once
// The energy balance changed.

#include <cstdint>

#include "qmodules/events/IEvent.h"

namespace game {

/// Published by the energy service after every change that it stores; carries the new balance.
class EnergyChangedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(EnergyChangedEvent, qmodules::events::IEvent);

    explicit EnergyChangedEvent(std::int32_t amount) : _amount(amount) {}

    std::int32_t Amount() const { return _amount; }

private:
    std::int32_t _amount;
};

}  // namespace game

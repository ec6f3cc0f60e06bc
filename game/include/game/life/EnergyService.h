#pragma once
// The energy that generators spend, one unit per generated item.

#include <cstdint>

namespace game {

class IConfigService;

/// Holds the energy balance in memory; a run starts with the configured `initialEnergy`. The
/// balance is never negative. Every stored change is published as an `EnergyChangedEvent`.
class EnergyService {
public:
    /// Starts from 0 and adds `initialEnergy` of the first settings record, which publishes the
    /// first energy event. Without a settings record the run starts with no energy (logged).
    explicit EnergyService(const IConfigService& configService);

    std::int32_t EnergyAmount() const { return _energyAmount; }

    /// Adds delta. A result below 0 leaves the balance at 0 and publishes nothing; otherwise the
    /// new balance is stored and published (also for a delta of 0). A result past the 32-bit
    /// range stays at the largest value.
    void ChangeEnergyAmount(std::int32_t delta);

private:
    std::int32_t _energyAmount = 0;
};

}  // namespace game

#pragma once
// Base of the configuration loaders: holds the tracker that hears which configuration loaded.

#include <memory>
#include <string>
#include <vector>

#include "qmodules/config/GameConfigurationTracker.h"

namespace qmodules::config {

class ADataLoader {
public:
    virtual ~ADataLoader() = default;

    /// The tracker told the name of each loaded configuration; may be empty.
    const std::shared_ptr<GameConfigurationTracker>& tracker() const { return m_tracker; }
    void SetTracker(std::shared_ptr<GameConfigurationTracker> tracker) { m_tracker = std::move(tracker); }

    /// Passes the configuration's name to the tracker; without a tracker nothing is reported.
    void SetCurrentConfig(const std::string& config);

    /// Appends a message for every problem of the loader's settings; true when there is none.
    virtual bool IsValid(std::vector<std::string>& errors) const = 0;

protected:
    ADataLoader() = default;
    ADataLoader(const ADataLoader&) = default;
    ADataLoader& operator=(const ADataLoader&) = default;

    std::shared_ptr<GameConfigurationTracker> m_tracker;
};

}  // namespace qmodules::config

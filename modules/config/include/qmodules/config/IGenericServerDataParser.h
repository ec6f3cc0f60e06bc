#pragma once
// Turns a configuration text received from elsewhere into the game's configuration.

#include <string_view>

namespace qmodules::config {

class IGenericServerDataParser {
public:
    virtual ~IGenericServerDataParser() = default;
    /// True when the text was a configuration and was handed on; false when it was not used.
    virtual bool ParseAndReport(std::string_view configJson) = 0;
};

}  // namespace qmodules::config

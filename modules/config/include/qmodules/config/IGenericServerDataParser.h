#pragma once
// Turns a configuration text received from elsewhere into the game's configuration.

#include <string_view>

namespace qmodules::config {

class IGenericServerDataParser {
public:
    virtual ~IGenericServerDataParser() = default;
    virtual void ParseAndReport(std::string_view configJson) = 0;
};

}  // namespace qmodules::config

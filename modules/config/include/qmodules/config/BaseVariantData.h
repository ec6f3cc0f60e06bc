#pragma once
// The variant list: which configuration variants exist and how likely each one is.

#include <string>
#include <vector>

#include "qmodules/config/ConfigJsonReader.h"

namespace qmodules::config {

/// One variant: its name and its relative chance.
struct BaseVariant {
    std::string variant;
    float weight = 0.0f;

    void ReadJson(JsonObjectReader& reader) {
        reader.Read("variant", variant);
        reader.Read("weight", weight);
    }
};

/// Base of generated variant lists.
class AVariantsData {
public:
    std::vector<BaseVariant> Variants;

    virtual ~AVariantsData() = default;

    void ReadJson(JsonObjectReader& reader) { reader.Read("Variants", Variants); }

protected:
    AVariantsData() = default;
    AVariantsData(const AVariantsData&) = default;
    AVariantsData& operator=(const AVariantsData&) = default;
};

/// The variant list file as read at start-up: {"Variants": [{"variant": …, "weight": …}, …]}.
class BaseVariantData : public AVariantsData {};

}  // namespace qmodules::config

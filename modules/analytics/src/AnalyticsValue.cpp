#include "qmodules/analytics/AnalyticsValue.h"

#include <stdexcept>

namespace qmodules::analytics {

void AddUnique(AnalyticsDictionary& dictionary, const std::string& key, AnalyticsValue value) {
    if (!dictionary.try_emplace(key, std::move(value)).second) {
        throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    }
}

}  // namespace qmodules::analytics

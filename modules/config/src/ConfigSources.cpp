#include "qmodules/config/ConfigSources.h"

#include <cmath>
#include <random>

#include "engine/resources/Resources.h"
#include "engine/storage/StoredSettings.h"

namespace qmodules::config {

std::optional<std::string> ConfigSources::LoadText(const std::string& resourcePath) const {
    return loadText ? loadText(resourcePath) : engine::Resources::LoadText(resourcePath);
}

float ConfigSources::Draw(float least, float most) const {
    if (random) return random(least, most);
    static std::mt19937 generator{std::random_device{}()};
    // The top end is left out: a draw equal to the sum of the weights selects no variant, and a
    // start that draws nothing from a good list would fail for no reason.
    const double unit = static_cast<double>(generator()) / (static_cast<double>(std::mt19937::max()) + 1.0);
    const float r = static_cast<float>(least + (static_cast<double>(most) - least) * unit);
    return (r >= most && most > least) ? std::nextafter(most, least) : r;
}

engine::StoredSettings& ConfigSources::Store() const {
    return storedSettings ? *storedSettings : engine::StoredSettings::Default();
}

std::string ConfigSources::FileOf(const std::string& resourcePath) const {
    if (loadText) return {};
    auto file = engine::Resources::Resolve(resourcePath);
    return file ? file->string() : std::string();
}

}  // namespace qmodules::config

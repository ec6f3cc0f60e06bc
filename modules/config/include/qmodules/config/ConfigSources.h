#pragma once
// Where configuration loading gets its texts, its random draw and its stored choice.

#include <functional>
#include <optional>
#include <string>

namespace engine {
class StoredSettings;
}

namespace qmodules::config {

/// Each member left empty means the game's own source; tests put their own in.
struct ConfigSources {
    /// Text of a resource path such as "Configs/VariantConfig"; nothing when it does not exist.
    using TextSource = std::function<std::optional<std::string>(const std::string& resourcePath)>;
    /// A float drawn uniformly from [least, most], both ends included.
    using RandomSource = std::function<float(float least, float most)>;

    /// Default: the packaged resources (engine::Resources::LoadText).
    TextSource loadText;
    /// Default: a generator seeded from std::random_device, which never answers `most` itself
    /// (so a list with a positive weight always gives a variant).
    RandomSource random;
    /// Keeps the chosen variant. Default: engine::StoredSettings::Default().
    engine::StoredSettings* storedSettings = nullptr;

    std::optional<std::string> LoadText(const std::string& resourcePath) const;
    float Draw(float least, float most) const;
    engine::StoredSettings& Store() const;
    /// The file behind a resource path when texts come from the packaged resources; else empty.
    std::string FileOf(const std::string& resourcePath) const;
};

}  // namespace qmodules::config

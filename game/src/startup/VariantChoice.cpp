/*
 * Settles which configuration variant is used, either by storing a named one or by drawing one
 * from a seed. An empty optional means success, and a text is the reason for failure. A named
 * variant takes precedence, and the seed is then ignored.
 */
#include "game/startup/VariantChoice.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/storage/StoredSettings.h"
#include "game/utility/BotRandom.h"
#include "qmodules/config/OfflineConfigDataLoader.h"
#include "qmodules/config/OfflineVariantSelector.h"

namespace game {

std::optional<std::string> ChooseVariant(const std::string& variant, std::optional<std::uint64_t> seed,
                                         bool failWithoutDraw) {
    using qmodules::config::OfflineVariantSelector;
    auto& store = engine::StoredSettings::Default();
    qmodules::config::OfflineConfigDataLoader loader;
    if (!variant.empty()) {
        OfflineVariantSelector selector(*loader.fileSettings, loader.sources);
        const std::vector<std::string> names = selector.GetAllVariants();
        // Checked before storing, so an unknown name leaves the stored choice as it was.
        if (std::find(names.begin(), names.end(), variant) == names.end()) {
            std::string reason = "there is no variant \"" + variant + "\" in the variant list";
            if (!names.empty()) reason += " (" + selector.GetAllVariantsInString() + ")";
            return reason;
        }
        store.SetString(OfflineVariantSelector::STORED_SETTINGS_KEY, variant);
        store.Save();
        return std::nullopt;
    }
    if (!seed) return std::nullopt;
    qmodules::config::ConfigSources sources = loader.sources;
    // Held by shared_ptr, so copies of the callback advance one generator instead of repeating its
    // numbers.
    auto random = std::make_shared<BotRandom>(*seed ^ 0x56415249414E54ull);
    sources.random = [random](float least, float most) {
        // The shift keeps the top 53 bits of a 64-bit number, and dividing by 2^53 gives a unit in
        // [0, 1). A unit of 0.5 between 0 and 10 gives 5.
        const double unit = static_cast<double>(random->Next() >> 11) / 9007199254740992.0;
        return static_cast<float>(least + (static_cast<double>(most) - least) * unit);
    };
    // Draws only for a folder without a variant, in the same transaction that reads it.
    OfflineVariantSelector selector(*loader.fileSettings, sources);
    // Select is the left operand so that it runs even when failWithoutDraw is false.
    if (selector.Select().empty() && failWithoutDraw) {
        return selector.LastError() ? selector.LastError()->message : "no variant could be chosen";
    }
    return std::nullopt;
}

}  // namespace game

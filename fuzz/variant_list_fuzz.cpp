// The variant list (Configs/VariantConfig.json): drawn from as a fresh installation does, and
// checked as `--check-config` does.

#include "FuzzSupport.h"
#include "engine/storage/StoredSettings.h"
#include "game/config/ConfigChecker.h"
#include "qmodules/config/OfflineVariantSelector.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    // A store without a folder: the draw is kept in memory only, as for a start that cannot
    // write its data folder.
    engine::StoredSettings store;
    qmodules::config::ConfigSources sources;
    sources.loadText = [&text](const std::string&) { return std::optional<std::string>(text); };
    sources.random = [](float least, float most) { return least + (most - least) * 0.5f; };
    sources.storedSettings = &store;
    qmodules::config::GeneratedFileSettings fileSettings;
    qmodules::config::OfflineVariantSelector selector(fileSettings, sources);
    (void)selector.Select();
    if (const auto& error = selector.LastError()) (void)error->message;
    (void)selector.GetAllVariantsInString();
    for (const auto& problem :
         game::CheckVariantList("VariantConfig.json", text, [](const std::string&) { return true; })) {
        (void)game::FormatConfigProblem(problem);
    }
    return 0;
}

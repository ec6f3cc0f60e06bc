// A configuration text (Configs/GameConfig*.json): read into the game's records as a start-up
// does, and checked as `--check-config` does.

#include "FuzzSupport.h"
#include "game/config/ConfigChecker.h"
#include "game/config/ConfigData.h"
#include "qmodules/config/ConfigDataReader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    qmodules::config::ConfigTextError error;
    auto root = qmodules::config::ReadConfigData<game::ConfigData>(text, &error);
    (void)error.Describe();
    for (const auto& problem : game::CheckConfigText("GameConfig.json", text)) {
        (void)game::FormatConfigProblem(problem);
    }
    return 0;
}

// The looks of the game screen (Styles/GameLooks.json), with the packaged styles it names.

#include "FuzzSupport.h"
#include "game/style/UiLooks.h"
#include "qmodules/polygons/StyleAssets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::WorkRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteResource(game::UiLooks::RESOURCE_PATH, data, size);
    qmodules::polygons::StyleAssets::ClearCache();
    std::vector<std::string> errors;
    const game::UiLooks looks = game::UiLooks::Load(&errors);
    (void)looks.LookFor("GoButtonA");
    (void)looks.Find("Panel");
    return 0;
}

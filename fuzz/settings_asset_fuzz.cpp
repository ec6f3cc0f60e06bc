// The settings assets (Settings/*.json). The first byte of an input picks the kind; the rest is
// the file, read as a start-up reads it.

#include "FuzzSupport.h"
#include "engine/assets/SettingsAsset.h"
#include "game/settings/BadgeSettings.h"
#include "game/settings/EventSettings.h"
#include "game/settings/GameLayout.h"
#include "game/settings/GridElementsSettings.h"
#include "game/settings/GridSettings.h"
#include "game/settings/LegalLinksSettings.h"
#include "game/settings/StatSettings.h"

namespace {

template <typename T>
void Read(std::string_view path, const std::uint8_t* data, std::size_t size) {
    fuzz::WriteResource(path, data, size);
    auto loaded = engine::LoadSettingsAsset<T>(path);
    if (!loaded) (void)loaded.Error();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::WorkRoot();
    return 0;
}

// The kinds in the order of their selector byte (see fuzz/run.sh, which makes the seeds).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t kind = data[0] % 7;
    ++data;
    --size;
    switch (kind) {
        case 0:
            Read<game::GridSettings>("Settings/GridSettings", data, size);
            break;
        case 1:
            Read<game::GridElementsSettings>("Settings/GridElementsSettings", data, size);
            break;
        case 2:
            Read<game::EventSettings>("Settings/EventSettings", data, size);
            break;
        case 3:
            Read<game::BadgeSettings>("Settings/BadgeSettings", data, size);
            break;
        case 4:
            Read<game::StatSettings>("Settings/StatSettings", data, size);
            break;
        case 5: {
            fuzz::WriteResource(game::GameLayout::RESOURCE_PATH, data, size);
            std::string error;
            const game::GameLayout layout = game::GameLayout::Load(&error);
            (void)layout.Rect("TopBar");
            (void)layout.Style("TopBar/Energy/Value");
            break;
        }
        default:
            Read<game::LegalLinksSettings>(game::LegalLinksSettings::RESOURCE_PATH, data, size);
            break;
    }
    return 0;
}

// The device profiles (Devices/Profiles.json): read and one profile applied, as
// `--device NAME` does.

#include "FuzzSupport.h"
#include "engine/platform/DeviceProfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    fuzz::WorkRoot();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteResource("Devices/Fuzz", data, size);
    auto profiles = engine::LoadDeviceProfiles("Devices/Fuzz");
    if (!profiles) return 0;
    for (const auto& profile : *profiles) {
        (void)profile.WindowSize(false);
        engine::ApplyDeviceProfile(profile, {0, 0});
    }
    return 0;
}

#include "game/audio/AudioSwitches.h"

#include "engine/storage/StoredSettings.h"
#include "qmodules/events/EventBus.h"

namespace game {

std::string_view StoredSettingsKey(AudioSwitch which) {
    return which == AudioSwitch::Sound ? audio_switches::SOUND_KEY : audio_switches::MUSIC_KEY;
}

bool IsSwitchedOn(AudioSwitch which) {
    return engine::StoredSettings::Default().GetInt(StoredSettingsKey(which), 1) != 0;
}

void SetSwitchedOn(AudioSwitch which, bool on) {
    auto& stored = engine::StoredSettings::Default();
    stored.SetInt(StoredSettingsKey(which), on ? 1 : 0);
    // A failed save is logged by the store and retried with the next one; the switch holds meanwhile.
    stored.Save();
    qmodules::events::EventBus::singleton().Send(AudioSwitchedEvent(which, on));
}

}  // namespace game

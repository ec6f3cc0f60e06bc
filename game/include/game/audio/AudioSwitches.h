#pragma once
// The player's two switches, "Sound" and "Music", kept in the stored settings.
//
//     if (game::IsSwitchedOn(game::AudioSwitch::Music)) ...
//     game::SetSwitchedOn(game::AudioSwitch::Sound, false);   // stored and heard at once
//
// Choices made here:
// - The stored settings hold the choice, so it survives a restart; the game's sounds read it when
//   they start and hear a change on the bus, so a switch never needs to reach the sounds itself.
// - Both are on for a new installation, and a stored value that is not 0 counts as on: a damaged
//   value cannot silence a game the player never muted.

#include <string_view>

#include "qmodules/events/IEvent.h"

namespace game {

enum class AudioSwitch { Sound, Music };

/// Keys of the stored settings.
namespace audio_switches {
inline constexpr std::string_view SOUND_KEY = "Game_SoundOn";
inline constexpr std::string_view MUSIC_KEY = "Game_MusicOn";
}  // namespace audio_switches

std::string_view StoredSettingsKey(AudioSwitch which);

/// What the stored settings say (on unless switched off).
bool IsSwitchedOn(AudioSwitch which);

/// Stores and saves the choice, then publishes an `AudioSwitchedEvent`.
void SetSwitchedOn(AudioSwitch which, bool on);

/// Published when the player flips a switch.
class AudioSwitchedEvent : public qmodules::events::IEvent {
public:
    DAYMERGE_EVENT(AudioSwitchedEvent, qmodules::events::IEvent);

    AudioSwitchedEvent(AudioSwitch which, bool on) : _which(which), _on(on) {}
    AudioSwitch Which() const { return _which; }
    bool On() const { return _on; }

private:
    AudioSwitch _which;
    bool _on;
};

}  // namespace game

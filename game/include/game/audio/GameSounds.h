#pragma once
// The game's sounds: made by our own code at start, played when the board and the day say so.
//
//     game::GameOptions options;
//     options.audio = [] { return engine::audio::MakeDeviceAudioSink(); };   // the boot parks the sounds
//     game::SetSwitchedOn(game::AudioSwitch::Music, false);                    // the music stops at once
//
// Choices made here:
// - Every sound is a few soft sine notes with a quick attack and a long fade, synthesised at
//   start: nothing to license, and a tone is tuned by editing its table in GameSounds.cpp.
// - A merge rises a whole tone for each step of its chain, so a long chain climbs audibly.
// - The sounds follow events already on the bus; nothing in the board or the day knows of them.
// - The player's switches live in the stored settings (AudioSwitches.h): read at start, followed
//   on the bus after.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSink.h"
#include "game/audio/AudioSwitches.h"
#include "game/board/BoardRefusedEvent.h"
#include "game/board/GenerateGridElementEvent.h"
#include "game/board/GeneratorUnlockedEvent.h"
#include "game/board/GridCellsOpenedEvent.h"
#include "game/board/GridElementCreatedWithMergeEvent.h"
#include "game/board/GridElementLandedEvent.h"
#include "game/life/BadgeEarnedEvent.h"
#include "game/life/EventCompletedEvent.h"
#include "game/ui/PopupShownEvent.h"
#include "game/ui/feedback/RewardCoinsArrivedEvent.h"
#include "qmodules/events/Subscription.h"

namespace game {

/// Sound names as the sink knows them.
namespace sounds {
inline constexpr std::string_view GeneratorTap = "tap";
inline constexpr std::string_view ItemLanded = "land";
inline constexpr std::string_view Refusal = "refuse";
inline constexpr std::string_view CellOpened = "open";
inline constexpr std::string_view Go = "go";
inline constexpr std::string_view Coins = "coins";
inline constexpr std::string_view Badge = "badge";
inline constexpr std::string_view Unlock = "unlock";
inline constexpr std::string_view PopupOpened = "popup.open";
inline constexpr std::string_view PopupClosed = "popup.close";
inline constexpr std::string_view EndStory = "end";
inline constexpr std::string_view Music = "music";
/// "merge1" .. "merge7": the merge sound for the place of the made item in its chain.
inline constexpr int MergeSteps = 7;
}  // namespace sounds

/// The merge sound's name for an element: by its level in its chain (Lv1 is 1), 1 when it has none.
std::string MergeSoundName(game::GridElementId createdElement);

/// Every sound's name, the merge steps and the music included.
const std::vector<std::string>& SoundNames();

/// A synthesised sound: 16-bit mono samples at engine::audio::SAMPLE_RATE.
std::vector<std::int16_t> SynthesiseSound(std::string_view name);

class GameSounds {
public:
    /// Loads every sound into `sink`, takes the player's switches from the stored settings, starts
    /// the music and follows the bus.
    explicit GameSounds(std::unique_ptr<engine::audio::IAudioSink> sink);

    engine::audio::IAudioSink& Sink() { return *_sink; }

private:
    void OnGenerate(const GenerateGridElementEvent& e);
    void OnLanded(const GridElementLandedEvent& e);
    void OnMerged(const GridElementCreatedWithMergeEvent& e);
    void OnCellsOpened(const GridCellsOpenedEvent& e);
    void OnRefused(const BoardRefusedEvent& e);
    void OnUnlocked(const GeneratorUnlockedEvent& e);
    void OnEventCompleted(const EventCompletedEvent& e);
    void OnCoinsArrived(const RewardCoinsArrivedEvent& e);
    void OnBadgeEarned(const BadgeEarnedEvent& e);
    void OnPopupShown(const PopupShownEvent& e);
    void OnAudioSwitched(const AudioSwitchedEvent& e);

    std::unique_ptr<engine::audio::IAudioSink> _sink;
    std::vector<qmodules::events::Subscription> _subscriptions;
};

}  // namespace game

// Which sounds the board and the day play, heard through a recording sink.

#include "game/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "qmodules/events/EventBus.h"

namespace game {
namespace {

using qmodules::events::EventBus;
using Names = std::vector<std::string>;

// Keeps the sink reachable for the test after its ownership has gone to the sounds: `sink` is a
// borrowed pointer, valid as long as `sounds` lives. The member order matters, because members are
// initialised in the order they are declared.
struct Heard {
    engine::audio::RecordingAudioSink* sink;
    GameSounds sounds;
    Heard() : Heard(std::make_unique<engine::audio::RecordingAudioSink>()) {}

private:
    // `sink` must read the pointer before `owned` is moved into `sounds`; with the two members
    // swapped it would be null.
    explicit Heard(std::unique_ptr<engine::audio::RecordingAudioSink> owned)
        : sink(owned.get()), sounds(std::move(owned)) {}
};

EventCompletedEvent GoPressed() {
    return EventCompletedEvent(EventId{}, 1, BadgeId{}, 0.1f, StatId{}, 0.1f, StatId{}, 0.0f, 5, 6);
}

// The whole list is compared at the end, so a missing, doubled or misplaced sound fails the test:
// eleven events, eleven sounds.
TEST(GameSoundsTest, EachEventPlaysItsSound) {
    Heard heard;
    EXPECT_EQ(heard.sink->music, "music");
    auto& bus = EventBus::singleton();
    bus.Send(GridElementCreatedWithMergeEvent(GridElementId::Food_Lv2_Sandwitch));
    bus.Send(GridCellsOpenedEvent(2));
    bus.Send(GridElementCreatedWithMergeEvent(GridElementId::Food_Lv5_Salmon));
    bus.Send(GridElementLandedEvent(GridElementId::Food_Lv1_Bread));
    bus.Send(BoardRefusedEvent(BoardRefusal::NoEnergy, GridElementId::None));
    bus.Send(PopupShownEvent(PopupType::Settings, true));
    bus.Send(PopupShownEvent(PopupType::Settings, false));
    bus.Send(GoPressed());
    bus.Send(BadgeEarnedEvent(BadgeId::Beach));
    bus.Send(RewardCoinsArrivedEvent());
    // The end popup has a sound of its own: it adds "end" and no "popup.open".
    bus.Send(PopupShownEvent(PopupType::EndGame, true));
    EXPECT_EQ(heard.sink->played, (Names{"merge2", "open", "merge5", "land", "refuse", "popup.open", "popup.close",
                                         "go", "badge", "coins", "end"}));
}

TEST(GameSoundsTest, SoundSwitchedOffPlaysNothingAndEndedSoundsHearNothing) {
    {
        Heard heard;
        heard.sounds.Sink().SetSoundOn(false);
        EventBus::singleton().Send(GoPressed());
        EXPECT_TRUE(heard.sink->played.empty());
        // A sound sent while the switch is off is dropped, not kept for later: two presses leave a
        // single "go".
        heard.sounds.Sink().SetSoundOn(true);
        EventBus::singleton().Send(GoPressed());
        EXPECT_EQ(heard.sink->played, (Names{"go"}));
    }
    EventBus::singleton().Send(GoPressed());  // the subscriptions ended with the sounds: no crash
}

TEST(GameSoundsTest, MergePitchFollowsThePlaceInTheChainAndEverySoundIsMade) {
    EXPECT_EQ(MergeSoundName(GridElementId::Food_Lv1_Bread), "merge1");
    EXPECT_EQ(MergeSoundName(GridElementId::Food_Lv7_Fancy), "merge7");
    // An element outside the food chain still gets a sound, that of the first step.
    EXPECT_EQ(MergeSoundName(GridElementId::RedItem), "merge1");
    Heard heard;
    EXPECT_EQ(heard.sink->loaded, SoundNames());
    EXPECT_EQ(heard.sink->loaded.size(), 12u + sounds::MergeSteps);
}

// Soft, short and without clicks: every sound starts and ends at rest, none comes near full
// scale, and only the music lasts long (its end joins its start without a jump).
TEST(GameSoundsTest, EverySoundIsSoftShortAndStartsAndEndsAtRest) {
    constexpr int FullScale = 32767;
    for (const std::string& name : SoundNames()) {
        const auto samples = SynthesiseSound(name);
        // Stops here on a sound with too few samples, since `front()` and `back()` below need at
        // least one.
        ASSERT_GT(samples.size(), 100u) << name;
        int peak = 0;
        for (std::int16_t sample : samples) peak = std::max(peak, std::abs(static_cast<int>(sample)));
        // 32767 / 4 is 8191, so the loudest sample allowed is 8190, a quarter of full scale.
        EXPECT_LT(peak, FullScale / 4) << name << ": louder than -12 dB below full scale";
        if (name == sounds::Music) {
            // The music may start and end away from zero; what counts is the step from its last
            // sample to its first, at most 64 (32767 / 500 is 65).
            EXPECT_LT(std::abs(samples.back() - samples.front()), FullScale / 500) << "the loop's seam";
            continue;
        }
        const double seconds = static_cast<double>(samples.size()) / engine::audio::SAMPLE_RATE;
        EXPECT_LE(seconds, 2.0) << name;
        // 32767 / 1000 is 32, so a first or last sample of up to 31 either way counts as rest.
        EXPECT_LT(std::abs(samples.front()), FullScale / 1000) << name;
        EXPECT_LT(std::abs(samples.back()), FullScale / 1000) << name;
    }
}

}  // namespace
}  // namespace game

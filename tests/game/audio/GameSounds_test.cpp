// Which sounds the board and the day play, heard through a recording sink.

#include "game/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qmodules/events/EventBus.h"

namespace game {
namespace {

using qmodules::events::EventBus;
using Names = std::vector<std::string>;

struct Heard {
    engine::audio::RecordingAudioSink* sink;
    GameSounds sounds;
    Heard() : Heard(std::make_unique<engine::audio::RecordingAudioSink>()) {}

private:
    explicit Heard(std::unique_ptr<engine::audio::RecordingAudioSink> owned)
        : sink(owned.get()), sounds(std::move(owned)) {}
};

EventCompletedEvent GoPressed() {
    return EventCompletedEvent(EventId{}, 1, BadgeId{}, 0.1f, StatId{}, 0.1f, StatId{}, 0.0f, 5, 6);
}

TEST(GameSoundsTest, AMergeAndGoPlayTheirSoundsInOrder) {
    Heard heard;
    EXPECT_EQ(heard.sink->music, "music");
    EventBus::singleton().Send(GridElementCreatedWithMergeEvent(GridElementId::Food_Lv2_Sandwitch));
    EventBus::singleton().Send(GridElementCreatedWithMergeEvent(GridElementId::Food_Lv5_Salmon));
    EventBus::singleton().Send(BoardRefusedEvent(BoardRefusal::NoEnergy, GridElementId::None));
    EventBus::singleton().Send(PopupRequest(PopupType::Settings, true));
    EventBus::singleton().Send(PopupRequest(PopupType::Settings, false));
    EventBus::singleton().Send(GoPressed());
    EXPECT_EQ(heard.sink->played, (Names{"merge2", "merge5", "refuse", "popup.open", "popup.close", "go"}));
}

TEST(GameSoundsTest, SoundSwitchedOffPlaysNothingAndEndedSoundsHearNothing) {
    {
        Heard heard;
        heard.sounds.Sink().SetSoundOn(false);
        EventBus::singleton().Send(GoPressed());
        EXPECT_TRUE(heard.sink->played.empty());
        heard.sounds.Sink().SetSoundOn(true);
        EventBus::singleton().Send(GoPressed());
        EXPECT_EQ(heard.sink->played, (Names{"go"}));
    }
    EventBus::singleton().Send(GoPressed());  // the subscriptions ended with the sounds: no crash
}

TEST(GameSoundsTest, MergePitchFollowsThePlaceInTheChainAndEverySoundIsMade) {
    EXPECT_EQ(MergeSoundName(GridElementId::Food_Lv1_Bread), "merge1");
    EXPECT_EQ(MergeSoundName(GridElementId::Food_Lv7_Fancy), "merge7");
    EXPECT_EQ(MergeSoundName(GridElementId::RedItem), "merge1");
    Heard heard;
    for (const std::string& name : heard.sink->loaded) {
        const auto samples = SynthesiseSound(name);
        EXPECT_FALSE(samples.empty()) << name;
        EXPECT_LT(samples.size(), static_cast<std::size_t>(engine::audio::SAMPLE_RATE) * 13) << name;
    }
    EXPECT_EQ(heard.sink->loaded.size(), 12u + sounds::MergeSteps);
}

}  // namespace
}  // namespace game

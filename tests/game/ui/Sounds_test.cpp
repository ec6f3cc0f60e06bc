// What a player hears from the booted screen, through a recording sink, and the two switches of
// the settings popup that silence it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/app/Context.h"
#include "engine/audio/AudioSink.h"
#include "engine/storage/StoredSettings.h"
#include "game/audio/AudioSwitches.h"
#include "game/life/EnergyService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/ui/PopupRequest.h"
#include "game/ui/popups/AudioSwitchButton.h"

namespace game::uitest {
namespace {

using Names = std::vector<std::string>;

// Installs a recording sink through the fixture's audio factory, so a test can read back which
// sounds were played and in what order. `heard` is null until a boot calls the factory and is
// replaced at the next boot, so after Reboot() the checks look at a new, empty recording.
class SoundsTest : public GameScreenTest {
protected:
    void SetUp() override {
        GameScreenTest::SetUp();
        audio = [this] {
            auto sink = std::make_unique<engine::audio::RecordingAudioSink>();
            // The raw pointer is taken before the sink is handed over. It owns nothing, so it may
            // be used only while the receiver keeps the sink.
            heard = sink.get();
            return sink;
        };
    }

    std::string Label(std::string_view switchName) {
        engine::SceneObject* object = Object(switchName);
        auto* text = object != nullptr ? object->GetComponentInChildren<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("<none>");
    }
    /// The knob stands right of the track's middle when the switch shows "on".
    bool ShowsOn(std::string_view switchName) {
        // Nothing is checked for null here: call it only while the settings popup has its switches
        // in the scene.
        engine::SceneObject* knob = Object(switchName)->FindChild("SwitchTrack")->FindChild("SwitchKnob");
        return knob->GetComponent<engine::ui::RectTransform>()->AnchoredPosition().x > 0.0f;
    }
    // The default of -1 tells a switch that was never stored from one stored as off (0) or on (1).
    static int Stored(AudioSwitch which) {
        return engine::StoredSettings::Default().GetInt(StoredSettingsKey(which), -1);
    }

    /// The sink of the sounds parked by the newest boot.
    engine::audio::RecordingAudioSink* heard = nullptr;
};

TEST_F(SoundsTest, SwitchesSilenceAtOnceAndAreKeptForTheNextStart) {
    Boot();
    ASSERT_NE(heard, nullptr);
    EXPECT_TRUE(heard->MusicPlaying());
    CloseTutorial();
    // Taken before the popup opens and compared at the end: a tap on a switch that also hit the
    // board would show as a changed amount.
    const std::int32_t energy = ServiceLocator::Get<EnergyService>()->EnergyAmount();
    ASSERT_TRUE(Tap(screen_objects::SETTINGS_BUTTON));
    EXPECT_EQ(Label(screen_objects::SOUND_SWITCH), "Sound");
    EXPECT_EQ(Label(screen_objects::MUSIC_SWITCH), "Music");
    EXPECT_TRUE(ShowsOn(screen_objects::SOUND_SWITCH));
    EXPECT_TRUE(ShowsOn(screen_objects::MUSIC_SWITCH));

    ASSERT_TRUE(Tap(screen_objects::MUSIC_SWITCH));
    EXPECT_FALSE(heard->MusicPlaying()) << "the music stops with the tap, not at the next start";
    EXPECT_FALSE(ShowsOn(screen_objects::MUSIC_SWITCH));
    EXPECT_EQ(Stored(AudioSwitch::Music), 0);
    EXPECT_TRUE(heard->SoundOn());

    ASSERT_TRUE(Tap(screen_objects::SOUND_SWITCH));
    EXPECT_FALSE(ShowsOn(screen_objects::SOUND_SWITCH));
    EXPECT_EQ(Stored(AudioSwitch::Sound), 0);
    // Cleared once both switches are off, so that only the closing tap could add a name. The
    // message's front() is evaluated only when the check fails, hence not on an empty list.
    heard->played.clear();
    ASSERT_TRUE(Tap(screen_objects::SETTINGS_CLOSE_BUTTON));
    EXPECT_TRUE(heard->played.empty()) << heard->played.front();
    EXPECT_EQ(ServiceLocator::Get<EnergyService>()->EnergyAmount(), energy) << "a switch's tap reached the board";

    // A new start reads both back: silent from its first popup on, and the switches say so.
    Reboot();
    EXPECT_FALSE(heard->MusicPlaying());
    EXPECT_FALSE(heard->SoundOn());
    EXPECT_TRUE(heard->played.empty());
    CloseTutorial();
    ASSERT_TRUE(Tap(screen_objects::SETTINGS_BUTTON));
    EXPECT_FALSE(ShowsOn(screen_objects::SOUND_SWITCH));
    EXPECT_FALSE(ShowsOn(screen_objects::MUSIC_SWITCH));
    ASSERT_TRUE(Tap(screen_objects::MUSIC_SWITCH));
    EXPECT_TRUE(heard->MusicPlaying());
    EXPECT_EQ(Stored(AudioSwitch::Music), 1);
}

// Nothing clears `played` here, so the last check covers the whole run from Boot(): the tutorial's
// open and close, one basket tap with its landing, the merge and the cell it opens, two more taps
// with their landings, then Go! and its coins, twelve names in all.
TEST_F(SoundsTest, AScriptedMergeAndAGoPlayTheirSoundsInOrderAsTheyHappen) {
    Boot();
    EXPECT_EQ(heard->played, (Names{"popup.open"})) << "the tutorial at the start";
    CloseTutorial();
    const engine::Vec2 basket = CellOnScreen(3, 4);
    TapAt(basket);
    EXPECT_EQ(heard->played.back(), "tap") << "the item is still on its way";
    ASSERT_TRUE(RunGameSeconds(0.5));
    // The bread beside the basket onto the one in the half-open cell: it opens, and the closed
    // cell behind comes into view.
    const int sandwiches = CountOnBoard(GridElementId::Food_Lv2_Sandwitch);
    PressAt(CellOnScreen(2, 4));
    engine::Input::FeedPointerMove(CellOnScreen(1, 4));
    // One frame between move and release, so the drag is over the target cell before it is
    // dropped.
    app.RunFrames(1);
    ReleaseAt(CellOnScreen(1, 4));
    ASSERT_TRUE(RunGameSeconds(0.5));
    ASSERT_EQ(CountOnBoard(GridElementId::Food_Lv2_Sandwitch), sandwiches + 1);
    // Two more breads for the first choice, then Go!
    for (int i = 0; i < 2; ++i) {
        TapAt(basket);
        // Waiting out the flight before the next tap keeps the order tap, land, tap, land.
        ASSERT_TRUE(RunGameSeconds(0.5));
    }
    ASSERT_TRUE(ButtonNamed(screen_objects::GO_BUTTON_A)->Interactable());
    ASSERT_TRUE(Tap(screen_objects::GO_BUTTON_A));
    RunRealSeconds(1.0);  // the reward's coins fly to the total
    EXPECT_EQ(heard->played, (Names{"popup.open", "popup.close", "tap", "land", "merge2", "open", "tap", "land", "tap",
                                    "land", "go", "coins"}));
}

TEST_F(SoundsTest, EachEarnedBadgeIsHeardOnceAndTheStoryEndsWithItsTune) {
    debugControls = true;
    Boot();
    CloseTutorial();
    auto* service = ServiceLocator::Get<NeedsAndEventsService>();
    engine::SceneObject* skip = Object("ChoiceA")->FindChild("Badge")->FindChild("SkipButton");
    const auto events = static_cast<std::int32_t>(service->GetEventsSettings().size());
    // At most three taps per event, so a story that does not reach its end still leaves the loop
    // and fails the check below.
    for (int guard = 0; guard < 3 * events && !Popups().IsShown(PopupType::EndGame); ++guard) Tap(*skip);
    ASSERT_TRUE(Popups().IsShown(PopupType::EndGame));
    RunRealSeconds(1.0);

    const auto count = [&](std::string_view name) {
        return std::count(heard->played.begin(), heard->played.end(), name);
    };
    EXPECT_EQ(count("go"), events);
    // Without an earned badge the count below would compare 0 with 0, and the search further down
    // would find nothing.
    ASSERT_FALSE(service->EarnedBadges().empty());
    EXPECT_EQ(count("badge"), static_cast<std::ptrdiff_t>(service->EarnedBadges().size()));
    EXPECT_EQ(count("end"), 1);
    EXPECT_EQ(count("popup.open"), 1) << "only the tutorial's: the end has its own tune";
    // A badge follows the Go! that earned it.
    const auto firstBadge = std::find(heard->played.begin(), heard->played.end(), "badge");
    EXPECT_EQ(*(firstBadge - 1), "go");

    // Closing what is not open is silent.
    heard->played.clear();
    qmodules::events::EventBus::singleton().Send(PopupRequest(PopupType::Settings, false));
    EXPECT_TRUE(heard->played.empty());
}

// Both keys are written before Boot(), since the switches are read at the start. A text where a
// number belongs and the number 7 are both taken as on, not as off.
TEST_F(SoundsTest, ADamagedStoredSwitchCountsAsOn) {
    engine::StoredSettings::Default().SetString(audio_switches::SOUND_KEY, "loud");
    engine::StoredSettings::Default().SetInt(audio_switches::MUSIC_KEY, 7);
    engine::StoredSettings::Default().Save();
    Boot();
    EXPECT_TRUE(heard->SoundOn());
    EXPECT_TRUE(heard->MusicPlaying());
}

}  // namespace
}  // namespace game::uitest

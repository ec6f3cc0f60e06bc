/*
 * Boots the game screen and checks its popups, by tapping the real controls or by sending show and
 * hide requests over the event bus. Game time stands still while a popup is shown, and the
 * tutorial opens with the screen, so a test closes it before it waits for game time. Popup
 * animations and the uncovering of the end story run on real time and are waited for in real
 * seconds. The countdown tests change the configuration before the boot, so that their numbers are
 * their own. The address rules and the letter-by-letter text are tested without the game screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "game/life/EnergyService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/BadgeSettings.h"
#include "game/settings/GameLayout.h"
#include "game/settings/LegalLinksSettings.h"
#include "game/startup/LocalGameSettingsService.h"
#include "game/startup/TimeScaleService.h"
#include "game/ui/popups/EarnedBadgesDisplay.h"
#include "game/ui/popups/EndPopup.h"
#include "game/ui/popups/TextAnimator.h"

namespace game::uitest {
namespace {

using screen_objects::SETTINGS_BUTTON;
using screen_objects::SETTINGS_CLOSE_BUTTON;

// The tests look at the popups straight after this call with no frame between, so a request has to
// be carried out while it is being sent.
void Request(PopupType type, bool show, std::optional<PopupMetadata> metadata = std::nullopt) {
    qmodules::events::EventBus::singleton().Send(PopupRequest(type, show, std::move(metadata)));
}

class PopupsTest : public GameScreenTest {
protected:
    std::string TimerText() { return Get<engine::ui::Text>("EnergyTimer")->GetText(); }
    std::int32_t Energy() { return ServiceLocator::Get<EnergyService>()->EnergyAmount(); }
};

TEST_F(PopupsTest, TheScreenStartsWithOnlyTheTutorialAndGameTimeStopped) {
    Boot();
    EXPECT_EQ(Popups().ShownPopups(), std::vector<PopupType>{PopupType::Tutorial});
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Thirty frames must add nothing at all to game time, which is why the two values are compared
    // exactly and without a tolerance.
    const double before = engine::Time::GameTime();
    app.RunFrames(30);
    EXPECT_EQ(engine::Time::GameTime(), before);

    CloseTutorial();
    EXPECT_TRUE(Popups().ShownPopups().empty());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(RunGameSeconds(0.5));
}

TEST_F(PopupsTest, GameTimeStandsStillUntilTheLastOfSeveralPopupsCloses) {
    Boot();
    CloseTutorial();
    ASSERT_TRUE(Tap(SETTINGS_BUTTON));
    Request(PopupType::Phone, true);
    // The list keeps the order in which the popups were shown: Settings first, then Phone.
    EXPECT_EQ(Popups().ShownPopups(), (std::vector<PopupType>{PopupType::Settings, PopupType::Phone}));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // The popup that opened first closes first, so the time must not start again just because the
    // popup that stopped it is gone.
    Request(PopupType::Settings, false);
    EXPECT_EQ(Popups().ShownPopups(), std::vector<PopupType>{PopupType::Phone});
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    Request(PopupType::Phone, false);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // An empty list shows that each popup took back its own hold on the time scale; a leftover
    // entry could stop the game later.
    EXPECT_TRUE(ServiceLocator::Get<TimeScaleService>()->Overrides().empty());

    Request(PopupType::Unknown, true);
    EXPECT_TRUE(Popups().ShownPopups().empty()) << "a type without a popup is ignored";
}

TEST_F(PopupsTest, AHideRequestClearsThePopupsMetadata) {
    Boot();
    Request(PopupType::EndGame, true, PopupMetadata{{"EndText", std::string("A life.")}});
    // The pointer is used again after the hide request: the popup object lives on while hidden,
    // and only its metadata is dropped.
    BasePopup* end = Popups().Find(PopupType::EndGame);
    ASSERT_TRUE(end->Metadata().has_value());
    Request(PopupType::EndGame, false);
    EXPECT_FALSE(end->Metadata().has_value());
}

TEST_F(PopupsTest, TheRefillCountdownRunsOnGameTimeAndStandsStillUnderAPopup) {
    Boot([](nlohmann::json& config) {
        // Each settings entry is changed, so the values hold whichever entry the game uses. The
        // refill of 3 and the button's 40 differ, so the energy tells which of the two took place.
        for (auto& settings : config["settings"]) {
            settings["refillEnergyCooldownTime"] = {{"secondsValue", 5.0}};
            settings["refillEnergyAmount"] = 3;
            settings["refillBigAmountOfEnergyButton"] = 40;
        }
    });
    EXPECT_EQ(TimerText(), "5 sec");
    app.RunFrames(120);
    EXPECT_EQ(TimerText(), "5 sec") << "the tutorial holds the countdown";
    CloseTutorial();
    const std::int32_t start = Energy();
    // One step is one game second. The fifth brings the count to 0, which refills and shows the
    // full 5 again within the same tick; the sixth shows 4.
    for (const char* expected : {"4 sec", "3 sec", "2 sec", "1 sec", "5 sec", "4 sec"}) {
        RunGameSeconds(1.0);
        EXPECT_EQ(TimerText(), expected);
    }
    // Six seconds have passed on a five-second interval, so exactly one refill of 3 has come in.
    EXPECT_EQ(Energy(), start + 3) << "one refill, when the count reached 0 (which is never shown)";
    EXPECT_EQ(Get<engine::ui::Text>("EnergyAmount")->GetText(), std::to_string(start + 3));

    ASSERT_TRUE(Tap(SETTINGS_BUTTON));
    // Three real seconds would take the count from 4 to 1 if it ran on real time.
    RunRealSeconds(3.0);
    EXPECT_EQ(TimerText(), "4 sec");
    EXPECT_EQ(Energy(), start + 3);
    ASSERT_TRUE(Tap(SETTINGS_CLOSE_BUTTON));

    // With 3 seconds left the button adds its amount at once and the countdown starts again.
    RunGameSeconds(1.0);
    ASSERT_EQ(TimerText(), "3 sec");
    ASSERT_TRUE(Tap(screen_objects::REFILL_ENERGY_BUTTON));
    EXPECT_EQ(Energy(), start + 3 + 40);
    // The press set the count back to 5, so four seconds lead to 1 with no refill. Had the old
    // count run on, its 3 remaining seconds would have ended inside this loop and added 3 energy.
    for (const char* expected : {"4 sec", "3 sec", "2 sec", "1 sec"}) {
        RunGameSeconds(1.0);
        EXPECT_EQ(TimerText(), expected);
    }
    EXPECT_EQ(Energy(), start + 3 + 40) << "the next refill comes a full interval after the press";
    // The fifth second after the press completes the new interval and brings the next 3.
    RunGameSeconds(1.0);
    EXPECT_EQ(Energy(), start + 3 + 40 + 3);
}

TEST_F(PopupsTest, TheRefillIntervalCountsInWholeSeconds) {
    struct Case {
        double seconds;
        const char* first;
    };
    // The fraction is cut off, not rounded: 2.9 becomes 2, and 0.5 becomes 0.
    for (const Case c : {Case{2.9, "2 sec"}, Case{0.5, "0 sec"}}) {
        SCOPED_TRACE(c.seconds);
        Reboot([&](nlohmann::json& config) {
            for (auto& settings : config["settings"]) {
                settings["refillEnergyCooldownTime"] = {{"secondsValue", c.seconds}};
                settings["refillEnergyAmount"] = 1;
            }
        });
        EXPECT_EQ(TimerText(), c.first);
        CloseTutorial();
        const std::int32_t start = Energy();
        // An interval of 2 refills at second 2 and is due again at second 4, so three seconds hold
        // one refill. An interval of 0 is used up at each tick, which gives three.
        RunGameSeconds(3.0);
        // Below a second, every tick of one game second refills.
        EXPECT_EQ(Energy(), start + (c.seconds < 1.0 ? 3 : 1));
    }
}

TEST_F(PopupsTest, TheEndPopupTellsTheAssembledStoryAndUncoversItOnRealTime) {
    debugControls = true;
    Boot();
    CloseTutorial();
    auto* service = ServiceLocator::Get<NeedsAndEventsService>();
    engine::SceneObject& skip = *Object("ChoiceA")->FindChild("Badge")->FindChild("SkipButton");
    const std::size_t events = service->GetEventsSettings().size();
    // Three taps skip one event, always with choice A, so three times the number of events leads
    // exactly to the end of the life.
    for (std::size_t i = 0; i < events * 3; ++i) Tap(skip);
    // The index now equals the number of events, one past the last valid index, which marks a
    // finished life.
    ASSERT_EQ(service->CurrentEvent(), static_cast<std::int32_t>(events));
    ASSERT_TRUE(Popups().IsShown(PopupType::EndGame));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    auto* end = Find<EndPopup>();
    const std::string story = service->GetEndGameText();
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(Get<engine::ui::Text>("StoryText")->GetText(), story);
    EXPECT_EQ(Shown(Object("BeachImage")), service->IsEndImageBeach());
    // Together with the line above, this demands that exactly one of the two pictures is shown.
    EXPECT_NE(Shown(Object("CityImage")), service->IsEndImageBeach());

    // Beside the story, the badges earned; over it, nothing drawn while it reveals.
    const std::vector<BadgeId> earned = service->EarnedBadges();
    ASSERT_FALSE(earned.empty());
    const auto* pictures = ServiceLocator::Get<LocalGameSettingsService>()->BadgeSettings();
    EXPECT_EQ(Find<EarnedBadgesDisplay>()->ShownBadges(), static_cast<int>(earned.size()));
    for (std::size_t i = 0; i < earned.size(); ++i) {
        // The slots are numbered from 1 and the badges from 0, so badge 0 belongs in EarnedBadge1.
        const auto* slot = Get<engine::ui::Image>("EarnedBadge" + std::to_string(i + 1));
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->GetSprite(), pictures->GetBadgeSprite(earned[i]));
    }
    EXPECT_EQ(Object("StoryCover")->GetComponentInChildren<engine::ui::Graphic>(true), nullptr);

    const GameLayout layout = GameLayout::Load();
    // The reveal covers the height of the cover at a speed in units per second: a height of 600 at
    // speed 200 would take 3 seconds. The speed falls back to 1 if the layout names none.
    const float seconds = layout.Rect("EndPopup/StoryCover").size.y / layout.Number("EndPopup/speed", 1.0f);
    const double gameTime = engine::Time::GameTime();
    // The two waits stop 0.1 seconds before and 0.1 seconds after the computed end, so a reveal
    // that is too fast fails the first check and one that is too slow fails the second.
    RunRealSeconds(seconds - 0.1);
    EXPECT_FALSE(end->IsRevealed());
    RunRealSeconds(0.2);
    EXPECT_TRUE(end->IsRevealed());
    EXPECT_EQ(engine::Time::GameTime(), gameTime) << "the reveal ran while game time stood still";
}

TEST_F(PopupsTest, TheEndPictureFollowsTheRequest) {
    Boot();
    struct Case {
        const char* name;
        std::optional<PopupMetadata> metadata;
        bool beach;
    };
    // The city is the fallback: it shows when the picture is set to false, when the key is absent
    // and when there is no metadata.
    const Case cases[] = {
        {"beach", PopupMetadata{{"EndText", std::string("x")}, {"EndImage", true}}, true},
        {"city", PopupMetadata{{"EndText", std::string("x")}, {"EndImage", false}}, false},
        {"no picture named", PopupMetadata{{"EndText", std::string("x")}}, false},
        {"no metadata at all", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Request(PopupType::EndGame, true, c.metadata);
        EXPECT_EQ(Shown(Object("BeachImage")), c.beach);
        EXPECT_EQ(Shown(Object("CityImage")), !c.beach);
        // Hiding between the cases clears the metadata, so the picture of one case cannot carry
        // over to the next.
        Request(PopupType::EndGame, false);
    }
}

TEST_F(PopupsTest, PopupsAnimateInOnRealTime) {
    Boot();
    CloseTutorial();
    ASSERT_TRUE(Tap(SETTINGS_BUTTON));
    const GameLayout layout = GameLayout::Load();
    const FloatTweenSettings fade = layout.FloatTween("popup.backdropFade", {});
    const Vec3TweenSettings scale = layout.Vec3Tween("popup.contentScale", {});
    engine::SceneObject* popup = Object("SettingsPopup");
    auto* backdrop = popup->FindChild("Backdrop")->GetComponent<engine::ui::Image>();
    auto& content = popup->FindChild("Content")->GetTransform();
    // The content must start below its final size; otherwise the check for the final size would
    // pass without any animation.
    EXPECT_LT(content.LocalScale().x, scale.end.x);
    // Both animations start with the popup, so waiting for the longer one, plus a little, covers
    // both.
    RunRealSeconds(std::max(fade.timing.duration, scale.timing.duration) + 0.1);
    EXPECT_NEAR(backdrop->GetColor().a, fade.end, 1e-4f);
    EXPECT_NEAR(content.LocalScale().x, scale.end.x, 1e-4f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(PopupsTest, TheSettingsLinksOpenTheBuildsAddressesInTheBrowser) {
    Boot();
    std::vector<std::string> opened;
    // The recorder takes the place of the real opener, so no browser starts. It holds a reference
    // to the local list, which is why the opener is reset before the list goes out of scope.
    engine::Platform::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    CloseTutorial();
    ASSERT_TRUE(Tap(SETTINGS_BUTTON));
    RunRealSeconds(0.5);
    ASSERT_TRUE(Tap(screen_objects::PRIVACY_POLICY_BUTTON));
    ASSERT_TRUE(Tap(screen_objects::TERMS_OF_SERVICE_BUTTON));
    engine::Platform::SetUrlOpener(nullptr);
    // The expected addresses come from the settings asset, so the test holds for whatever
    // addresses the build carries, and it checks their order too.
    auto links = engine::LoadSettingsAsset<LegalLinksSettings>(LegalLinksSettings::RESOURCE_PATH);
    ASSERT_TRUE(links) << links.Error();
    EXPECT_EQ(opened, (std::vector<std::string>{links->PrivacyPolicyURL, links->TermsOfServiceURL}));
}

TEST(LegalLinksSettings, OnlySecureWebAddressesAreAccepted) {
    // The refused addresses fail in different ways: plain http, https with no host, other schemes,
    // and a blank inside the address.
    const std::pair<const char*, bool> cases[] = {
        {"https://daymerge.example/privacy", true},
        {"http://daymerge.example/privacy", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},
        {"", false},
    };
    for (const auto& [url, accepted] : cases) {
        SCOPED_TRACE(url);
        LegalLinksSettings settings;
        // The terms address is a valid one in each case, so a refusal can come only from the
        // privacy address.
        const nlohmann::json json = {{"PrivacyPolicyURL", url},
                                     {"TermsOfServiceURL", "https://daymerge.example/terms"}};
        if (accepted) {
            EXPECT_NO_THROW(from_json(json, settings));
            EXPECT_EQ(settings.PrivacyPolicyURL, url);
        } else {
            EXPECT_THROW(from_json(json, settings), nlohmann::json::exception);
        }
    }
}

class TextAnimatorTest : public engine::test::HeadlessAppTest {};

TEST_F(TextAnimatorTest, TypesALetterAfterEachPauseAndWaitsLongerAfterABlankOnRealTime) {
    auto& canvas = engine::ui::Canvas::Create("Canvas");
    auto& rect = engine::ui::RectTransform::Create("Text", canvas.Object());
    auto& text = rect.Object().AddComponent<engine::ui::Text>();
    auto& animator = rect.Object().AddComponent<TextAnimator>(&text, 0.1f, 0.3f);
    // With game time stopped, only real time can move the writing on.
    engine::Time::SetTimeScale(0.0f);
    animator.StartWritingText("ab cé");
    EXPECT_EQ(text.GetText(), "a") << "the first character at once";
    struct Step {
        double after;
        const char* shown;
    };
    // Pauses: 0.1 after a, b and é; 0.3 after the blank.
    const Step steps[] = {{0.05, "a"}, {0.1, "ab"}, {0.1, "ab "}, {0.2, "ab "}, {0.1, "ab c"}, {0.1, "ab cé"}};
    // Counted from the start, b appears at 0.1, the blank at 0.2, c at 0.5 and é at 0.6. The
    // checks fall at 0.05, 0.15, 0.25, 0.45, 0.55 and 0.65, so each lies 0.05 seconds from the
    // nearest change. The é takes two bytes in UTF-8 and must appear whole.
    for (const Step& step : steps) {
        // The small tolerance in the loop keeps rounding in the summed frame times from running
        // one frame too many.
        const double until = engine::Time::RealTime() + step.after;
        while (engine::Time::RealTime() < until - 1e-9) app.RunFrames(1);
        EXPECT_EQ(text.GetText(), step.shown) << "at " << engine::Time::RealTime();
    }
    // These frames let the pause after the last letter run out, since the writing ends after it
    // and not with the letter.
    app.RunFrames(12);
    EXPECT_FALSE(animator.IsWriting());
}

}  // namespace
}  // namespace game::uitest

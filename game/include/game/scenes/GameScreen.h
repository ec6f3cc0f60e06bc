#pragma once
// The interface of the game scene: every display and popup over the board.

#include <string_view>

#include "engine/scene/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

class GameLayout;
class MergeGrid;

/// Names of the objects a player (or the autoplayer) presses, unique in the scene; find them with
/// `Scene::FindObject` and press the centre of their `RectTransform::ScreenRect`.
namespace screen_objects {
inline constexpr std::string_view GO_BUTTON_A = "GoButtonA";
inline constexpr std::string_view GO_BUTTON_B = "GoButtonB";
inline constexpr std::string_view REFILL_ENERGY_BUTTON = "RefillEnergyButton";
inline constexpr std::string_view SETTINGS_BUTTON = "SettingsButton";
inline constexpr std::string_view PHONE_BUTTON = "PhoneButton";
inline constexpr std::string_view TUTORIAL_CLOSE_BUTTON = "TutorialCloseButton";
inline constexpr std::string_view SETTINGS_CLOSE_BUTTON = "SettingsCloseButton";
inline constexpr std::string_view HOW_TO_PLAY_BUTTON = "HowToPlayButton";
inline constexpr std::string_view PRIVACY_POLICY_BUTTON = "PrivacyPolicyButton";
inline constexpr std::string_view TERMS_OF_SERVICE_BUTTON = "TermsOfServiceButton";
/// Opens the personalised-ads popup.
inline constexpr std::string_view PERSONALIZED_ADS_BUTTON = "PersonalizedAdsButton";
/// The settings popup's switches of the sounds and of the music.
inline constexpr std::string_view SOUND_SWITCH = "SoundSwitch";
inline constexpr std::string_view MUSIC_SWITCH = "MusicSwitch";
inline constexpr std::string_view PHONE_CLOSE_BUTTON = "PhoneCloseButton";
inline constexpr std::string_view PHONE_TAB_LEFT = "TabLeft";
inline constexpr std::string_view PHONE_TAB_RIGHT = "TabRight";
inline constexpr std::string_view RESTART_BUTTON = "RestartButton";
/// Containers that a safe-area fitter may wrap: the top bar and the bottom buttons.
inline constexpr std::string_view TOP_BAR = "TopBar";
inline constexpr std::string_view BOTTOM_BUTTONS = "BottomButtons";
}  // namespace screen_objects

/// Builds the screen canvas (top bar, days bar, progress bar, character and event choices, stat
/// bars, the board's area left free, settings and phone buttons) and the popups' canvas above it,
/// placed and styled by the layout resource "Settings/GameLayout". A missing or broken layout is
/// reported in the log and the screen is still built, with default places.
void CreateGameScreen(engine::Scene& scene, engine::Ref<engine::Camera> camera, engine::Ref<MergeGrid> mergeGrid);
/// The same with a layout the caller loaded; it must outlive the call only.
void CreateGameScreen(engine::Scene& scene, engine::Ref<engine::Camera> camera, engine::Ref<MergeGrid> mergeGrid,
                      const GameLayout& layout);

}  // namespace game

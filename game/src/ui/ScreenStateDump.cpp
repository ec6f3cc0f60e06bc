/*
 * Writes a snapshot of the current screen into a JSON object, reading services through
 * ServiceLocator and UI components from the active scene. Most values are read from what the
 * displays hold, so the result follows the screen rather than the saved game. A JSON null means
 * that the source was absent, while an empty object or array means that it was there with nothing
 * to list. Keys come out in the order of the assignments, because ordered_json keeps insertion
 * order.
 */
#include "game/ui/ScreenStateDump.h"

#include <cmath>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/config/BadgeId.h"
#include "game/config/StatId.h"
#include "game/consent/UserConsentService.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/scenes/GameScreen.h"
#include "game/startup/ServiceLocator.h"
#include "game/ui/bar/DaysBarDisplay.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/stats/StatsController.h"
#include "game/ui/stats/StatsDisplay.h"

namespace game {
namespace {

// Four decimals: enough to compare runs, short enough to read (0.35 rather than 0.3499999940).
double Rounded(float value) { return std::round(static_cast<double>(value) * 10000.0) / 10000.0; }

// Tries the root objects in scene order and returns the first match, so with two components of
// type T the one under the earlier root wins. The result is null when there is no active scene or
// no match.
template <typename T>
T* FindInActiveScene() {
    engine::Scene* scene = engine::SceneManager::Instance().ActiveScene();
    if (scene == nullptr) return nullptr;
    for (engine::SceneObject* root : scene->RootObjects()) {
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    }
    return nullptr;
}

}  // namespace

void AddScreenState(nlohmann::ordered_json& state) {
    const auto* needsAndEvents = ServiceLocator::Get<NeedsAndEventsService>();
    // Both arms of the conditional need one common type, hence the explicit JSON wrapper around
    // nullptr.
    state["eventIndex"] = needsAndEvents != nullptr ? nlohmann::ordered_json(needsAndEvents->CurrentEvent())
                                                    : nlohmann::ordered_json(nullptr);

    nlohmann::ordered_json stats = nullptr;
    if (const auto* controller = FindInActiveScene<StatsController>()) {
        stats = nlohmann::ordered_json::object();
        for (const auto& display : controller->StatsDisplays()) {
            // Empty references are skipped, and two displays with the same stat id would share one
            // key, the later value replacing the earlier.
            if (display) stats[std::string(EnumName(display->StatId()))] = Rounded(display->CurrentFillAmount());
        }
    }
    state["stats"] = std::move(stats);

    nlohmann::ordered_json badges = nullptr;
    if (needsAndEvents != nullptr) {
        badges = nlohmann::ordered_json::object();
        for (const auto& [badge, progress] : needsAndEvents->BadgesProgress())
            badges[ToString(badge)] = Rounded(progress);
    }
    state["badges"] = std::move(badges);

    const auto* days = FindInActiveScene<DaysBarDisplay>();
    state["day"] = days != nullptr ? nlohmann::ordered_json(days->CurrentDay()) : nlohmann::ordered_json(nullptr);
    state["week"] = days != nullptr ? nlohmann::ordered_json(days->CurrentWeek()) : nlohmann::ordered_json(nullptr);
    // The season is derived from the week and not stored: week 2 gives "Autumn", and week 4 falls
    // to the default, "Spring".
    state["season"] = days != nullptr
                          ? nlohmann::ordered_json(std::string(DaysBarDisplay::SeasonName(days->CurrentWeek())))
                          : nlohmann::ordered_json(nullptr);

    nlohmann::ordered_json popups = nullptr;
    if (const auto* manager = FindInActiveScene<PopupManager>()) {
        popups = nlohmann::ordered_json::array();
        for (PopupType type : manager->ShownPopups()) popups.push_back(ToString(type));
    }
    if (auto* consent = ServiceLocator::Get<UserConsentService>()) {
        if (auto shown = consent->ShownPopup()) {
            // Without a PopupManager the list is still null here, so it becomes an array before
            // the consent popup is added. That popup comes last when both sources have something
            // to show.
            if (popups.is_null()) popups = nlohmann::ordered_json::array();
            popups.push_back(std::string(*shown));
        }
    }
    state["popups"] = std::move(popups);

    // What the player reads and may press, as the screen shows it.
    engine::Scene* scene = engine::SceneManager::Instance().ActiveScene();
    // Gives null for a missing object, one without a Text component, or one that is inactive
    // itself or through a parent. A null object leaves text null too, so the first half of the
    // test keeps object from being dereferenced.
    auto textOf = [scene](std::string_view name) -> nlohmann::ordered_json {
        engine::SceneObject* object = scene != nullptr ? scene->FindObject(name) : nullptr;
        const auto* text = object != nullptr ? object->GetComponent<engine::ui::Text>() : nullptr;
        if (text == nullptr || !object->ActiveInHierarchy()) return nullptr;
        return text->GetText();
    };
    nlohmann::ordered_json labels;
    labels["coins"] = textOf("CoinsTotal");
    labels["reward"] = textOf("CoinsReward");
    labels["timer"] = textOf("EnergyTimer");
    state["labels"] = std::move(labels);
    nlohmann::ordered_json goButtons;
    for (auto [key, name] :
         {std::pair{"A", screen_objects::GO_BUTTON_A}, std::pair{"B", screen_objects::GO_BUTTON_B}}) {
        engine::SceneObject* object = scene != nullptr ? scene->FindObject(name) : nullptr;
        const auto* button = object != nullptr ? object->GetComponent<engine::ui::Button>() : nullptr;
        if (button == nullptr || !object->ActiveInHierarchy()) {
            // A missing object or button is reported the same way as an inactive one.
            goButtons[key] = "hidden";
        } else {
            goButtons[key] = button->Interactable() ? "lit" : "dimmed";
        }
    }
    state["goButtons"] = std::move(goButtons);
    state["endStory"] = textOf("StoryText");
}

}  // namespace game

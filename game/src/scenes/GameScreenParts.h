#pragma once
// The areas of the game screen, each built by its own file. Object names that the autoplayer and
// the tests look up are the constants of GameScreen.h.

#include <cstddef>
#include <optional>

#include "engine/scene/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/ui/PopupType.h"

namespace game {

class BadgeController;
class MergeGrid;
class StatsController;
struct LegalLinksSettings;

class FlightLayer;

/// Energy with its countdown and refill button; coins with the current reward, whose coins fly
/// into the total on `flights`.
void BuildTopBar(const ScreenBuilder& builder, engine::SceneObject& screen, engine::Ref<FlightLayer> flights);
/// The week and the season; answers the face on the current day, which the character changes.
engine::Ref<engine::ui::Image> BuildDaysBar(const ScreenBuilder& builder, engine::SceneObject& screen,
                                            engine::Ref<engine::Camera> camera);
/// One icon per configured event on a sliding strip.
void BuildProgressBar(const ScreenBuilder& builder, engine::SceneObject& screen, std::size_t eventCount);
/// The character, the event on screen with its two choices, and the (hidden) needs panel.
void BuildEventsPanel(const ScreenBuilder& builder, engine::SceneObject& screen, engine::Ref<MergeGrid> mergeGrid,
                      engine::Ref<engine::ui::Image> weekFace, engine::Ref<FlightLayer> flights);
/// The four stat bars.
StatsController& BuildStatsBar(const ScreenBuilder& builder, engine::SceneObject& screen);
class ToastDisplay;

/// The toast and the item info over the board; neither takes presses. Answers the toast.
/// With them the guided first steps of a new installation, shown on the board.
ToastDisplay& BuildFeedback(const ScreenBuilder& builder, engine::SceneObject& screen, engine::Ref<MergeGrid> grid);
/// The settings and phone buttons; the phone button tells of earned badges with the toast.
void BuildBottomButtons(const ScreenBuilder& builder, engine::SceneObject& screen, BadgeController& badges,
                        ToastDisplay& toast);

/// The popups' canvas with its manager and the four popups; answers the badge collection.
BadgeController& BuildPopups(const ScreenBuilder& builder, StatsController& stats, const LegalLinksSettings& links);

/// A popup's frame under `popups`: a full-screen root (inactive, so it starts hidden) that blocks
/// the board, a dimmed backdrop that takes every press, and the content panel of the layout's
/// rectangle "<name>/Content"; the root gets a `PopupAnimator`. A popup with a close button
/// names its type in `closedByBackdrop`: a tap on the backdrop outside the panel then closes it.
/// Answers the content.
engine::SceneObject& BuildPopupFrame(const ScreenBuilder& builder, engine::SceneObject& popups, std::string name,
                                     engine::SceneObject*& root, std::optional<PopupType> closedByBackdrop = {});
void BuildTutorialPopup(const ScreenBuilder& builder, engine::SceneObject& popups);
void BuildSettingsPopup(const ScreenBuilder& builder, engine::SceneObject& popups, const LegalLinksSettings& links);
BadgeController& BuildPhonePopup(const ScreenBuilder& builder, engine::SceneObject& popups, StatsController& stats);
void BuildEndPopup(const ScreenBuilder& builder, engine::SceneObject& popups);

}  // namespace game

/*
 * Builds the game screen area by area on one canvas, with a second canvas for flights. One
 * overload loads the layout and reports a failure; the other builds from whatever layout it is
 * given. A single builder carries the layout and the services to each area. Some results feed
 * later calls, which fixes their order: the week face goes to the events panel, the stats to the
 * popups, the badges and the toast to the bottom buttons.
 */
#include "game/scenes/GameScreen.h"

#include <string>

#include "GameScreenParts.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "game/life/NeedsAndEventsService.h"
#include "game/settings/LegalLinksSettings.h"
#include "game/ui/feedback/FlightLayer.h"

namespace game {

void CreateGameScreen(engine::Scene& scene, engine::Ref<engine::Camera> camera, engine::Ref<MergeGrid> mergeGrid) {
    std::string error;
    const GameLayout layout = GameLayout::Load(&error);
    if (!error.empty()) engine::log::Error("game screen: {}; the screen is built with default places", error);
    CreateGameScreen(scene, std::move(camera), std::move(mergeGrid), layout);
}

void CreateGameScreen(engine::Scene&, engine::Ref<engine::Camera> camera, engine::Ref<MergeGrid> mergeGrid,
                      const GameLayout& layout) {
    const ScreenBuilder builder(layout, ScreenServices::FromRegistry());

    auto links = engine::LoadSettingsAsset<LegalLinksSettings>(LegalLinksSettings::RESOURCE_PATH);
    if (!links) engine::log::Error("settings popup: {}; the privacy and terms buttons are switched off", links.Error());
    // A failed load leaves default links, so the settings popup is still built.
    const LegalLinksSettings legalLinks = links ? links.Value() : LegalLinksSettings{};

    const auto* needsAndEvents = builder.Services().needsAndEvents;
    // Without the service the count is 0, and the progress bar is built for no events.
    const std::size_t eventCount = needsAndEvents != nullptr ? needsAndEvents->GetEventsSettings().size() : 0;

    auto& canvas = engine::ui::Canvas::Create("GameScreen", static_cast<int>(layout.Number("canvas.screenOrder", 0)));
    // A column of the reference width in the middle of any screen; the areas hang from its edges.
    engine::SceneObject& screen = builder.Rect(canvas.Object(), "Screen", "Screen").Object();

    // Flights of items and coins cross the screen over its areas and under the popups.
    auto& flightCanvas =
        engine::ui::Canvas::Create("Flights", static_cast<int>(layout.Number("canvas.flightOrder", 5)));
    // Created ahead of the areas because the top bar and the events panel both take it.
    engine::Ref<FlightLayer> flights = &flightCanvas.Object().AddComponent<FlightLayer>();

    BuildTopBar(builder, screen, flights);
    engine::Ref<engine::ui::Image> weekFace = BuildDaysBar(builder, screen, camera);
    BuildProgressBar(builder, screen, eventCount);
    BuildEventsPanel(builder, screen, mergeGrid, weekFace, flights);
    StatsController& stats = BuildStatsBar(builder, screen);
    // Where the board shows through: no graphic, so presses reach the board.
    builder.Rect(screen, "BoardArea", "BoardArea");
    BadgeController& badges = BuildPopups(builder, stats, legalLinks);
    ToastDisplay& toast = BuildFeedback(builder, screen, mergeGrid);
    BuildBottomButtons(builder, screen, badges, toast);
}

}  // namespace game

// The top bar: energy with its countdown and refill button, coins with the current reward.

#include "GameScreenParts.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/scenes/GameScreen.h"
#include "game/ui/feedback/ItemInfoDisplay.h"
#include "game/ui/feedback/RewardFlights.h"
#include "game/ui/hud/CurrencyDisplay.h"
#include "game/ui/hud/EnergyController.h"

namespace game {

// Builds two separate panels, energy and coins, and hands each one's labels to the components that
// run it. flights is moved into RewardFlights at the end, so it must not be used after that.
void BuildTopBar(const ScreenBuilder& b, engine::SceneObject& screen, engine::Ref<FlightLayer> flights) {
    const GameLayout& layout = b.Layout();
    engine::SceneObject& bar = b.Rect(screen, std::string(screen_objects::TOP_BAR), "TopBar").Object();

    engine::SceneObject& energy = b.Panel(bar, "EnergyPanel", "TopBar/EnergyPanel", "panel").Object();
    b.Picture(energy, "EnergyIcon", "TopBar/EnergyIcon", layout.Picture("energy"));
    auto& energyAmount = b.Label(energy, "EnergyAmount", "TopBar/EnergyAmount", "number");
    auto& timer = b.Label(energy, "EnergyTimer", "TopBar/EnergyTimer", "small");
    // The countdown says what it counts down to.
    std::string timerCaption = layout.Text("energy.timerCaption");
    const auto* config = b.Services().config;
    // The service, its data and its settings may each be absent, so they are checked in turn. A
    // gap anywhere leaves settings null.
    const auto* settings = config != nullptr && config->ConfigData() ? config->ConfigData()->Settings() : nullptr;
    // With refillEnergyAmount at 5 the caption is given "5", and without settings it is given "0".
    // The amount is read once, while the bar is built, and the caption label is not among the
    // parts handed to EnergyController.
    timerCaption = ItemInfoDisplay::Fill(std::move(timerCaption), "amount",
                                         std::to_string(settings != nullptr ? settings->refillEnergyAmount : 0));
    b.Label(energy, "EnergyTimerCaption", "TopBar/EnergyTimerCaption", "label", std::move(timerCaption));
    auto& refill = b.TextButton(energy, std::string(screen_objects::REFILL_ENERGY_BUTTON), "TopBar/RefillButton",
                                "accent", "button", layout.Text("energy.refill"));
    energy.AddComponent<EnergyController>(
        EnergyController::References{&timer, &energyAmount, &refill, b.Services().energy, b.Services().config});

    engine::SceneObject& coins = b.Panel(bar, "CoinsPanel", "TopBar/CoinsPanel", "panel").Object();
    b.Picture(coins, "CoinsIcon", "TopBar/CoinsIcon", layout.Picture("coins"));
    auto& total = b.Label(coins, "CoinsTotal", "TopBar/CoinsTotal", "number");
    auto& reward = b.Label(coins, "CoinsReward", "TopBar/CoinsReward", "reward");
    b.Label(coins, "CoinsRewardCaption", "TopBar/CoinsRewardCaption", "labelRight", layout.Text("coins.rewardCaption"));
    coins.AddComponent<CurrencyDisplay>(
        CurrencyDisplay::References{&reward, &total, b.Services().currency, b.Services().needsAndEvents});
    // Works on the same two labels as CurrencyDisplay but takes only their rectangles, so reward
    // and total must exist before either component is added. This is also the last use of flights.
    coins.AddComponent<RewardFlights>(RewardFlights::References{std::move(flights), reward.GetRectTransform(),
                                                                total.GetRectTransform(), layout.Picture("coins")});
}

}  // namespace game

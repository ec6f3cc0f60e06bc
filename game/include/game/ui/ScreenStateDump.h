#pragma once
// The life and screen state as the scripted play's dump prints it.

#include <nlohmann/json.hpp>

namespace game {

/// Adds, in this order: "eventIndex" (events completed, which is also the index of the event on
/// screen), "stats" (each stat's value by name), "badges" (progress of each badge that has some,
/// by name), "day" (0 to 6 in the week), "week" (1 on), "season", "popups" (names of the popups
/// shown, in the order of their types), "labels" (the texts of the coins, the current reward and
/// the energy timer), "goButtons" (A and B: "lit", "dimmed" or "hidden"), "endStory" (the end
/// popup's story text). A missing service or display reads as null.
void AddScreenState(nlohmann::ordered_json& state);

}  // namespace game

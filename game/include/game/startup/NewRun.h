#pragma once
// Begins a new run of the game without restarting the process.

namespace game {

/// Puts every service back to its start values, as at process start: energy, coins, game-action
/// counts, the positions in the events and needs and the badge progress. What is stored across
/// runs (consent, the configuration variant, analytics) stays. Then loads the game scene again
/// through the level-loading service (at the frame's scene step, so a button may call it).
/// Answers false when the scene cannot be loaded.
bool NewRun();

}  // namespace game

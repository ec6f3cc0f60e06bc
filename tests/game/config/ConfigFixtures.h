/*
 * Builds two JSON documents for the configuration tests: a list that names one variant and the
 * configuration of that variant. Each call parses its literal again, so a test can change a field
 * of its own copy and dump it back to text without touching another test. The variant name "A"
 * stands in both documents, and a change to it has to be made in both.
 */
#pragma once
// A small, complete and valid configuration for the game's configuration tests, as JSON to be
// changed case by case.

#include <nlohmann/json.hpp>

namespace game::testing {

/// One generator on an open cell making bread; bread + bread → sandwich; one event asking for a
/// sandwich or bread; one need; a game action on the first sandwich.
inline nlohmann::json SmallConfig() {
    // Sections link by number or by name. The generator 654747 sits at x 2, y 0 and names
    // "personal_pool"; that pool's one row gives 634634, which is both inputs of the recipe, and
    // the recipe's result 754775 is what choice A asks for. "first_sandwich" in the settings is
    // the id of the game action. Changing one end alone breaks the link. Malformed text makes
    // parse throw, so a slip in the literal fails the calling test at once.
    return nlohmann::json::parse(R"({
  "variant": "A",
  "settings": [{"id": "main", "fadeNonMergeElementsOnElementDrag": true, "unlockSecondNeed": "",
                "unlockThirdNeed": "", "characterSecondStage": "first_sandwich", "characterThirdStage": "",
                "initialEnergy": 50, "refillEnergyCooldownTime": {"secondsValue": 60}, "refillEnergyAmount": 1,
                "refillBigAmountOfEnergyButton": 20}],
  "gridElementSettings": [{"id": "personal", "gridElementId": 654747, "gridElementType": 652343},
                          {"id": "bread", "gridElementId": 634634, "gridElementType": 187452}],
  "recipeSettings": [{"id": "sandwich", "firstGridElementId": 634634, "secondGridElementId": 634634,
                      "resultGridElementId": 754775}],
  "levelSettings": [{"id": "level_1",
                     "gridElementsPositions": [{"GridElementId": 654747, "Position": {"x": 2, "y": 0}}],
                     "gridCellStatePositions": [{"GridCellState": 793133, "Position": {"x": 2, "y": 0}},
                                                {"GridCellState": 653456, "Position": {"x": 1, "y": 0}}]}],
  "generatorSettings": [{"id": "personal", "generatorGridElementId": 654747, "generatorResultPool": "personal_pool",
                         "unlockGameAction": ""}],
  "gameActionSettings": [{"id": "first_sandwich", "type": 952874, "gridElementType": "",
                          "gridElementId": "Food_Lv2_Sandwitch", "value": 1, "valueCanBeHigher": false}],
  "generatorResultPools": [{"id": "bread", "poolId": "personal_pool", "gridElementId": 634634, "weight": 3,
                            "unlockGameAction": ""}],
  "needsSettings": [{"id": "need_1", "requiredGridElementId": 634634}],
  "eventsSettings": [{"id": "event_1", "eventId": 1, "eventDay": "Monday", "characterDescription": "Hungry!",
                      "eventDescription": "Lunch time.", "currencyReward": 10,
                      "choiceADescription": "Make a sandwich", "choiceARequiredGridElementId": 754775,
                      "choiceARequiredGridElementId2": 0, "choiceARequiredGridElementId3": 0,
                      "choiceABadge": 982474, "choiceABadgePercentage": 0.25, "choiceAStatId1": 652345,
                      "choiceAStatId1Amount": 0.1, "choiceAStatId2": 0, "choiceAStatId2Amount": 0,
                      "choiceBDescription": "Just bread", "choiceBRequiredGridElementId": 634634,
                      "choiceBRequiredGridElementId2": 0, "choiceBRequiredGridElementId3": 0,
                      "choiceBBadge": 652345, "choiceBBadgePercentage": 0.5, "choiceBStatId1": 982474,
                      "choiceBStatId1Amount": -0.05, "choiceBStatId2": 563554, "choiceBStatId2Amount": 0.2}],
  "endGameSettings": [{"id": "end_1", "badgeId": 982474, "part1": "You worked hard. ", "part2": "", "part3": "",
                       "part4": "", "part5": "", "part6": "", "part7": "", "part8": "", "part9": ""}]
})");
}

// With a single entry the draw has one possible outcome, so tests can expect "A" whatever the
// random source answers.
inline nlohmann::json SmallVariantList() {
    return nlohmann::json::parse(R"({"Variants": [{"variant": "A", "weight": 1}]})");
}

}  // namespace game::testing

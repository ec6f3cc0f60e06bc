/*
 * Reads JSON texts into ConfigData and checks what arrives: typed records, enumeration numbers,
 * earlier key names, lookups by id or by path, and the answers for tabs that are absent. The tests
 * start from the small fixture or a bare object, change the tabs they are about, and pass the
 * result through Read. A configuration that has been read is also the one the static AConfigData
 * lookups answer from, which the typed lookup test relies on.
 */
#include <gtest/gtest.h>

#include "ConfigFixtures.h"
#include "game/config/ConfigData.h"
#include "qmodules/config/ConfigDataReader.h"

namespace game {
namespace {

using qmodules::config::AConfigData;

// Turns the JSON into text first, so parsing is part of what is tested. A failed read is recorded
// with its description but does not stop the test, and null is returned; callers therefore assert
// the pointer before using it.
std::unique_ptr<ConfigData> Read(const nlohmann::json& json) {
    qmodules::config::ConfigTextError error;
    auto config = qmodules::config::ReadConfigData<ConfigData>(json.dump(), &error);
    EXPECT_TRUE(config) << error.Describe();
    return config;
}

TEST(ConfigData, ReadsRecipesAndLevels) {
    auto config = Read(testing::SmallConfig());
    ASSERT_TRUE(config);
    // The accessor without an argument answers the first record of its tab, or null if the tab has
    // none, so it is asserted before the fields are read.
    ASSERT_TRUE(config->RecipeSettings());
    EXPECT_EQ(config->RecipeSettings()->firstGridElementId, GridElementId::Food_Lv1_Bread);
    EXPECT_EQ(config->RecipeSettings()->secondGridElementId, GridElementId::Food_Lv1_Bread);
    EXPECT_EQ(config->RecipeSettings()->resultGridElementId, GridElementId::Food_Lv2_Sandwitch);

    const LevelSettings* level = config->LevelSettings();
    ASSERT_TRUE(level);
    // Stops the test if the size is wrong, because the next line indexes the vector.
    ASSERT_EQ(level->gridElementsPositions.size(), 1u);
    EXPECT_EQ(level->gridElementsPositions[0], GridElementPosition(GridElementId::Personal_Generator, {2, 0}));
    ASSERT_EQ(level->gridCellStatePositions.size(), 2u);
    EXPECT_EQ(level->gridCellStatePositions[0], GridCellStatePosition(GridCellState::Open, {2, 0}));
    EXPECT_EQ(level->gridCellStatePositions[1].GridCellState, GridCellState::HalfOpen);

    ASSERT_TRUE(config->Settings());
    EXPECT_EQ(config->Settings()->refillEnergyCooldownTime.secondsValue, 60.0f);
    EXPECT_EQ(config->EventsSettings()->choiceBStatId2, StatId::Comfort);
    // -0.05 has no exact float form, so the comparison allows for rounding; the 60 seconds above
    // are exact and compared directly.
    EXPECT_FLOAT_EQ(config->EventsSettings()->choiceBStatId1Amount, -0.05f);
}

TEST(ConfigData, PositionsAcceptTheirEarlierKeys) {
    auto json = testing::SmallConfig();
    json["levelSettings"][0]["gridElementsPositions"] =
        nlohmann::json::parse(R"([{"_gridElementId": 745744, "_position": {"x": 4, "y": 6}}])");
    // The second entry gives its state twice: 765354, Closed, under the current key and 863565,
    // Locked, under the earlier one. nlohmann's objects are sorted by key, so the earlier key
    // comes last in the dumped text, and a reader that let the last key win would answer Locked.
    json["levelSettings"][0]["gridCellStatePositions"] =
        nlohmann::json::parse(R"([{"_gridCellState": 863565, "_position": {"x": 4, "y": 6}},
                                  {"GridCellState": 765354, "_gridCellState": 863565, "Position": {"x": 1, "y": 1}}])");
    auto config = Read(json);
    ASSERT_TRUE(config);
    const LevelSettings& level = *config->LevelSettings();
    EXPECT_EQ(level.gridElementsPositions[0], GridElementPosition(GridElementId::Professional_Generator, {4, 6}));
    EXPECT_EQ(level.gridCellStatePositions[0], GridCellStatePosition(GridCellState::Locked, {4, 6}));
    // The current key wins over an earlier one in the same object.
    EXPECT_EQ(level.gridCellStatePositions[1], GridCellStatePosition(GridCellState::Closed, {1, 1}));
}

TEST(ConfigData, NumbersAreReadWithTheEnumerationOfTheirField) {
    auto json = testing::SmallConfig();
    // Replaces this tab alone. The level and event records checked further down still come from
    // the fixture.
    json["gridElementSettings"] = nlohmann::json::parse(R"([
        {"id": "beach", "gridElementId": 7646356, "gridElementType": 187452},
        {"id": "city", "gridElementId": 7643367, "gridElementType": 187452},
        {"id": "binder", "gridElementId": 69582, "gridElementType": 187452},
        {"id": "red", "gridElementId": 793133, "gridElementType": 187452},
        {"id": "unknown", "gridElementId": 123, "gridElementType": 187452}])");
    auto config = Read(json);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetGridElementSettings("beach")->gridElementId, GridElementId::Active_Lv1_Beach);
    EXPECT_EQ(config->GetGridElementSettings("city")->gridElementId, GridElementId::Active_Lv2_City);
    EXPECT_EQ(config->GetGridElementSettings("binder")->gridElementId, GridElementId::Professional_Lv6_Binder);
    // 793133 is RedItem here and Open in a cell state; 982474 is Happiness as a stat and
    // DiligentAchiever as a badge.
    EXPECT_EQ(config->GetGridElementSettings("red")->gridElementId, GridElementId::RedItem);
    EXPECT_EQ(config->LevelSettings()->gridCellStatePositions[0].GridCellState, GridCellState::Open);
    EXPECT_EQ(config->EventsSettings()->choiceABadge, BadgeId::DiligentAchiever);
    EXPECT_EQ(config->EventsSettings()->choiceBStatId1, StatId::Happiness);
    // A number that is no member is kept as the number.
    const GridElementId unknown = config->GetGridElementSettings("unknown")->gridElementId;
    // Reading succeeds and keeps 123 as it stands. Telling it from a real member is left to
    // IsDefined, so code that switches on such a value has to expect numbers without a name.
    EXPECT_EQ(static_cast<std::int32_t>(unknown), 123);
    EXPECT_FALSE(IsDefined(unknown));
}

TEST(ConfigData, MemberNamesAreTheirText) {
    EXPECT_EQ(ToString(GridElementId::Food_Lv3_Pizza), "Food_Lv3_Pizza");
    EXPECT_EQ(ToString(GridElementId::Food_Lv6_Homar), "Food_Lv6_Homar");
    EXPECT_EQ(ToString(EventId::event_30), "event_30");
    EXPECT_EQ(static_cast<int>(EventId::event_17), 17);
    // A number without a member has no name, so its digits serve as the text.
    EXPECT_EQ(ToString(static_cast<GridElementId>(42)), "42");
    GridElementId parsed{};
    EXPECT_TRUE(TryParseEnum("Professional_Lv6_Binder", parsed));
    EXPECT_EQ(parsed, GridElementId::Professional_Lv6_Binder);
    // Names are matched with regard to case: the same letters in lower case are refused.
    EXPECT_FALSE(TryParseEnum("food_lv3_pizza", parsed));
    BadgeId badge{};
    // The type of the second argument selects the enumeration whose names are searched, here the
    // badges.
    EXPECT_TRUE(TryParseEnum("City", badge));
    EXPECT_EQ(static_cast<int>(badge), 954724);
}

TEST(ConfigData, TheLaterRecordWithAnIdIsFound) {
    auto json = testing::SmallConfig();
    // Two records share the id "need": bread (634634) first, sandwich (754775) second. The lookup
    // by id finds the second, while the accessor without an argument still answers the first. An
    // id that no record has gives null.
    json["needsSettings"] = nlohmann::json::parse(R"([
        {"id": "need", "requiredGridElementId": 634634}, {"id": "need", "requiredGridElementId": 754775}])");
    auto config = Read(json);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->GetNeedsSettings("need")->requiredGridElementId, GridElementId::Food_Lv2_Sandwitch);
    EXPECT_EQ(config->NeedsSettings()->requiredGridElementId, GridElementId::Food_Lv1_Bread);
    EXPECT_EQ(config->GetNeedsSettings("other"), nullptr);
}

TEST(ConfigData, TypedLookupGoesByRecordClassName) {
    auto config = Read(testing::SmallConfig());
    ASSERT_TRUE(config);
    std::int32_t energy = 0;
    EXPECT_TRUE(config->InternalTryGetValue("Settings", "main", "initialEnergy", energy));
    EXPECT_EQ(energy, 50);
    // Starts at 1 to show that a failed lookup resets the output to 0. The field is a 32-bit
    // integer, and it is not converted to the float asked for.
    float asFloat = 1.0f;
    EXPECT_FALSE(config->InternalTryGetValue("Settings", "main", "initialEnergy", asFloat));
    EXPECT_EQ(asFloat, 0.0f);

    qmodules::config::Duration refill;
    // The one-string form joins record class, id and field with dots and finds the same value as
    // the three separate arguments would.
    EXPECT_TRUE(AConfigData::TryGetValue("Settings.main.refillEnergyCooldownTime", refill));
    EXPECT_EQ(refill.secondsValue, 60.0f);
    GridElementId result{};
    EXPECT_TRUE(AConfigData::TryGetValue("RecipeSettings", "sandwich", "resultGridElementId", result));
    EXPECT_EQ(result, GridElementId::Food_Lv2_Sandwitch);
    // A field that is a whole list can be fetched as well, provided the vector has the field's
    // element type.
    std::vector<GridElementPosition> positions;
    EXPECT_TRUE(AConfigData::TryGetValue("LevelSettings", "level_1", "gridElementsPositions", positions));
    EXPECT_EQ(positions.size(), 1u);
    float part = 0.0f;
    EXPECT_TRUE(AConfigData::TryGetValue("EventsSettings", "event_1", "choiceBStatId2Amount", part));
    EXPECT_FLOAT_EQ(part, 0.2f);
    std::string text;
    EXPECT_TRUE(AConfigData::TryGetValue("EndGameSettings", "end_1", "part1", text));
    EXPECT_EQ(text, "You worked hard. ");

    std::string variant;
    // Variants is a tab of the variant list, not a record class of this configuration.
    EXPECT_FALSE(AConfigData::TryGetValue("Variants", "A", "variant", variant));
    // The lookup wants the class name Settings; the tab's key in the JSON, settings, differs in
    // its first letter and is refused.
    EXPECT_FALSE(AConfigData::TryGetValue("settings", "main", "initialEnergy", energy));
}

TEST(ConfigData, MissingTabsAnswerNone) {
    // A text with no tabs at all is still read successfully. The absence shows only in the
    // accessors, which answer null, and in the empty lists, so callers have to test the pointer.
    auto config = Read(nlohmann::json{{"variant", "empty"}});
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Settings(), nullptr);
    EXPECT_EQ(config->LevelSettings(), nullptr);
    EXPECT_EQ(config->GetEventsSettings("event_1"), nullptr);
    EXPECT_TRUE(config->eventsSettings.empty());
}

TEST(ConfigData, PositionsValidateTheirValue) {
    // Validate appends to the list it is given, so one list can collect the messages of several
    // positions. Four calls leave three messages because RedItem is a member and adds none.
    std::vector<std::string> errors;
    GridElementPosition(GridElementId::None, {0, 0}).Validate(errors);
    GridElementPosition(static_cast<GridElementId>(5), {0, 0}).Validate(errors);
    GridElementPosition(GridElementId::RedItem, {0, 0}).Validate(errors);
    GridCellStatePosition(GridCellState::None, {0, 0}).Validate(errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"GridElementId does not have a valid value",
                                                "GridElementId does not have a valid value",
                                                "GridCellState does not have a valid value"}));
    // A position made without arguments has no state set, and that is what IsValid looks for.
    EXPECT_FALSE(GridCellStatePosition().IsValid());
    // A number that is no member still counts as set for IsValid; Validate is the full check.
    EXPECT_TRUE(GridElementPosition(static_cast<GridElementId>(5), {0, 0}).IsValid());
}

}  // namespace
}  // namespace game

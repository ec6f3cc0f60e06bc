/*
 * Checks how the board's settings are read, first from small JSON texts and then from the shipped
 * assets. The first two tests need no app: they convert JSON directly and look at defaults, at
 * lookups and at the reasons given for rejected values. The later two run in a headless app. One
 * holds the settings assets against the shipped configurations, so that the elements these use
 * have a picture and a name; the other boots the game and compares the running board with the
 * designer's numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "HeadlessApp.h"
#include "devtools/script/GameStateDump.h"
#include "engine/assets/SettingsAsset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/GameApp.h"
#include "game/board/MergeGrid.h"
#include "game/config/ConfigData.h"
#include "game/config/IConfigService.h"
#include "game/settings/GridElementsSettings.h"
#include "game/settings/GridSettings.h"
#include "game/startup/GlobalObjects.h"
#include "game/startup/ServiceLocator.h"
#include "qmodules/config/ConfigDataReader.h"

namespace game {
namespace {

// An empty object is valid input: each field falls back to its own default, so a settings asset
// need only name what it changes.
TEST(BoardSettings, MissingFieldsKeepTheirDefaults) {
    const auto grid = nlohmann::json::object().get<GridSettings>();
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Columns(), 5);
    EXPECT_EQ(grid.CellSize(), 1.0f);
    EXPECT_EQ(grid.GridCellTemplate(), "GridCell");
    // An identifier may be written as a name or as a number. Both entries are kept, the second
    // without a picture, and the lookup below still has to find the first one's.
    const auto elements = nlohmann::json::parse(R"({"_gridElementSettingsDataList": [
        {"_gridElementId": "Food_Lv1_Bread", "_gridElementSprite": "🍞"}, {"_gridElementId": 634634}]})")
                              .get<GridElementsSettings>();
    EXPECT_FLOAT_EQ(elements.FadeNonMergeElementsOnElementDragValue(), 0.7f);
    EXPECT_EQ(elements.ItemGridElementTemplate(), "ItemGridElement");
    EXPECT_EQ(elements.GeneratorGridElementTemplate(), "GeneratorGridElement");
    ASSERT_EQ(elements.GridElementSettingsDataList().size(), 2u);
    EXPECT_EQ(elements.GetGridElementSprite(GridElementId::Food_Lv1_Bread).emoji, "🍞") << "the first entry wins";
    // An element without an entry gives an empty sprite instead of an error, so callers have to
    // check `IsEmpty()`.
    EXPECT_TRUE(elements.GetGridElementSprite(GridElementId::Food_Lv3_Pizza).IsEmpty());
}

// A bad value has to stop the reading with an exception that names the field and the allowed
// range, rather than be clamped or rounded.
TEST(BoardSettings, UnusableValuesAreRejectedWithTheirReason) {
    struct Case {
        nlohmann::json json;
        // Searched for as a part of the exception's text, so a case can leave out the end, as the
        // one for 1e30 does with the "found" value.
        const char* reason;
    };
    // The cases sit on both sides of the range 1 to 64: 0 and -2 below it, 65 just above. 7.5 is
    // in range but not whole, 1e30 is whole but fits no integer type, and "nine" is reported by
    // its type, not its text.
    for (const Case& c : {Case{{{"_rows", 0}}, "_rows must be a whole number from 1 to 64, found 0"},
                          Case{{{"_columns", -2}}, "_columns must be a whole number from 1 to 64, found -2"},
                          // Millions of cells would be made before anything is drawn.
                          Case{{{"_columns", 91294}}, "_columns must be a whole number from 1 to 64, found 91294"},
                          Case{{{"_rows", 65}}, "_rows must be a whole number from 1 to 64"},
                          Case{{{"_rows", 7.5}}, "_rows must be a whole number from 1 to 64, found 7.5"},
                          Case{{{"_rows", 1e30}}, "_rows must be a whole number from 1 to 64"},
                          Case{{{"_cellSize", 0.0}}, "_cellSize must be a positive number"},
                          Case{{{"_rows", "nine"}}, "_rows must be a whole number from 1 to 64, found string"}}) {
        try {
            (void)c.json.get<GridSettings>();
            // Reached only if the conversion did not throw. The failure is recorded without
            // leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.json.dump() << " was accepted";
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // A misspelt name must not quietly turn into `None` or be skipped: the message quotes it, so
    // that it can be found in the asset.
    try {
        (void)nlohmann::json::parse(R"({"_gridElementSettingsDataList": [{"_gridElementId": "Food_Lv1_Bred"}]})")
            .get<GridElementsSettings>();
        ADD_FAILURE() << "a misspelt identifier was accepted";
    } catch (const nlohmann::json::exception& e) {
        EXPECT_NE(std::string(e.what()).find("\"Food_Lv1_Bred\" is no GridElementId"), std::string::npos) << e.what();
    }
}

class ShippedBoardTest : public engine::test::HeadlessAppTest {
protected:
    // The locator is reached through static calls, so services registered by a booted game would
    // outlast the test. They go after the base class's teardown, and are thus still registered
    // while that runs.
    void TearDown() override {
        engine::test::HeadlessAppTest::TearDown();
        ServiceLocator::Clear();
    }
};

TEST_F(ShippedBoardTest, SettingsDescribeASevenByNineBoardWithAPictureForEveryElementTheContentUses) {
    auto grid = engine::LoadSettingsAsset<GridSettings>("Settings/GridSettings");
    // Fatal, unlike most checks here, because the lines below read through `grid`.
    ASSERT_TRUE(grid) << grid.Error();
    EXPECT_EQ(grid->Columns(), 7);
    EXPECT_EQ(grid->Rows(), 9);
    auto elements = engine::LoadSettingsAsset<GridElementsSettings>("Settings/GridElementsSettings");
    ASSERT_TRUE(elements) << elements.Error();
    EXPECT_EQ(elements->GetGridElementSprite(GridElementId::RedGenerator).emoji, "\U0001F381") << "the wrapped gift";
    // The identifiers stay as configured; what a player reads is plain English and fits the picture.
    const std::pair<GridElementId, const char*> shownNames[] = {{GridElementId::Food_Lv2_Sandwitch, "Sandwich"},
                                                                {GridElementId::Food_Lv5_Salmon, "Bento Box"},
                                                                {GridElementId::Food_Lv6_Homar, "Lobster"},
                                                                {GridElementId::Food_Lv7_Fancy, "Birthday Cake"},
                                                                {GridElementId::Personal_Generator, "Basket"},
                                                                {GridElementId::Active_Lv1_Beach, "Balloon"},
                                                                {GridElementId::Professional_Lv6_Binder, "Card Index"}};
    for (const auto& [id, name] : shownNames) EXPECT_EQ(elements->GetGridElementDisplayName(id), name) << ToString(id);

    // All the variants share one pair of settings assets, so each has to fit the same board and
    // find its pictures in the same list.
    for (const char* variant : {"Configs/GameConfig", "Configs/GameConfig_Relaxed", "Configs/GameConfig_Paced"}) {
        auto text = engine::Resources::LoadText(variant);
        ASSERT_TRUE(text) << variant;
        qmodules::config::ConfigTextError readError;
        auto config = qmodules::config::ReadConfigData<ConfigData>(*text, &readError);
        ASSERT_TRUE(config) << readError.Describe();
        // Gathers identifiers from the element records, recipe results, generator pools and level
        // positions. An identifier missing from the element records is thus still checked if a
        // recipe produces it; as a set, it tests each one once per variant.
        std::set<GridElementId> used;
        for (const auto& record : config->gridElementSettings) used.insert(record.gridElementId);
        for (const auto& recipe : config->recipeSettings) used.insert(recipe.resultGridElementId);
        for (const auto& entry : config->generatorResultPools) used.insert(entry.gridElementId);
        for (const auto& level : config->levelSettings) {
            for (const auto& position : level.gridElementsPositions) {
                used.insert(position.GridElementId);
                // Positions count from 0, so on the 7 by 9 board the last cell is (6, 8); x = 7
                // would already lie outside.
                EXPECT_LT(position.Position.x, grid->Columns());
                EXPECT_LT(position.Position.y, grid->Rows());
            }
        }
        for (GridElementId id : used) {
            // Not fatal, so one run lists every element that lacks a picture or a name, along with
            // its variant.
            EXPECT_FALSE(elements->GetGridElementSprite(id).IsEmpty()) << variant << ": " << ToString(id);
            EXPECT_FALSE(elements->GetGridElementDisplayName(id).empty()) << variant << ": " << ToString(id);
        }
    }
}

TEST_F(ShippedBoardTest, StartUpBuildsTheBoardServicesInTheirPlaceAndTheGameSceneLaysTheBoardOut) {
    GameOptions options;
    options.dataDir = app.DataDir();
    // A fixed seed gives the boot the same random start on each run.
    options.seed = 11;
    ASSERT_TRUE(GameApp::Boot(options));
    auto* globals = engine::SceneManager::Instance().PersistentScene().RootAt(0).GetComponent<GlobalObjects>();
    ASSERT_NE(globals, nullptr);
    // The order in which the services have to be registered, not just the set of them.
    const std::vector<std::string> order = {"ConfigService",      "LevelLoadingService", "TimeScaleService",
                                            "CurrencyService",    "EnergyService",       "LocalGameSettingsService",
                                            "GameActionsService", "MergeGridService",    "NeedsAndEventsService"};
    std::vector<std::string> registered;
    for (const std::string& name : globals->RegisteredServices()) {
        // Services outside the list are passed over, so adding another one doesn't break the test;
        // a listed one that is missing, registered twice or out of place does.
        if (std::find(order.begin(), order.end(), name) != order.end()) registered.push_back(name);
    }
    EXPECT_EQ(registered, order);

    // The board is looked up after a frame has run, and has to be laid out by then.
    app.RunFrames(1);
    MergeGrid* grid = FindActiveMergeGrid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->IsLaidOut());
    EXPECT_EQ(grid->Columns(), 7);
    EXPECT_EQ(grid->Rows(), 9);
    const auto dump = DumpGameState(grid);
    // Read from the loaded configuration, so tuning the starting energy needs no change here,
    // whereas the coins are a fixed 100.
    EXPECT_EQ(dump["energy"], ServiceLocator::Get<IConfigService>()->ConfigData()->Settings()->initialEnergy);
    EXPECT_EQ(dump["coins"], 100);
    // The designer's board: 13 open, 20 half-open, 28 closed, 2 locked; 3 generators and 8 items.
    std::map<std::string, int> states;
    int elements = 0;
    for (const auto& cell : dump["board"]["cells"]) {
        // A state appears in the map only once a cell has it, so an unexpected state adds a key
        // and fails the comparison. The counts cover the whole board: 13 + 20 + 28 + 2 = 63 = 7 x
        // 9.
        ++states[cell["state"].get<std::string>()];
        elements += cell["element"].is_null() ? 0 : 1;
    }
    EXPECT_EQ(states, (std::map<std::string, int>{{"Open", 13}, {"HalfOpen", 20}, {"Closed", 28}, {"Locked", 2}}));
    EXPECT_EQ(elements, 11);
}

}  // namespace
}  // namespace game

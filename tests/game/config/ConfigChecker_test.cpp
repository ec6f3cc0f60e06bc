/*
 * Writes a small configuration folder to a temporary directory, runs CheckConfigDirectory on it
 * and compares the problems that come back. Folder holds the texts in memory, Check puts them on
 * disk in a fixed order, and TempFolder removes them afterwards. Most of the rules are covered by
 * a table in which a row spoils a fresh copy of the healthy fixture and names the place, message
 * and severity of the problem it must cause. The separate tests cover the healthy fixture itself,
 * the line and column of syntax errors, the printed form, the absence of side effects and a
 * missing folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "ConfigFixtures.h"
#include "game/config/ConfigChecker.h"
#include "qmodules/config/AConfigData.h"

namespace game {
namespace {

namespace fs = std::filesystem;

/// The folder's files by name; a case changes them before they are written.
struct Folder {
    // Both texts start from fixtures that pass the check together, so a problem found later comes
    // from what the case changed.
    nlohmann::json variants = testing::SmallVariantList();
    nlohmann::json config = testing::SmallConfig();
    // Written as ../Settings/GridSettings.json beside the folder; null: none.
    nlohmann::json grid = {{"_rows", 4}, {"_columns", 3}};
    // Holds text that a JSON value cannot express, such as a syntax error. A name that is also
    // written from JSON, like GameConfig_A.json, is replaced by the raw text.
    std::map<std::string, std::string> raw;  // written as they stand, after the JSON files
    // Names inside Configs. They are deleted after everything has been written, so a removal wins
    // over both other sources.
    std::vector<std::string> removed;
};

// Owns one directory under the system's temporary path for as long as the object lives: the
// constructor creates it, the destructor deletes it with all its contents.
class TempFolder {
public:
    TempFolder() {
        std::random_device device;
        // The random number keeps test processes that run side by side from writing into the same
        // directory.
        m_path = fs::temp_directory_path() / ("daymerge-check-" + std::to_string(device()));
        fs::create_directories(m_path);
    }
    ~TempFolder() {
        // With an error code, remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a checker can open it. The name may include a subfolder, but that folder must exist
    // already because ofstream creates none.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(m_path / name) << text; }

private:
    fs::path m_path;
};

// Lays the folder out as the checker expects it, with Configs and Settings side by side, and
// answers the problems found. The order of writing matters: JSON texts first, then raw texts that
// may overwrite them, then removals. The result is complete before temp goes out of scope and
// deletes the directory.
std::vector<ConfigProblem> Check(const Folder& folder) {
    TempFolder temp;
    // Both directories have to exist before the first Write, which cannot create them.
    fs::create_directories(temp.path() / "Configs");
    fs::create_directories(temp.path() / "Settings");
    temp.Write("Configs/VariantConfig.json", folder.variants.dump(2));
    // The checker looks for GameConfig_ plus the variant's name, so this file is the text of the
    // fixture's variant A.
    temp.Write("Configs/GameConfig_A.json", folder.config.dump(2));
    // A null grid leaves the file out altogether, which is how the case without grid settings is
    // made.
    if (!folder.grid.is_null()) temp.Write("Settings/GridSettings.json", folder.grid.dump());
    for (const auto& [name, text] : folder.raw) temp.Write("Configs/" + name, text);
    for (const auto& name : folder.removed) fs::remove(temp.path() / "Configs" / name);
    return CheckConfigDirectory(temp.path() / "Configs");
}

// Turns the problems into an indented list for failure messages. An empty result reads "(none)",
// so a failure shows plainly that nothing was reported.
std::string Listing(const std::vector<ConfigProblem>& problems) {
    std::string text;
    for (const auto& problem : problems) text += "  " + FormatConfigProblem(problem) + "\n";
    return text.empty() ? "  (none)\n" : text;
}

// The baseline for the table below: if the fixture had a problem of its own, a case could find a
// problem it did not cause, and the tests that expect exactly one would fail.
TEST(ConfigChecker, TheSmallFixtureIsClean) {
    const auto problems = Check(Folder{});
    EXPECT_TRUE(problems.empty()) << Listing(problems);
}

// One way to spoil the fixture and the problem it must lead to. File, tab, record, field and
// severity have to match exactly, while the message only has to contain the given part. An empty
// tab, record or field is also compared: it says that the problem belongs to no particular one.
struct BrokenCase {
    const char* name;
    // Runs on a Folder made for this case alone, so changes do not carry over from one case to the
    // next.
    std::function<void(Folder&)> change;
    const char* file;
    const char* tab;
    const char* record;
    const char* field;
    const char* message;  // part of the message
    // Rows that expect an error leave this out; those that expect a warning have to name it.
    ConfigSeverity severity = ConfigSeverity::Error;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

class ConfigCheckerFinds : public ::testing::TestWithParam<BrokenCase> {};

// One matching problem is enough, and others may stand beside it, because a single change can
// break several rules. MisspeltKey, for instance, takes away a required key and adds an unknown
// one.
TEST_P(ConfigCheckerFinds, TheProblemAtItsPlace) {
    const BrokenCase& c = GetParam();
    Folder folder;
    c.change(folder);
    const auto problems = Check(folder);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const ConfigProblem& p) {
        return p.file == c.file && p.tab == c.tab && p.recordId == c.record && p.field == c.field &&
               p.message.find(c.message) != std::string::npos && p.severity == c.severity;
    });
    // Prints everything that was reported, so a problem that turned up at a neighbouring field or
    // with other wording can be recognised from the failure alone.
    EXPECT_TRUE(found) << "expected " << c.file << ": " << c.tab << " / " << c.record << " / " << c.field << ": ..."
                       << c.message << "...\nfound:\n"
                       << Listing(problems);
}

// Answers a reference into the folder's own JSON, so assigning through it changes what Check will
// write. The same goes for Level. Appending to the list can move its records and leave such a
// reference dangling.
nlohmann::json& Event(Folder& f) { return f.config["eventsSettings"][0]; }
nlohmann::json& Level(Folder& f) { return f.config["levelSettings"][0]; }
// Appends a copy of record `index` of `tab` under the id `id` and answers it.
nlohmann::json& Twin(Folder& f, const char* tab, std::size_t index, const char* id) {
    auto& records = f.config[tab];
    // The copy is equal to its source in all fields, which is what the cases about double listings
    // need. The reference answered below is good until the next append to this tab.
    records.push_back(records[index]);
    // A new id keeps the copy from being a duplicate id as well, and lets the expected problem
    // name the copy rather than the source.
    records.back()["id"] = id;
    return records.back();
}
constexpr auto WARNING = ConfigSeverity::Warning;

// The name of a row becomes the end of its test's name, so it must be unique and hold only
// letters, digits and underscores. Indexes in a field count from 0. An item counts as makeable
// through the generators on the board and the recipes: without recipes the sandwich is lost, and
// without the placed generator even the bread is.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigCheckerFinds,
    ::testing::Values(
        BrokenCase{"UnknownResultNumber", [](Folder& f) { f.config["recipeSettings"][0]["resultGridElementId"] = 111; },
                   "GameConfig_A.json", "recipeSettings", "sandwich", "resultGridElementId",
                   "111 is no member of GridElementId"},
        BrokenCase{"UnknownElementInLevel",
                   [](Folder& f) { f.config["levelSettings"][0]["gridElementsPositions"][0]["GridElementId"] = 5; },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridElementsPositions[0].GridElementId",
                   "GridElementId does not have a valid value"},
        BrokenCase{"UnknownCellStateUnderEarlierKey",
                   [](Folder& f) {
                       // The entry uses the earlier key names, yet the problem is expected under
                       // GridCellState, the current one. A report therefore names the current
                       // field whichever spelling the text has.
                       f.config["levelSettings"][0]["gridCellStatePositions"][1] =
                           nlohmann::json::parse(R"({"_gridCellState": 1, "_position": {"x": 1, "y": 0}})");
                   },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridCellStatePositions[1].GridCellState",
                   "GridCellState does not have a valid value"},
        BrokenCase{"UnknownStat", [](Folder& f) { Event(f)["choiceAStatId1"] = 982475; }, "GameConfig_A.json",
                   "eventsSettings", "event_1", "choiceAStatId1", "no member of StatId"},
        BrokenCase{"UnknownBadgeInEndStory", [](Folder& f) { f.config["endGameSettings"][0]["badgeId"] = 1; },
                   "GameConfig_A.json", "endGameSettings", "end_1", "badgeId", "no member of BadgeId"},
        BrokenCase{"DuplicateEventId", [](Folder& f) { f.config["eventsSettings"].push_back(Event(f)); },
                   "GameConfig_A.json", "eventsSettings", "event_1", "id", "used by 2 records"},
        BrokenCase{"PoolThatDoesNotExist",
                   [](Folder& f) { f.config["generatorSettings"][0]["generatorResultPool"] = "nope"; },
                   "GameConfig_A.json", "generatorSettings", "personal", "generatorResultPool",
                   "names the pool \"nope\""},
        BrokenCase{"PoolEntryUnlockedByNothing",
                   [](Folder& f) { f.config["generatorResultPools"][0]["unlockGameAction"] = "ghost"; },
                   "GameConfig_A.json", "generatorResultPools", "bread", "unlockGameAction",
                   "game action \"ghost\""},
        BrokenCase{"PoolWeightZero", [](Folder& f) { f.config["generatorResultPools"][0]["weight"] = 0; },
                   "GameConfig_A.json", "generatorResultPools", "bread", "weight", "at least 1"},
        BrokenCase{"GeneratorUnlockedByNothing",
                   [](Folder& f) { f.config["generatorSettings"][0]["unlockGameAction"] = "ghost"; },
                   "GameConfig_A.json", "generatorSettings", "personal", "unlockGameAction", "game action \"ghost\""},
        BrokenCase{"CharacterStageNamesNothing",
                   [](Folder& f) { f.config["settings"][0]["characterThirdStage"] = "grown_up"; },
                   "GameConfig_A.json", "settings", "main", "characterThirdStage", "game action \"grown_up\""},
        BrokenCase{"FilterIsNoElementName",
                   [](Folder& f) { f.config["gameActionSettings"][0]["gridElementId"] = "Sandwich"; },
                   "GameConfig_A.json", "gameActionSettings", "first_sandwich", "gridElementId",
                   "no member name of GridElementId"},
        BrokenCase{"RecipeResultNone", [](Folder& f) { f.config["recipeSettings"][0]["resultGridElementId"] = 0; },
                   "GameConfig_A.json", "recipeSettings", "sandwich", "resultGridElementId", "names nothing"},
        BrokenCase{"GeneratorListedAsItem",
                   [](Folder& f) { f.config["gridElementSettings"][0]["gridElementType"] = 187452; },
                   "GameConfig_A.json", "generatorSettings", "personal", "generatorGridElementId",
                   "not listed as a Generator"},
        BrokenCase{"ItemNothingMakes", [](Folder& f) { Event(f)["choiceBRequiredGridElementId2"] = 653544; },
                   "GameConfig_A.json", "eventsSettings", "event_1", "choiceBRequiredGridElementId2",
                   "Food_Lv3_Pizza cannot be made"},
        BrokenCase{"RecipeChainMissing", [](Folder& f) { f.config["recipeSettings"] = nlohmann::json::array(); },
                   "GameConfig_A.json", "eventsSettings", "event_1", "choiceARequiredGridElementId",
                   "Food_Lv2_Sandwitch cannot be made"},
        BrokenCase{"GeneratorNotOnTheBoard",
                   [](Folder& f) { f.config["levelSettings"][0]["gridElementsPositions"] = nlohmann::json::array(); },
                   "GameConfig_A.json", "needsSettings", "need_1", "requiredGridElementId",
                   "Food_Lv1_Bread cannot be made"},
        BrokenCase{"ChoiceAsksForNothing", [](Folder& f) { Event(f)["choiceBRequiredGridElementId"] = 0; },
                   "GameConfig_A.json", "eventsSettings", "event_1", "choiceBRequiredGridElementId",
                   "asks for no item"},
        BrokenCase{"EmptyEvents", [](Folder& f) { f.config["eventsSettings"] = nlohmann::json::array(); },
                   "GameConfig_A.json", "eventsSettings", "", "", "events list is empty"},
        BrokenCase{"NoSettingsRecord", [](Folder& f) { f.config.erase("settings"); }, "GameConfig_A.json", "settings",
                   "", "", "needs a settings record"},
        BrokenCase{"ValueOfWrongKind", [](Folder& f) { Event(f)["currencyReward"] = "10"; }, "GameConfig_A.json",
                   "eventsSettings", "event_1", "currencyReward", "expected a 32-bit integer"},
        BrokenCase{"MisspeltKey",
                   [](Folder& f) {
                       // The record now lacks currencyReward and has a key nobody reads. This row
                       // looks for the unknown key; RecordWithoutAField covers the missing one.
                       Event(f).erase("currencyReward");
                       Event(f)["currencyRewards"] = 10;
                   },
                   "GameConfig_A.json", "eventsSettings", "event_1", "currencyRewards", "unknown key"},
        BrokenCase{"MisspeltPositionKey",
                   [](Folder& f) { f.config["levelSettings"][0]["gridElementsPositions"][0]["position"] = 1; },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridElementsPositions[0].position",
                   "unknown key"},
        // Keys at every depth: a value below a record is read by its keys too.
        BrokenCase{"DurationWithoutSeconds",
                   [](Folder& f) { f.config["settings"][0]["refillEnergyCooldownTime"] = {{"seconds", 60}}; },
                   "GameConfig_A.json", "settings", "main", "refillEnergyCooldownTime.secondsValue",
                   "missing key \"secondsValue\""},
        BrokenCase{"MisspeltNestedKey",
                   [](Folder& f) { f.config["settings"][0]["refillEnergyCooldownTime"]["secondValue"] = 60; },
                   "GameConfig_A.json", "settings", "main", "refillEnergyCooldownTime.secondValue", "unknown key"},
        BrokenCase{"PositionWithYY",
                   [](Folder& f) { Level(f)["gridElementsPositions"][0]["Position"] = {{"x", 2}, {"yy", 0}}; },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridElementsPositions[0].Position.y",
                   "missing key \"y\""},
        BrokenCase{"RecordWithoutAField", [](Folder& f) { Event(f).erase("eventDay"); }, "GameConfig_A.json",
                   "eventsSettings", "event_1", "eventDay", "missing key"},
        BrokenCase{"UnknownRootKey", [](Folder& f) { f.config["eventSettings"] = nlohmann::json::array(); },
                   "GameConfig_A.json", "", "", "eventSettings", "unknown key"},
        // The board is 3 columns by 4 rows here.
        BrokenCase{"ElementOffTheBoard",
                   [](Folder& f) { Level(f)["gridElementsPositions"][0]["Position"] = {{"x", 3}, {"y", 0}}; },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridElementsPositions[0].Position",
                   "(3, 0) is outside the 3 x 4 board"},
        BrokenCase{"CellStateOffTheBoard",
                   [](Folder& f) { Level(f)["gridCellStatePositions"][1]["Position"] = {{"x", 0}, {"y", 4}}; },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridCellStatePositions[1].Position",
                   "(0, 4) is outside the 3 x 4 board"},
        BrokenCase{"TwoElementsInOneCell",
                   [](Folder& f) { Level(f)["gridElementsPositions"].push_back(Level(f)["gridElementsPositions"][0]); },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridElementsPositions[1].Position",
                   "already places an element at (2, 0)", WARNING},
        BrokenCase{"ElementInACellWithoutState",
                   [](Folder& f) {
                       // On 3 columns by 4 rows x runs from 0 to 2 and y from 0 to 3, so (0, 3) is
                       // still on the board and the size check has nothing to say. What is
                       // reported is that no state entry names this cell. The element is a plain
                       // bread, 634634.
                       Level(f)["gridElementsPositions"].push_back(
                           {{"GridElementId", 634634}, {"Position", {{"x", 0}, {"y", 3}}}});
                   },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridElementsPositions[1].Position",
                   "has no state", WARNING},
        BrokenCase{"LockedGeneratorNothingUnlocks",
                   [](Folder& f) { Level(f)["gridCellStatePositions"][0]["GridCellState"] = 863565; },
                   "GameConfig_A.json", "levelSettings", "level_1", "gridElementsPositions[0].Position",
                   "Locked cell that no game action unlocks", WARNING},
        BrokenCase{"ElementListedTwice",
                   [](Folder& f) { Twin(f, "gridElementSettings", 1, "bread_again"); },
                   "GameConfig_A.json", "gridElementSettings", "bread_again", "gridElementId",
                   "already listed by bread", WARNING},
        BrokenCase{"RecipePairWithTwoResults",
                   [](Folder& f) { Twin(f, "recipeSettings", 0, "pizza")["resultGridElementId"] = 653544; },
                   "GameConfig_A.json", "recipeSettings", "pizza", "resultGridElementId",
                   "the pair already makes Food_Lv2_Sandwitch", WARNING},
        BrokenCase{"TwoRecordsForOneGenerator",
                   [](Folder& f) { Twin(f, "generatorSettings", 0, "personal_again"); },
                   "GameConfig_A.json", "generatorSettings", "personal_again", "generatorGridElementId",
                   "already has the generator record personal", WARNING},
        BrokenCase{"NegativeInitialEnergy", [](Folder& f) { f.config["settings"][0]["initialEnergy"] = -5; },
                   "GameConfig_A.json", "settings", "main", "initialEnergy", "negative energy"},
        BrokenCase{"EventIdZero", [](Folder& f) { Event(f)["eventId"] = 0; }, "GameConfig_A.json", "eventsSettings",
                   "event_1", "eventId", "names no event", WARNING},
        BrokenCase{"EmptyEndStory", [](Folder& f) { f.config["endGameSettings"][0]["part1"] = " "; },
                   "GameConfig_A.json", "endGameSettings", "", "", "no end story has any text", WARNING},
        BrokenCase{"NoGridSettingsBeside", [](Folder& f) { f.grid = nullptr; }, "../Settings/GridSettings.json", "",
                   "", "", "not checked against the board's size", WARNING},
        BrokenCase{"SyntaxError", [](Folder& f) { f.raw["GameConfig_A.json"] = "{\n \"variant\": \"A\",\n \"settings\": [}\n"; },
                   "GameConfig_A.json", "", "", "", "JSON syntax error"},
        BrokenCase{"BrokenDefaultText", [](Folder& f) { f.raw["GameConfig.json"] = "{\"eventsSettings\": 3}"; },
                   "GameConfig.json", "eventsSettings", "", "", "expected a list of records"},
        BrokenCase{"VariantWithoutText",
                   [](Folder& f) { f.variants["Variants"].push_back({{"variant", "B"}, {"weight", 1}}); },
                   "VariantConfig.json", "Variants", "B", "variant", "no configuration text GameConfig_B.json"},
        BrokenCase{"AllWeightsZero", [](Folder& f) { f.variants["Variants"][0]["weight"] = 0; }, "VariantConfig.json",
                   "Variants", "", "weight", "add up to 0"},
        BrokenCase{"NegativeWeight",
                   [](Folder& f) {
                       // Variant B gets a text of its own, because a listed variant without one is
                       // a different problem, the one VariantWithoutText expects. That leaves the
                       // weight of -1 as the point of this row.
                       f.raw["GameConfig_B.json"] = f.config.dump();
                       f.variants["Variants"].push_back({{"variant", "B"}, {"weight", -1}});
                   },
                   "VariantConfig.json", "Variants", "B", "weight", "at least 0"},
        BrokenCase{"VariantListedTwice", [](Folder& f) { f.variants["Variants"].push_back(f.variants["Variants"][0]); },
                   "VariantConfig.json", "Variants", "A", "variant", "more than once"},
        BrokenCase{"NoVariantList", [](Folder& f) { f.removed.push_back("VariantConfig.json"); }, "VariantConfig.json",
                   "", "", "", "variant list is missing"},
        BrokenCase{"VariantListNotJson", [](Folder& f) { f.raw["VariantConfig.json"] = "{\"Variants\": [1,]}"; },
                   "VariantConfig.json", "", "", "", "JSON syntax error"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ConfigChecker, SyntaxErrorsCarryLineAndColumn) {
    Folder folder;
    // The stray brace is on the third line, after one space, the ten characters of "settings" with
    // its quotes, a colon, a space and the opening bracket. That makes it character 15, with lines
    // and columns both counted from 1.
    folder.raw["GameConfig_A.json"] = "{\n \"variant\": \"A\",\n \"settings\": [}\n";
    const auto problems = Check(folder);
    // A text that cannot be parsed yields its syntax error and nothing else; no rule is tried on
    // its content. The assertion also guards the indexing below.
    ASSERT_EQ(problems.size(), 1u) << Listing(problems);
    EXPECT_EQ(problems[0].line, 3u);
    EXPECT_EQ(problems[0].column, 15u);
    // rfind with position 0 can only match at the very start, so this asks whether the text begins
    // with the prefix. The rest of the message, which describes the error in detail, is left open.
    EXPECT_EQ(FormatConfigProblem(problems[0]).rfind("GameConfig_A.json:3:15: JSON syntax error", 0), 0u)
        << FormatConfigProblem(problems[0]);
}

TEST(ConfigChecker, ProblemsReadAsFileTabRecordField) {
    Folder folder;
    // One wrong number must give one problem, with no further complaints following from it.
    Event(folder)["choiceAStatId1"] = 17;
    const auto problems = Check(folder);
    ASSERT_EQ(problems.size(), 1u) << Listing(problems);
    // The whole text is compared here, unlike in the table. No line or column follows the file
    // name, since the problem lies in a value and not in the syntax; tab, record and field give
    // the place instead.
    EXPECT_EQ(FormatConfigProblem(problems[0]),
              "GameConfig_A.json: eventsSettings / event_1 / choiceAStatId1: the number 17 is no member of StatId");
}

TEST(ConfigChecker, CheckingChangesNeitherTheCurrentConfigurationNorOtherFiles) {
    Folder folder;
    // This file would fail as JSON if it were read, so an empty result shows that other files in
    // the folder are passed over.
    folder.raw["notes.json"] = "this is not JSON and not a configuration text";
    // Only the sameness of the pointer matters. Tests that ran earlier in the process may have
    // left a configuration here, or there may be none.
    const auto* before = qmodules::config::AConfigData::Current();
    const auto problems = Check(folder);
    EXPECT_TRUE(problems.empty()) << Listing(problems);
    EXPECT_EQ(qmodules::config::AConfigData::Current(), before);
}

TEST(ConfigChecker, AMissingFolderIsOneProblem) {
    // The path must not exist on the machine that runs the test. The checker answers with a
    // problem instead of throwing, and stops there: a missing variant list is not reported on top.
    const auto problems = CheckConfigDirectory("/nonexistent/daymerge/configs");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].message.find("does not exist"), std::string::npos);
}

}  // namespace
}  // namespace game

// Checking configuration texts.
//
// Sections: reporting · the variant list · one configuration text (reading, field values,
// ids, root keys, the level on the board, shadowed records, references, producible items) ·
// the folder · formatting.

#include "game/config/ConfigChecker.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <system_error>

#include "engine/resources/RegularFile.h"
#include "game/config/ConfigData.h"
#include "game/settings/GridSettings.h"
#include "qmodules/config/BaseVariantData.h"
#include "qmodules/config/ConfigDataReader.h"
#include "qmodules/config/GeneratedFileSettings.h"

namespace game {
namespace {

using qmodules::config::ConfigReadContext;
using qmodules::config::ConfigTextError;

// --- reporting -------------------------------------------------------------------------------

class Report {
public:
    // The problem list belongs to the caller and must outlive the report; the file name is copied,
    // so the view may end earlier.
    Report(std::string_view file, std::vector<ConfigProblem>& problems) : m_file(file), m_problems(problems) {}

    void Add(std::string tab, std::string recordId, std::string field, std::string message) {
        m_problems.push_back({m_file, std::move(tab), std::move(recordId), std::move(field), std::move(message), 0, 0});
    }
    // The severity is set on the last entry, which relies on Add appending exactly one problem at
    // the end of the list.
    void Warn(std::string tab, std::string recordId, std::string field, std::string message) {
        Add(std::move(tab), std::move(recordId), std::move(field), std::move(message));
        m_problems.back().severity = ConfigSeverity::Warning;
    }
    void AddSyntax(const qmodules::config::JsonSyntaxError& error) {
        m_problems.push_back({m_file, {}, {}, {}, "JSON syntax error: " + error.message, error.line, error.column});
    }
    // A key issue without a tab concerns the root object. It is dropped here because CheckRootKeys
    // reports the same key, and it would otherwise appear twice.
    void AddReadIssues(const ConfigTextError& error) {
        if (error.syntax) AddSyntax(*error.syntax);
        for (const auto& issue : error.issues) Add(issue.tab, issue.recordId, issue.field, issue.message);
        // A misspelt key loses its value and a missing one reads as the default (a duration of
        // 0 seconds, a position in row 0): both change the run.
        // The root's own keys are the tabs, checked on their own.
        for (const auto& issue : error.keyIssues) {
            if (!issue.tab.empty()) Add(issue.tab, issue.recordId, issue.field, issue.message);
        }
    }

private:
    std::string m_file;
    std::vector<ConfigProblem>& m_problems;
};

// A record without an id is named by its position counted from 0, so the third one in a tab
// becomes "#2".
std::string RecordName(const qmodules::config::ABaseConfigClass& record, std::size_t index) {
    return record.id.empty() ? "#" + std::to_string(index) : record.id;
}

// An empty text counts as blank too. The parameter is an unsigned char because std::isspace is
// undefined for negative values, which a plain char can hold for bytes above 127.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// --- the variant list ------------------------------------------------------------------------

void CheckVariants(const qmodules::config::BaseVariantData& data, Report& report,
                   const std::function<bool(const std::string&)>& hasConfigText) {
    const std::string tab = "Variants";
    // The checks below would add only a misleading remark about weights that sum to 0, so an empty
    // list ends here with its one problem.
    if (data.Variants.empty()) {
        report.Add(tab, {}, {}, "the variant list names no variant, so no configuration can be chosen");
        return;
    }
    const qmodules::config::GeneratedFileSettings names;
    std::map<std::string, int> seen;
    double sum = 0.0;
    bool weightsUsable = true;
    for (std::size_t i = 0; i < data.Variants.size(); ++i) {
        const auto& entry = data.Variants[i];
        const std::string record = entry.variant.empty() ? "#" + std::to_string(i) : entry.variant;
        if (IsBlank(entry.variant)) {
            report.Add(tab, record, "variant", "a variant needs a name");
        } else {
            // Comparing with exactly 2 reports a repeated name once: a variant listed four times
            // gives one problem, at its second entry.
            if (++seen[entry.variant] == 2) report.Add(tab, record, "variant", "the variant is listed more than once");
            if (!hasConfigText(entry.variant)) {
                report.Add(
                    tab, record, "variant",
                    "no configuration text " + names.GetNameForVariant(entry.variant) + ".json for this variant");
            }
        }
        // The test for a finite number is needed beside the comparison, since NaN < 0 is false and
        // a NaN would otherwise slip into the sum.
        if (!std::isfinite(entry.weight) || entry.weight < 0.0f) {
            report.Add(tab, record, "weight", "a weight must be a number of at least 0");
            weightsUsable = false;
        } else {
            sum += entry.weight;
        }
    }
    // The total is judged only when each weight was usable, because a bad weight is left out of
    // the sum and has its own problem already. Weights 0 and 0 are each allowed, yet together they
    // leave nothing to draw.
    if (weightsUsable && sum <= 0.0) {
        report.Add(tab, {}, "weight", "the weights add up to 0, so no variant can be drawn");
    }
}

// --- one configuration text ------------------------------------------------------------------

template <typename T>
struct IsPositionList : std::false_type {};
// The two position lists are marked here so that FieldValueCheck can pick them out by type.
// Another list type needs its own specialization before its entries are checked.
template <>
struct IsPositionList<std::vector<GridElementPosition>> : std::true_type {};
template <>
struct IsPositionList<std::vector<GridCellStatePosition>> : std::true_type {};

// Numbers that are no member, and position entries that place nothing, anywhere in a record.
class FieldValueCheck {
public:
    FieldValueCheck(Report& report, std::string tab, std::string record)
        : m_report(report), m_tab(std::move(tab)), m_record(std::move(record)) {}

    // VisitFields calls this for each field of a record, and the type of the field picks the check
    // at compile time. Enumerations go to CheckMember, position lists are walked entry by entry,
    // and other types pass without a check.
    template <typename T>
    void operator()(std::string_view name, const T& value) {
        if constexpr (ConfigEnumeration<T>) {
            CheckMember(std::string(name), value);
        } else if constexpr (IsPositionList<T>::value) {
            for (std::size_t i = 0; i < value.size(); ++i) {
                const std::string path = std::string(name) + "[" + std::to_string(i) + "]";
                const auto& position = value[i];
                std::vector<std::string> errors;
                position.Validate(errors);
                using Value = std::decay_t<decltype(position)>;
                // The element type is decayed first because decltype of the loop variable is a
                // const reference, which would match neither position type. The suffix completes a
                // path such as "gridElementsPositions[2].GridElementId".
                const std::string field =
                    std::is_same_v<Value, GridElementPosition> ? ".GridElementId" : ".GridCellState";
                for (auto& error : errors) m_report.Add(m_tab, m_record, path + field, std::move(error));
                // This is the one place that reports negative coordinates; CheckLevel passes over
                // them so that an entry is not reported twice.
                if (position.Position.x < 0 || position.Position.y < 0) {
                    m_report.Add(m_tab, m_record, path + ".Position", "a board position cannot be negative");
                }
            }
        }
    }

private:
    template <typename E>
    void CheckMember(const std::string& field, E value) {
        // An undefined number can reach this point because the enumeration value is held as a
        // plain number. None is a separate matter: the checks of each tab decide whether it is
        // acceptable there.
        if (IsDefined(value)) return;
        m_report.Add(m_tab, m_record, field,
                     "the number " + std::to_string(static_cast<std::int32_t>(value)) + " is no member of " +
                         std::string(EnumMembers<E>::typeName));
    }

    Report& m_report;
    std::string m_tab;
    std::string m_record;
};

// Works for a record type that has an id and a static VisitFields. The check object is made anew
// for each record because it carries the record's name into its messages.
template <typename R>
void CheckTabValues(const std::vector<R>& records, std::string_view tab, Report& report) {
    std::map<std::string, std::size_t> count;
    for (std::size_t i = 0; i < records.size(); ++i) {
        FieldValueCheck check(report, std::string(tab), RecordName(records[i], i));
        R::VisitFields(records[i], check);
        // Records without an id are not counted, or all the unnamed ones of a tab would look like
        // duplicates of each other.
        if (!records[i].id.empty()) ++count[records[i].id];
    }
    // One problem covers a whole group, so three records with the same id give a single line that
    // says 3. The map keeps the ids sorted, which makes the order of the problems repeatable.
    for (const auto& [id, n] : count) {
        if (n > 1) {
            report.Add(std::string(tab), id, "id",
                       "the id is used by " + std::to_string(n) + " records of this tab; only the last one is found");
        }
    }
}

// Keys of the root that no tab reads; the keys inside records are reported while reading.
void CheckRootKeys(const nlohmann::json& root, Report& report) {
    // This list has to grow together with the tabs that ConfigData reads: a tab missing here would
    // be reported as unknown although it is read.
    static const std::set<std::string, std::less<>> TABS{
        "variant",       "settings",          "gridElementSettings", "recipeSettings",
        "levelSettings", "generatorSettings", "gameActionSettings",  "generatorResultPools",
        "needsSettings", "eventsSettings",    "endGameSettings"};
    // Only an object has keys to go through; for another kind of root there is nothing to compare.
    if (!root.is_object()) return;
    for (const auto& [key, value] : root.items()) {
        if (TABS.contains(key)) continue;
        report.Add({}, {}, key, "unknown key " + Quote(key) + ": no field has this name, so its value is not read");
    }
}

class TextChecker {
public:
    // The configuration and the report are held by reference and must outlive the checker. Without
    // a board size the upper bounds are not tested, while negative positions are still refused.
    TextChecker(const ConfigData& config, Report& report, std::optional<BoardSize> board)
        : m_config(config), m_report(report), m_board(board) {}

    // The steps only read the configuration and append to the report, so none depends on the
    // result of an earlier one. Their order is the order in which the problems are listed.
    void Run() {
        CheckValues();
        CheckLevel();
        CheckShadowedRecords();
        CheckSettingsValues();
        CheckEvents();
        CheckRequiredTabs();
        CheckGameActions();
        CheckSettingsReferences();
        CheckRecipes();
        CheckGenerators();
        CheckPools();
        CheckProducibleItems();
    }

private:
    // A new tab needs a line here, or its enumeration values, position lists and repeated ids go
    // unchecked.
    void CheckValues() {
        CheckTabValues(m_config.settings, "settings", m_report);
        CheckTabValues(m_config.gridElementSettings, "gridElementSettings", m_report);
        CheckTabValues(m_config.recipeSettings, "recipeSettings", m_report);
        CheckTabValues(m_config.levelSettings, "levelSettings", m_report);
        CheckTabValues(m_config.generatorSettings, "generatorSettings", m_report);
        CheckTabValues(m_config.gameActionSettings, "gameActionSettings", m_report);
        CheckTabValues(m_config.generatorResultPools, "generatorResultPools", m_report);
        CheckTabValues(m_config.needsSettings, "needsSettings", m_report);
        CheckTabValues(m_config.eventsSettings, "eventsSettings", m_report);
        CheckTabValues(m_config.endGameSettings, "endGameSettings", m_report);
    }

    void CheckRequiredTabs() {
        if (m_config.settings.empty()) m_report.Add("settings", {}, {}, "the game needs a settings record");
        if (m_config.levelSettings.empty()) m_report.Add("levelSettings", {}, {}, "the game needs a board level");
        if (m_config.eventsSettings.empty()) {
            m_report.Add("eventsSettings", {}, {}, "the events list is empty, so the game cannot be played");
        }
    }

    // Coordinates count from 0, so on a board of 7 columns and 9 rows (6, 8) is the last cell and
    // (7, 0) is outside. With no size known, each position that is not negative counts as on the
    // board.
    bool OnBoard(engine::Vec2Int p) const {
        return p.x >= 0 && p.y >= 0 && (!m_board || (p.x < m_board->columns && p.y < m_board->rows));
    }

    // Reads the size without a test, so it may be called only when there is one. CheckLevel keeps
    // to this: a position without negative parts can fail OnBoard only when a size is known.
    std::string BoardText() const {
        return std::to_string(m_board->columns) + " x " + std::to_string(m_board->rows) + " board";
    }

    static std::string PositionText(engine::Vec2Int p) {
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    }

    // The first level is the board the run starts with.
    void CheckLevel() {
        // A missing level is reported by CheckRequiredTabs, so here it only has to be kept away
        // from front().
        if (m_config.levelSettings.empty()) return;
        const LevelSettings& level = m_config.levelSettings.front();
        const std::string record = RecordName(level, 0);
        std::map<std::pair<int, int>, GridCellState> states;
        for (std::size_t i = 0; i < level.gridCellStatePositions.size(); ++i) {
            const auto& cell = level.gridCellStatePositions[i];
            const std::string field = "gridCellStatePositions[" + std::to_string(i) + "].Position";
            if (m_board && cell.Position.x >= 0 && cell.Position.y >= 0 && !OnBoard(cell.Position)) {
                m_report.Add("levelSettings", record, field,
                             PositionText(cell.Position) + " is outside the " + BoardText() + ", so the state is lost");
            }
            // A later entry for the same cell replaces the earlier state. ProducibleItems resolves
            // repeated entries the same way, and the two have to stay in step.
            states[{cell.Position.x, cell.Position.y}] = cell.GridCellState;
        }
        std::map<std::pair<int, int>, std::size_t> placed;
        for (std::size_t i = 0; i < level.gridElementsPositions.size(); ++i) {
            const auto& element = level.gridElementsPositions[i];
            const std::string field = "gridElementsPositions[" + std::to_string(i) + "].Position";
            if (element.Position.x < 0 || element.Position.y < 0) continue;  // reported with the values
            if (!OnBoard(element.Position)) {
                m_report.Add("levelSettings", record, field,
                             PositionText(element.Position) + " is outside the " + BoardText() + ", so " +
                                 ToString(element.GridElementId) + " is left off the board");
                continue;
            }
            const auto key = std::pair{element.Position.x, element.Position.y};
            // emplace does not overwrite, so the stored index stays that of the first element in
            // the cell. If entries 1, 4 and 6 share a cell, both 4 and 6 are reported against 1.
            if (auto [it, inserted] = placed.emplace(key, i); !inserted) {
                m_report.Warn("levelSettings", record, field,
                              "gridElementsPositions[" + std::to_string(it->second) +
                                  "] already places an element at " + PositionText(element.Position) +
                                  "; only one element fits a cell");
            }
            // A cell with no entry and a cell whose entry says None are treated alike. These are
            // warnings, as the position itself is valid and the rest of the level still works.
            auto state = states.find(key);
            if (state == states.end() || state->second == GridCellState::None) {
                m_report.Warn("levelSettings", record, field,
                              "the cell " + PositionText(element.Position) +
                                  " has no state in gridCellStatePositions, "
                                  "so " +
                                  ToString(element.GridElementId) + " is never shown and can never be tapped");
            } else if (state->second == GridCellState::Locked && IsGenerator(element.GridElementId) &&
                       !UnlockedByAnAction(element.GridElementId)) {
                m_report.Warn("levelSettings", record, field,
                              "the generator " + ToString(element.GridElementId) +
                                  " stands on a Locked cell that no "
                                  "game action unlocks (generatorSettings gives it no unlockGameAction)");
            }
        }
    }

    bool IsGenerator(GridElementId id) const { return TypeOf(id) == GridElementType::Generator; }

    // The first generator record for the element decides, even if a later one names an action. The
    // action must also exist in gameActionSettings, since a name that matches no record can never
    // be triggered as a configured action.
    bool UnlockedByAnAction(GridElementId generator) const {
        for (const auto& settings : m_config.generatorSettings) {
            if (settings.generatorGridElementId == generator) {
                return !settings.unlockGameAction.empty() && HasGameAction(settings.unlockGameAction);
            }
        }
        return false;
    }

    // Records the game finds by a value other than their id: only the first of two is used.
    void CheckShadowedRecords() {
        // The map remembers the index of the first record for each element, so the warning can
        // name the record that hides the later one. None is skipped, as it identifies no element.
        std::map<GridElementId, std::size_t> elements;
        for (std::size_t i = 0; i < m_config.gridElementSettings.size(); ++i) {
            const auto& element = m_config.gridElementSettings[i];
            if (element.gridElementId == GridElementId::None) continue;
            if (auto [it, inserted] = elements.emplace(element.gridElementId, i); !inserted) {
                m_report.Warn("gridElementSettings", RecordName(element, i), "gridElementId",
                              ToString(element.gridElementId) + " is already listed by " +
                                  RecordName(m_config.gridElementSettings[it->second], it->second) +
                                  "; only the first record is used");
            }
        }
        std::map<std::pair<GridElementId, GridElementId>, std::size_t> pairs;
        for (std::size_t i = 0; i < m_config.recipeSettings.size(); ++i) {
            const auto& recipe = m_config.recipeSettings[i];
            if (recipe.firstGridElementId == GridElementId::None || recipe.secondGridElementId == GridElementId::None)
                continue;
            // A merge does not care which of the two was dragged.
            const auto key = std::minmax(recipe.firstGridElementId, recipe.secondGridElementId);
            // The key holds references to the recipe's own two fields, because std::minmax returns
            // references; they stay valid since the recipe lives in the configuration. With ids 5
            // and 3 the key is (3, 5), the same as for a recipe written the other way round.
            if (auto [it, inserted] = pairs.emplace(key, i); !inserted) {
                const auto& first = m_config.recipeSettings[it->second];
                // A repeated pair with the same result changes nothing for the player and stays
                // unreported; only differing results conflict.
                if (first.resultGridElementId != recipe.resultGridElementId) {
                    m_report.Warn("recipeSettings", RecordName(recipe, i), "resultGridElementId",
                                  "the pair already makes " + ToString(first.resultGridElementId) + " in " +
                                      RecordName(first, it->second) + "; one pair has one result, so " +
                                      ToString(recipe.resultGridElementId) + " is never made this way");
                }
            }
        }
        std::map<GridElementId, std::size_t> generators;
        for (std::size_t i = 0; i < m_config.generatorSettings.size(); ++i) {
            const auto& generator = m_config.generatorSettings[i];
            if (generator.generatorGridElementId == GridElementId::None) continue;
            if (auto [it, inserted] = generators.emplace(generator.generatorGridElementId, i); !inserted) {
                m_report.Warn("generatorSettings", RecordName(generator, i), "generatorGridElementId",
                              ToString(generator.generatorGridElementId) + " already has the generator record " +
                                  RecordName(m_config.generatorSettings[it->second], it->second) +
                                  "; only the first is used");
            }
        }
    }

    void CheckSettingsValues() {
        for (std::size_t i = 0; i < m_config.settings.size(); ++i) {
            const auto& s = m_config.settings[i];
            // Zero is accepted as a starting value; only a negative one is reported.
            if (s.initialEnergy < 0) {
                m_report.Add("settings", RecordName(s, i), "initialEnergy",
                             "the run cannot start with negative energy (" + std::to_string(s.initialEnergy) + ")");
            }
        }
    }

    void CheckEvents() {
        for (std::size_t i = 0; i < m_config.eventsSettings.size(); ++i) {
            const auto& event = m_config.eventsSettings[i];
            if (event.eventId == EventId::None) {
                m_report.Warn("eventsSettings", RecordName(event, i), "eventId",
                              "the event id 0 (None) names no event, so the event shows without its picture");
            }
        }
        // One text that is not blank, in any string field that VisitFields hands out for any
        // story, is enough to stay silent. An empty tab never enters the loop and so gets the
        // warning as well.
        bool told = false;
        for (const auto& story : m_config.endGameSettings) {
            EndGameSettings::VisitFields(story, [&](std::string_view, const auto& field) {
                if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>) told |= !IsBlank(field);
            });
        }
        if (!told) {
            m_report.Warn("endGameSettings", {}, {},
                          "no end story has any text, so the end of the run tells the player nothing");
        }
    }

    bool HasGameAction(const std::string& name) const { return m_config.GetGameActionSettings(name) != nullptr; }

    // An empty name means that the field refers to no action, which is allowed, so optional
    // references can be passed in without a test at the call.
    void CheckGameActionName(std::string tab, std::string record, std::string field, const std::string& name) {
        if (name.empty() || HasGameAction(name)) return;
        m_report.Add(std::move(tab), std::move(record), std::move(field),
                     "names the game action " + Quote(name) + ", which gameActionSettings does not have");
    }

    void CheckGameActions() {
        for (std::size_t i = 0; i < m_config.gameActionSettings.size(); ++i) {
            const auto& action = m_config.gameActionSettings[i];
            const std::string record = RecordName(action, i);
            if (IsBlank(action.id)) m_report.Add("gameActionSettings", record, "id", "a game action needs a name");
            if (action.type == GameActionType::None) {
                m_report.Add("gameActionSettings", record, "type", "the game action counts no kind of action");
            }
            // Both filters go through the same test in one loop, each paired with its field name
            // for the message. An empty filter passes, and the parsed value is thrown away because
            // only the success of the parse matters.
            for (const auto& [field, filter] : {std::pair{"gridElementType", &action.gridElementType},
                                                std::pair{"gridElementId", &action.gridElementId}}) {
                GridElementId parsed{};
                if (!filter->empty() && !TryParseEnum(*filter, parsed)) {
                    m_report.Add("gameActionSettings", record, field,
                                 "the filter " + Quote(*filter) + " is no member name of GridElementId");
                }
            }
        }
    }

    void CheckSettingsReferences() {
        for (std::size_t i = 0; i < m_config.settings.size(); ++i) {
            const auto& s = m_config.settings[i];
            const std::string record = RecordName(s, i);
            CheckGameActionName("settings", record, "unlockSecondNeed", s.unlockSecondNeed);
            CheckGameActionName("settings", record, "unlockThirdNeed", s.unlockThirdNeed);
            CheckGameActionName("settings", record, "characterSecondStage", s.characterSecondStage);
            CheckGameActionName("settings", record, "characterThirdStage", s.characterThirdStage);
        }
    }

    void CheckRecipes() {
        for (std::size_t i = 0; i < m_config.recipeSettings.size(); ++i) {
            const auto& recipe = m_config.recipeSettings[i];
            const std::string record = RecordName(recipe, i);
            // The three tests are independent, so a recipe with nothing filled in gives three
            // problems at once. They look for None only; a number outside the enumeration was
            // already reported with the field values.
            if (recipe.firstGridElementId == GridElementId::None) {
                m_report.Add("recipeSettings", record, "firstGridElementId", "the recipe names no first element");
            }
            if (recipe.secondGridElementId == GridElementId::None) {
                m_report.Add("recipeSettings", record, "secondGridElementId", "the recipe names no second element");
            }
            if (recipe.resultGridElementId == GridElementId::None) {
                m_report.Add("recipeSettings", record, "resultGridElementId", "the recipe's result names nothing");
            }
        }
    }

    // One entry with the id is enough for the pool to exist, whatever its weight or unlock
    // condition; CheckPools judges those.
    bool HasPool(const std::string& poolId) const {
        return std::any_of(m_config.generatorResultPools.begin(), m_config.generatorResultPools.end(),
                           [&](const GeneratorResultPools& entry) { return entry.poolId == poolId; });
    }

    void CheckGenerators() {
        for (std::size_t i = 0; i < m_config.generatorSettings.size(); ++i) {
            const auto& generator = m_config.generatorSettings[i];
            const std::string record = RecordName(generator, i);
            if (generator.generatorGridElementId == GridElementId::None) {
                m_report.Add("generatorSettings", record, "generatorGridElementId", "the generator names no element");
            } else if (IsDefined(generator.generatorGridElementId) &&
                       TypeOf(generator.generatorGridElementId) != GridElementType::Generator) {
                m_report.Add("generatorSettings", record, "generatorGridElementId",
                             ToString(generator.generatorGridElementId) +
                                 " is not listed as a Generator in gridElementSettings, so tapping it makes nothing");
            }
            if (generator.generatorResultPool.empty()) {
                m_report.Add("generatorSettings", record, "generatorResultPool", "the generator names no result pool");
            } else if (!HasPool(generator.generatorResultPool)) {
                m_report.Add("generatorSettings", record, "generatorResultPool",
                             "names the pool " + Quote(generator.generatorResultPool) +
                                 ", which has no entry in generatorResultPools");
            }
            CheckGameActionName("generatorSettings", record, "unlockGameAction", generator.unlockGameAction);
        }
    }

    void CheckPools() {
        for (std::size_t i = 0; i < m_config.generatorResultPools.size(); ++i) {
            const auto& entry = m_config.generatorResultPools[i];
            const std::string record = RecordName(entry, i);
            if (IsBlank(entry.poolId))
                m_report.Add("generatorResultPools", record, "poolId", "the entry names no pool");
            if (entry.gridElementId == GridElementId::None) {
                m_report.Add("generatorResultPools", record, "gridElementId", "the entry yields nothing");
            }
            // Zero is refused as well as negative numbers. ProducibleItems ignores such entries,
            // so an item offered only at weight 0 is also reported as impossible to make wherever
            // it is required.
            if (entry.weight <= 0) {
                m_report.Add("generatorResultPools", record, "weight", "a pool weight must be at least 1");
            }
            CheckGameActionName("generatorResultPools", record, "unlockGameAction", entry.unlockGameAction);
        }
    }

    // Follows the rule of MergeGridService::GetGridElementTypeFromId: the first matching record
    // decides and an unlisted element is an Item. A change to one has to be made in the other, or
    // the checker will judge generators differently from the game.
    GridElementType TypeOf(GridElementId id) const {
        for (const auto& element : m_config.gridElementSettings) {
            if (element.gridElementId == id) return element.gridElementType;
        }
        // An element without a record is an item.
        return GridElementType::Item;
    }

    // Everything the board can come to hold: the level's elements, what the generators among
    // them (or made later) yield, and what recipes make from those. When an unlock happens is
    // not considered, only that the item can be had at all.
    std::set<GridElementId> ProducibleItems() const {
        std::set<GridElementId> producible;
        if (!m_config.levelSettings.empty()) {
            const LevelSettings& level = m_config.levelSettings.front();
            for (const auto& position : level.gridElementsPositions) {
                if (position.GridElementId == GridElementId::None || !OnBoard(position.Position)) continue;
                // An element in a cell without a state never shows; a generator in a locked
                // cell that nothing unlocks never makes anything.
                GridCellState state = GridCellState::None;
                // The loop runs on after a match on purpose, so the last entry for the cell gives
                // the state, as in the map that CheckLevel builds.
                for (const auto& cell : level.gridCellStatePositions) {
                    if (cell.Position == position.Position) state = cell.GridCellState;
                }
                if (state == GridCellState::None) continue;
                if (state == GridCellState::Locked && IsGenerator(position.GridElementId) &&
                    !UnlockedByAnAction(position.GridElementId)) {
                    continue;
                }
                producible.insert(position.GridElementId);
            }
        }
        // Repeats until a whole pass adds nothing, since a new item can enable a recipe listed
        // earlier. Say a generator yields A and the recipes are B + B = C, then A + A = B. The
        // first pass adds A and B, the second adds C, and the third adds nothing and ends the
        // loop. It must end, because items are only ever added and the configuration names a
        // finite number of them.
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& generator : m_config.generatorSettings) {
                // Being on the board is not enough: the element must also be typed as a Generator,
                // the same condition that CheckGenerators reports on.
                if (!producible.contains(generator.generatorGridElementId) ||
                    TypeOf(generator.generatorGridElementId) != GridElementType::Generator) {
                    continue;
                }
                for (const auto& entry : m_config.generatorResultPools) {
                    if (entry.poolId == generator.generatorResultPool && entry.weight > 0 &&
                        entry.gridElementId != GridElementId::None) {
                        // insert tells through second whether the item was new, and only that
                        // keeps the loop going. The insert runs even when grew is already true,
                        // because |= does not skip its right side.
                        grew |= producible.insert(entry.gridElementId).second;
                    }
                }
            }
            for (const auto& recipe : m_config.recipeSettings) {
                // Quantities play no part: a recipe that merges two of the same element needs it
                // in the set just once, on the assumption that what can be had once can be had
                // again.
                if (recipe.resultGridElementId != GridElementId::None &&
                    producible.contains(recipe.firstGridElementId) && producible.contains(recipe.secondGridElementId)) {
                    grew |= producible.insert(recipe.resultGridElementId).second;
                }
            }
        }
        return producible;
    }

    void CheckRequiredItem(const std::set<GridElementId>& producible, const std::string& tab, const std::string& record,
                           const char* field, GridElementId id) {
        // None marks a slot that asks for nothing, and an undefined number already has its problem
        // from CheckValues. Only a real element that is out of reach is reported.
        if (id == GridElementId::None || !IsDefined(id) || producible.contains(id)) return;
        m_report.Add(tab, record, field,
                     ToString(id) + " cannot be made: no generator on the board and no recipe chain produces it");
    }

    void CheckProducibleItems() {
        // The set is worked out once for all events and needs, as finding it walks the generators,
        // pools and recipes several times.
        const std::set<GridElementId> producible = ProducibleItems();
        for (std::size_t i = 0; i < m_config.eventsSettings.size(); ++i) {
            const auto& event = m_config.eventsSettings[i];
            const std::string record = RecordName(event, i);
            // Only the first item of a choice is compulsory. The second and third may be None,
            // which CheckRequiredItem accepts without a word.
            if (event.choiceARequiredGridElementId == GridElementId::None) {
                m_report.Add("eventsSettings", record, "choiceARequiredGridElementId", "choice A asks for no item");
            }
            if (event.choiceBRequiredGridElementId == GridElementId::None) {
                m_report.Add("eventsSettings", record, "choiceBRequiredGridElementId", "choice B asks for no item");
            }
            CheckRequiredItem(producible, "eventsSettings", record, "choiceARequiredGridElementId",
                              event.choiceARequiredGridElementId);
            CheckRequiredItem(producible, "eventsSettings", record, "choiceARequiredGridElementId2",
                              event.choiceARequiredGridElementId2);
            CheckRequiredItem(producible, "eventsSettings", record, "choiceARequiredGridElementId3",
                              event.choiceARequiredGridElementId3);
            CheckRequiredItem(producible, "eventsSettings", record, "choiceBRequiredGridElementId",
                              event.choiceBRequiredGridElementId);
            CheckRequiredItem(producible, "eventsSettings", record, "choiceBRequiredGridElementId2",
                              event.choiceBRequiredGridElementId2);
            CheckRequiredItem(producible, "eventsSettings", record, "choiceBRequiredGridElementId3",
                              event.choiceBRequiredGridElementId3);
        }
        for (std::size_t i = 0; i < m_config.needsSettings.size(); ++i) {
            const auto& need = m_config.needsSettings[i];
            const std::string record = RecordName(need, i);
            // A need has a single item, so None is always a problem here; CheckRequiredItem then
            // stays silent about it and the need is reported once.
            if (need.requiredGridElementId == GridElementId::None) {
                m_report.Add("needsSettings", record, "requiredGridElementId", "the need asks for no item");
            }
            CheckRequiredItem(producible, "needsSettings", record, "requiredGridElementId", need.requiredGridElementId);
        }
    }

    const ConfigData& m_config;
    Report& m_report;
    std::optional<BoardSize> m_board;
};

// --- the folder ------------------------------------------------------------------------------

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    // The size limit applies to each text read through here, and an empty result covers every way
    // the read can fail.
    return engine::ReadRegularFile(path, engine::MAX_TEXT_FILE_BYTES);
}

// The board's size from the grid settings asset the game reads beside the configurations.
std::optional<BoardSize> ReadBoardSize(const std::filesystem::path& configFolder,
                                       std::vector<ConfigProblem>& problems) {
    const std::filesystem::path file = configFolder / ".." / "Settings" / "GridSettings.json";
    // Problems carry this short relative name in place of the full path, so the messages do not
    // depend on where the folder lies.
    const std::string name = "../Settings/GridSettings.json";
    std::string reason;
    std::error_code ec;
    // The overload with an error code does not throw. A failed query gives false and is therefore
    // handled as a missing asset.
    if (!std::filesystem::exists(file, ec)) {
        // A missing asset is only a warning, because the configurations can still be checked
        // without a size; OnBoard then tests for negative positions alone. An asset that exists
        // but cannot be read or parsed is reported without that lower severity.
        problems.push_back({name,
                            {},
                            {},
                            {},
                            "no grid settings asset beside the configurations, so board positions are not "
                            "checked against the board's size",
                            0,
                            0,
                            ConfigSeverity::Warning});
        return std::nullopt;
    }
    auto text = engine::ReadRegularFile(file, engine::MAX_TEXT_FILE_BYTES, &reason);
    if (!text) {
        problems.push_back({name, {}, {}, {}, "the grid settings asset cannot be read: " + reason, 0, 0});
        return std::nullopt;
    }
    nlohmann::json json;
    // The parser returns an error when there is one and nothing on success, so the branch is the
    // failure path.
    if (auto syntax = qmodules::config::ParseJsonText(*text, json)) {
        problems.push_back({name, {}, {}, {}, "JSON syntax error: " + syntax->message, syntax->line, syntax->column});
        return std::nullopt;
    }
    // The conversion throws when a value is missing or has the wrong type. The exception is caught
    // here so that a bad asset becomes one problem and the rest of the folder is still checked.
    try {
        const auto grid = json.get<GridSettings>();
        return BoardSize{grid.Columns(), grid.Rows()};
    } catch (const nlohmann::json::exception& e) {
        std::string message = e.what();
        // The JSON library starts its messages with a tag such as "[json.exception.type_error.302]
        // ". The text is cut after the bracket and the space, which leaves the readable part; a
        // message without the tag is kept whole.
        if (auto tag = message.find("] "); message.starts_with("[json.") && tag != std::string::npos) {
            message.erase(0, tag + 2);
        }
        problems.push_back({name, {}, {}, {}, message, 0, 0});
        return std::nullopt;
    }
}

}  // namespace

// Reading problems come first, followed by the checks on the contents. If no configuration could
// be built, only the reading problems are returned.
std::vector<ConfigProblem> CheckConfigText(std::string_view file, std::string_view text,
                                           std::optional<BoardSize> board) {
    std::vector<ConfigProblem> problems;
    Report report(file, problems);
    ConfigTextError error;
    // Read without making it current: checking a folder must not change the game's configuration.
    auto config = qmodules::config::ReadConfigJson<ConfigData>(text, error, /*reportKeys=*/true);
    report.AddReadIssues(error);
    if (!config) return problems;
    TextChecker(*config, report, board).Run();
    nlohmann::json root;
    // The text is parsed a second time because the first read leaves only the typed data, in which
    // unknown root keys no longer appear. CheckRootKeys runs when the parser returns no error.
    if (!qmodules::config::ParseJsonText(text, root)) CheckRootKeys(root, report);
    return problems;
}

// The callback tells whether a variant has a configuration text, so the list can be checked
// without knowing where the texts are stored. It is called only during this call, once for each
// entry with a name.
std::vector<ConfigProblem> CheckVariantList(std::string_view file, std::string_view text,
                                            const std::function<bool(const std::string&)>& hasConfigText) {
    std::vector<ConfigProblem> problems;
    Report report(file, problems);
    nlohmann::json json;
    if (auto syntax = qmodules::config::ParseJsonText(text, json)) {
        report.AddSyntax(*syntax);
        return problems;
    }
    // Valid JSON may still be an array or a plain value, and the object reader below needs an
    // object to read keys from.
    if (!json.is_object()) {
        report.Add({}, {}, {}, "the variant list must be one JSON object with the key \"Variants\"");
        return problems;
    }
    ConfigReadContext context;
    context.tab = "Variants";
    qmodules::config::BaseVariantData data;
    qmodules::config::JsonObjectReader reader(json, context);
    data.ReadJson(reader);
    ConfigTextError error;
    error.issues = std::move(context.issues);
    report.AddReadIssues(error);
    // The contents are judged only after a clean read. A value that could not be read would be
    // left at its default, and the checks would then report that default as a second problem. The
    // list of issues is still intact here, because AddReadIssues only reads it.
    if (error.issues.empty()) CheckVariants(data, report, hasConfigText);
    return problems;
}

// The problems come in a fixed order: the board size, the variant list, a folder without texts,
// then each configuration by file name. Only a folder that cannot be opened ends the check early;
// other failures are noted and the work goes on.
std::vector<ConfigProblem> CheckConfigDirectory(const std::filesystem::path& directory) {
    std::vector<ConfigProblem> problems;
    const qmodules::config::GeneratedFileSettings names;
    const std::string variantFile = names.m_variantName + ".json";
    // With the separator included, the prefix matches the texts of variants but not a file whose
    // name merely begins with the same word.
    const std::string configPrefix = names.m_configName + names.m_nameSeparator;
    const std::string defaultConfig = names.m_configName + ".json";

    std::error_code ec;
    if (!std::filesystem::is_directory(directory, ec)) {
        problems.push_back({directory.string(), {}, {}, {}, "the folder does not exist or cannot be read", 0, 0});
        return problems;
    }
    std::vector<std::string> configFiles;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        // rfind with start position 0 can match only at the beginning, so this is a prefix test
        // that does not search the rest of the name. The default configuration has no separator
        // and needs its own comparison.
        if (name == defaultConfig || name.rfind(configPrefix, 0) == 0) configFiles.push_back(name);
    }
    // Directory iteration has no specified order, so the names are sorted to give the same output
    // on each run and system.
    std::sort(configFiles.begin(), configFiles.end());
    // Read once for the whole folder, so a problem with the asset is listed once and not for each
    // configuration.
    const std::optional<BoardSize> board = ReadBoardSize(directory, problems);

    if (auto text = ReadFile(directory / variantFile)) {
        // The callback captures local variables by reference, which is sound because
        // CheckVariantList uses it only before returning. It builds the file name with the same
        // GetNameForVariant that CheckVariants uses in its message, so the file looked for is the
        // file named.
        auto listProblems = CheckVariantList(variantFile, *text, [&](const std::string& variant) {
            return std::filesystem::is_regular_file(directory / (names.GetNameForVariant(variant) + ".json"), ec);
        });
        problems.insert(problems.end(), listProblems.begin(), listProblems.end());
    } else {
        problems.push_back({variantFile, {}, {}, {}, "the variant list is missing or cannot be read", 0, 0});
    }
    if (configFiles.empty()) {
        problems.push_back({defaultConfig, {}, {}, {}, "the folder holds no configuration text", 0, 0});
    }
    // Each text found is checked, including one that no entry of the variant list names.
    for (const std::string& name : configFiles) {
        auto text = ReadFile(directory / name);
        // An unreadable file gets its own problem and the loop moves on, so one bad file does not
        // hide the state of the others.
        if (!text) {
            problems.push_back({name, {}, {}, {}, "the file cannot be read", 0, 0});
            continue;
        }
        auto fileProblems = CheckConfigText(name, *text, board);
        problems.insert(problems.end(), fileProblems.begin(), fileProblems.end());
    }
    return problems;
}

// --- formatting ------------------------------------------------------------------------------

std::string FormatConfigProblem(const ConfigProblem& problem) {
    std::string text = problem.file;
    if (problem.line > 0) {
        text += ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column);
    }
    std::string place;
    for (const std::string* part : {&problem.tab, &problem.recordId, &problem.field}) {
        // Empty parts are skipped and the separator is added only between two present ones. Tab
        // "settings" with record "#0" and no field gives "settings / #0", with no trailing slash.
        if (part->empty()) continue;
        if (!place.empty()) place += " / ";
        place += *part;
    }
    if (!place.empty()) text += ": " + place;
    // Only warnings are marked by a word; a problem without one is an error.
    text += problem.severity == ConfigSeverity::Warning ? ": warning: " : ": ";
    text += problem.message;
    return text;
}

}  // namespace game

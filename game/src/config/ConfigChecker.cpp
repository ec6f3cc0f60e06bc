// Checking configuration texts.
//
// Sections: reporting · the variant list · one configuration text (reading, field values,
// ids, unknown keys, references, producible items) · the folder · formatting.

#include "game/config/ConfigChecker.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "game/config/ConfigData.h"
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
    Report(std::string_view file, std::vector<ConfigProblem>& problems) : m_file(file), m_problems(problems) {}

    void Add(std::string tab, std::string recordId, std::string field, std::string message) {
        m_problems.push_back({m_file, std::move(tab), std::move(recordId), std::move(field), std::move(message), 0, 0});
    }
    void AddSyntax(const qmodules::config::JsonSyntaxError& error) {
        m_problems.push_back({m_file, {}, {}, {}, "JSON syntax error: " + error.message, error.line, error.column});
    }
    void AddReadIssues(const ConfigTextError& error) {
        if (error.syntax) AddSyntax(*error.syntax);
        for (const auto& issue : error.issues) Add(issue.tab, issue.recordId, issue.field, issue.message);
    }

private:
    std::string m_file;
    std::vector<ConfigProblem>& m_problems;
};

std::string RecordName(const qmodules::config::ABaseConfigClass& record, std::size_t index) {
    return record.id.empty() ? "#" + std::to_string(index) : record.id;
}

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }

// --- the variant list ------------------------------------------------------------------------

void CheckVariants(const qmodules::config::BaseVariantData& data, Report& report,
                   const std::function<bool(const std::string&)>& hasConfigText) {
    const std::string tab = "Variants";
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
            if (++seen[entry.variant] == 2) report.Add(tab, record, "variant", "the variant is listed more than once");
            if (!hasConfigText(entry.variant)) {
                report.Add(
                    tab, record, "variant",
                    "no configuration text " + names.GetNameForVariant(entry.variant) + ".json for this variant");
            }
        }
        if (!std::isfinite(entry.weight) || entry.weight < 0.0f) {
            report.Add(tab, record, "weight", "a weight must be a number of at least 0");
            weightsUsable = false;
        } else {
            sum += entry.weight;
        }
    }
    if (weightsUsable && sum <= 0.0) {
        report.Add(tab, {}, "weight", "the weights add up to 0, so no variant can be drawn");
    }
}

// --- one configuration text ------------------------------------------------------------------

template <typename T>
struct IsPositionList : std::false_type {};
template <>
struct IsPositionList<std::vector<GridElementPosition>> : std::true_type {};
template <>
struct IsPositionList<std::vector<GridCellStatePosition>> : std::true_type {};

// Numbers that are no member, and position entries that place nothing, anywhere in a record.
class FieldValueCheck {
public:
    FieldValueCheck(Report& report, std::string tab, std::string record)
        : m_report(report), m_tab(std::move(tab)), m_record(std::move(record)) {}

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
                const std::string field =
                    std::is_same_v<Value, GridElementPosition> ? ".GridElementId" : ".GridCellState";
                for (auto& error : errors) m_report.Add(m_tab, m_record, path + field, std::move(error));
                if (position.Position.x < 0 || position.Position.y < 0) {
                    m_report.Add(m_tab, m_record, path + ".Position", "a board position cannot be negative");
                }
            }
        }
    }

private:
    template <typename E>
    void CheckMember(const std::string& field, E value) {
        if (IsDefined(value)) return;
        m_report.Add(m_tab, m_record, field,
                     "the number " + std::to_string(static_cast<std::int32_t>(value)) + " is no member of " +
                         std::string(EnumMembers<E>::typeName));
    }

    Report& m_report;
    std::string m_tab;
    std::string m_record;
};

template <typename R>
void CheckTabValues(const std::vector<R>& records, std::string_view tab, Report& report) {
    std::map<std::string, std::size_t> count;
    for (std::size_t i = 0; i < records.size(); ++i) {
        FieldValueCheck check(report, std::string(tab), RecordName(records[i], i));
        R::VisitFields(records[i], check);
        if (!records[i].id.empty()) ++count[records[i].id];
    }
    for (const auto& [id, n] : count) {
        if (n > 1) {
            report.Add(std::string(tab), id, "id",
                       "the id is used by " + std::to_string(n) + " records of this tab; only the last one is found");
        }
    }
}

// Keys that no field reads are ignored when the game loads, so a misspelt key silently loses
// its value; the checker names them.
template <typename R>
std::set<std::string, std::less<>> KnownKeys() {
    std::set<std::string, std::less<>> keys{"id"};
    R record;
    R::VisitFields(record, [&](std::string_view name, const auto&) { keys.emplace(name); });
    return keys;
}

void CheckKeys(const nlohmann::json& object, const std::set<std::string, std::less<>>& known, Report& report,
               const std::string& tab, const std::string& record, const std::string& path) {
    if (!object.is_object()) return;
    for (const auto& [key, value] : object.items()) {
        if (known.contains(key)) continue;
        report.Add(tab, record, path.empty() ? key : path + "." + key,
                   "unknown key " + Quote(key) + ": no field has this name, so its value is not read");
    }
}

template <typename R>
void CheckTabKeys(const nlohmann::json& root, const char* tab, Report& report) {
    auto it = root.find(tab);
    if (it == root.end() || !it->is_array()) return;
    const auto known = KnownKeys<R>();
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& record = (*it)[i];
        if (!record.is_object()) continue;
        auto id = record.find("id");
        const std::string name = id != record.end() && id->is_string() && !id->get_ref<const std::string&>().empty()
                                     ? id->get<std::string>()
                                     : "#" + std::to_string(i);
        CheckKeys(record, known, report, tab, name, {});
        if constexpr (std::is_same_v<R, LevelSettings>) {
            const std::set<std::string, std::less<>> elementKeys{"GridElementId", "_gridElementId", "Position",
                                                                 "_position"};
            const std::set<std::string, std::less<>> cellKeys{"GridCellState", "_gridCellState", "Position",
                                                              "_position"};
            for (const auto& [field, keys] :
                 {std::pair{"gridElementsPositions", &elementKeys}, std::pair{"gridCellStatePositions", &cellKeys}}) {
                auto list = record.find(field);
                if (list == record.end() || !list->is_array()) continue;
                for (std::size_t j = 0; j < list->size(); ++j) {
                    CheckKeys((*list)[j], *keys, report, tab, name, std::string(field) + "[" + std::to_string(j) + "]");
                }
            }
        }
    }
}

void CheckAllKeys(const nlohmann::json& root, Report& report) {
    if (!root.is_object()) return;
    CheckKeys(root,
              {"variant", "settings", "gridElementSettings", "recipeSettings", "levelSettings", "generatorSettings",
               "gameActionSettings", "generatorResultPools", "needsSettings", "eventsSettings", "endGameSettings"},
              report, {}, {}, {});
    CheckTabKeys<Settings>(root, "settings", report);
    CheckTabKeys<GridElementSettings>(root, "gridElementSettings", report);
    CheckTabKeys<RecipeSettings>(root, "recipeSettings", report);
    CheckTabKeys<LevelSettings>(root, "levelSettings", report);
    CheckTabKeys<GeneratorSettings>(root, "generatorSettings", report);
    CheckTabKeys<GameActionSettings>(root, "gameActionSettings", report);
    CheckTabKeys<GeneratorResultPools>(root, "generatorResultPools", report);
    CheckTabKeys<NeedsSettings>(root, "needsSettings", report);
    CheckTabKeys<EventsSettings>(root, "eventsSettings", report);
    CheckTabKeys<EndGameSettings>(root, "endGameSettings", report);
}

class TextChecker {
public:
    TextChecker(const ConfigData& config, Report& report) : m_config(config), m_report(report) {}

    void Run() {
        CheckValues();
        CheckRequiredTabs();
        CheckGameActions();
        CheckSettingsReferences();
        CheckRecipes();
        CheckGenerators();
        CheckPools();
        CheckProducibleItems();
    }

private:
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

    bool HasGameAction(const std::string& name) const { return m_config.GetGameActionSettings(name) != nullptr; }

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
            if (entry.weight <= 0) {
                m_report.Add("generatorResultPools", record, "weight", "a pool weight must be at least 1");
            }
            CheckGameActionName("generatorResultPools", record, "unlockGameAction", entry.unlockGameAction);
        }
    }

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
            for (const auto& position : m_config.levelSettings.front().gridElementsPositions) {
                if (position.GridElementId != GridElementId::None) producible.insert(position.GridElementId);
            }
        }
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto& generator : m_config.generatorSettings) {
                if (!producible.contains(generator.generatorGridElementId) ||
                    TypeOf(generator.generatorGridElementId) != GridElementType::Generator) {
                    continue;
                }
                for (const auto& entry : m_config.generatorResultPools) {
                    if (entry.poolId == generator.generatorResultPool && entry.weight > 0 &&
                        entry.gridElementId != GridElementId::None) {
                        grew |= producible.insert(entry.gridElementId).second;
                    }
                }
            }
            for (const auto& recipe : m_config.recipeSettings) {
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
        if (id == GridElementId::None || !IsDefined(id) || producible.contains(id)) return;
        m_report.Add(tab, record, field,
                     ToString(id) + " cannot be made: no generator on the board and no recipe chain produces it");
    }

    void CheckProducibleItems() {
        const std::set<GridElementId> producible = ProducibleItems();
        for (std::size_t i = 0; i < m_config.eventsSettings.size(); ++i) {
            const auto& event = m_config.eventsSettings[i];
            const std::string record = RecordName(event, i);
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
            if (need.requiredGridElementId == GridElementId::None) {
                m_report.Add("needsSettings", record, "requiredGridElementId", "the need asks for no item");
            }
            CheckRequiredItem(producible, "needsSettings", record, "requiredGridElementId", need.requiredGridElementId);
        }
    }

    const ConfigData& m_config;
    Report& m_report;
};

// --- the folder ------------------------------------------------------------------------------

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

}  // namespace

std::vector<ConfigProblem> CheckConfigText(std::string_view file, std::string_view text) {
    std::vector<ConfigProblem> problems;
    Report report(file, problems);
    ConfigTextError error;
    // Read without making it current: checking a folder must not change the game's configuration.
    auto config = qmodules::config::ReadConfigJson<ConfigData>(text, error);
    report.AddReadIssues(error);
    if (!config) return problems;
    TextChecker(*config, report).Run();
    CheckAllKeys(nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false), report);
    return problems;
}

std::vector<ConfigProblem> CheckVariantList(std::string_view file, std::string_view text,
                                            const std::function<bool(const std::string&)>& hasConfigText) {
    std::vector<ConfigProblem> problems;
    Report report(file, problems);
    nlohmann::json json;
    if (auto syntax = qmodules::config::ParseJsonText(text, json)) {
        report.AddSyntax(*syntax);
        return problems;
    }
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
    if (error.issues.empty()) CheckVariants(data, report, hasConfigText);
    return problems;
}

std::vector<ConfigProblem> CheckConfigDirectory(const std::filesystem::path& directory) {
    std::vector<ConfigProblem> problems;
    const qmodules::config::GeneratedFileSettings names;
    const std::string variantFile = names.m_variantName + ".json";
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
        if (name == defaultConfig || name.rfind(configPrefix, 0) == 0) configFiles.push_back(name);
    }
    std::sort(configFiles.begin(), configFiles.end());

    if (auto text = ReadFile(directory / variantFile)) {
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
    for (const std::string& name : configFiles) {
        auto text = ReadFile(directory / name);
        if (!text) {
            problems.push_back({name, {}, {}, {}, "the file cannot be read", 0, 0});
            continue;
        }
        auto fileProblems = CheckConfigText(name, *text);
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
        if (part->empty()) continue;
        if (!place.empty()) place += " / ";
        place += *part;
    }
    if (!place.empty()) text += ": " + place;
    text += ": " + problem.message;
    return text;
}

}  // namespace game

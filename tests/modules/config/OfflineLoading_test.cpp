/*
 * Runs the offline path from a weighted list of variants to a loaded configuration, with files,
 * random draw and stored settings replaced by fixture members. The selector uses a stored variant
 * name if there is one; otherwise it reads the list, draws by weight and stores the result. The
 * loader then reads the text for that name, makes the parsed object current and reports its
 * variant to the tracker. Failures are checked through LastError and must leave no current
 * configuration. The last tests cover validation, reading the loader from JSON, and the parser
 * that takes text directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "TestConfig.h"
#include "engine/storage/StoredSettings.h"
#include "qmodules/config/EngineJsonDataParser.h"
#include "qmodules/config/OfflineConfigDataLoader.h"
#include "qmodules/config/OfflineVariantSelector.h"

namespace qmodules::config {
namespace {

using testing::ClearCurrent;
using testing::TestConfig;

constexpr std::string_view KEY = OfflineVariantSelector::STORED_SETTINGS_KEY;

// The name goes into both the root and record "r", so a test can tell from either place which text
// was loaded.
std::string ConfigText(const std::string& variant) {
    return R"({"variant": ")" + variant + R"(", "testRecords": [{"id": "r", "name": ")" + variant + R"("}]})";
}

// The list is a JSON array because its order matters: the draw walks the entries in sequence.
std::string VariantList(const std::vector<std::pair<std::string, float>>& variants) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, weight] : variants) list.push_back({{"variant", name}, {"weight", weight}});
    return nlohmann::json{{"Variants", list}}.dump();
}

std::string UserProperty(GameConfigurationTracker& tracker) {
    qmodules::analytics::AnalyticsDictionary properties;
    tracker.GetUserData().Populate(properties);
    auto it = properties.find("config");
    return it == properties.end() ? std::string("<none>") : std::get<std::string>(it->second);
}

class OfflineLoading : public ::testing::Test {
protected:
    void SetUp() override {
        ClearCurrent();
        // The tracker writes to the default settings, not to the fixture's own store, so these
        // need clearing separately.
        engine::StoredSettings::Default().DeleteAll();
        loader.sources = Sources();
    }
    void TearDown() override {
        ClearCurrent();
        engine::StoredSettings::Default().DeleteAll();
    }

    // The callbacks capture this and storedSettings points at a member, so whatever receives the
    // result must not outlive the fixture.
    ConfigSources Sources() {
        ConfigSources sources;
        sources.loadText = [this](const std::string& path) -> std::optional<std::string> {
            // Counted even when the list is absent, so a test can prove that a stored name made
            // reading it unnecessary.
            if (path == "Configs/VariantConfig") ++listReads;
            auto it = texts.find(path);
            if (it == texts.end()) return std::nullopt;
            return it->second;
        };
        sources.random = [this](float least, float most) {
            // Keeps the requested range for later checks; the prepared draw is returned as it is,
            // even when it lies outside that range.
            drawRange = {least, most};
            return draw;
        };
        sources.storedSettings = &store;
        return sources;
    }

    std::map<std::string, std::string> texts;
    int listReads = 0;
    float draw = 0.0f;
    std::pair<float, float> drawRange{-1.0f, -1.0f};
    engine::StoredSettings store;
    // Declared after store, so it is destroyed before the settings its sources point to.
    OfflineConfigDataLoader loader;
};

// An entry is taken when the running sum of weights first exceeds r. With A at 1 and B at 3, r =
// 0.99 stops at A, since 1 > 0.99. For r = 1 the sum 1 is not greater, so the walk goes on to B,
// where the sum is 4. At r = 4 no sum is greater, and the name stays empty.
TEST_F(OfflineLoading, TheDrawWalksTheWeightsInFileOrder) {
    texts["Configs/VariantConfig"] = VariantList({{"A", 1.0f}, {"B", 3.0f}});
    struct Case {
        float r;
        const char* expected;
    };
    // r equal to the total qualifies no entry.
    for (const Case& c : {Case{0.0f, "A"}, Case{0.99f, "A"}, Case{1.0f, "B"}, Case{3.99f, "B"}, Case{4.0f, ""}}) {
        // A name left by the previous case would be used without a draw, so the store is emptied
        // first.
        store.DeleteAll();
        draw = c.r;
        OfflineVariantSelector selector(GeneratedFileSettings{}, Sources());
        EXPECT_EQ(selector.Select(), c.expected) << c.r;
        EXPECT_EQ(drawRange, (std::pair{0.0f, 4.0f}));
        // The key may exist only when a name was chosen; an empty result must not be written.
        EXPECT_EQ(store.HasKey(KEY), *c.expected != '\0') << c.r;
        EXPECT_EQ(store.GetString(KEY), c.expected);
    }
}

// Zero leaves the sum at 0, which does not exceed even r = 0. B raises it to 2 and takes every r
// tried here, so AlsoZero is not reached.
TEST_F(OfflineLoading, AVariantOfWeightZeroIsNeverChosen) {
    texts["Configs/VariantConfig"] = VariantList({{"Zero", 0.0f}, {"B", 2.0f}, {"AlsoZero", 0.0f}});
    for (float r : {0.0f, 1.0f, 1.999f}) {
        store.DeleteAll();
        draw = r;
        EXPECT_EQ(OfflineVariantSelector(GeneratedFileSettings{}, Sources()).Select(), "B") << r;
    }
}

TEST_F(OfflineLoading, AllZeroWeightsStoreNothingAndLoadNothing) {
    texts["Configs/VariantConfig"] = VariantList({{"A", 0.0f}, {"B", 0.0f}});
    // With the text for A present, the load can fail only because the draw chose nothing.
    texts["Configs/GameConfig_A"] = ConfigText("A");
    EXPECT_EQ(loader.Load<TestConfig>(), nullptr);
    EXPECT_FALSE(store.HasKey(KEY));
    ASSERT_TRUE(loader.LastError());
    EXPECT_EQ(loader.LastError()->failure, ConfigLoadFailure::EmptyDraw);
    EXPECT_NE(loader.LastError()->message.find("Configs/VariantConfig"), std::string::npos);
    EXPECT_EQ(AConfigData::Current(), nullptr);
    EXPECT_EQ(UserProperty(*loader.tracker()), "UNDEFINED");
}

TEST_F(OfflineLoading, AStoredNameIsUsedWithoutReadingTheList) {
    store.SetString(KEY, "Retired");  // no longer in any list, but its text is still packaged
    texts["Configs/GameConfig_Retired"] = ConfigText("Retired");
    auto config = loader.Load<TestConfig>();
    // The streamed message is evaluated only when the assertion fails, so LastError() is not
    // dereferenced after a successful load.
    ASSERT_TRUE(config) << loader.LastError()->message;
    EXPECT_EQ(config->testRecords.at(0).name, "Retired");
    EXPECT_EQ(listReads, 0);
    // The current configuration is the very object the caller owns, not a copy.
    EXPECT_EQ(AConfigData::Current(), config.get());
}

// With two weights of 1, a draw of 0.5 gives A and 1.5 would give B. The second loader shares only
// the store with the first, so getting A again shows that the choice came from there, and
// listReads staying at 1 shows that the list was not opened again.
TEST_F(OfflineLoading, TheFirstChoiceSticksForLaterRuns) {
    texts["Configs/VariantConfig"] = VariantList({{"A", 1.0f}, {"B", 1.0f}});
    texts["Configs/GameConfig_A"] = ConfigText("A");
    texts["Configs/GameConfig_B"] = ConfigText("B");
    draw = 0.5f;
    ASSERT_TRUE(loader.Load<TestConfig>());
    draw = 1.5f;  // would give B on a fresh installation
    OfflineConfigDataLoader later;
    later.sources = Sources();
    auto config = later.Load<TestConfig>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->variant, "A");
    EXPECT_EQ(listReads, 1);
}

TEST_F(OfflineLoading, ABlankStoredNameIsDrawnAgain) {
    // The key exists but holds no name, so HasKey alone cannot decide whether a choice was made.
    store.SetString(KEY, "");
    texts["Configs/VariantConfig"] = VariantList({{"A", 1.0f}});
    texts["Configs/GameConfig_A"] = ConfigText("A");
    ASSERT_TRUE(loader.Load<TestConfig>());
    EXPECT_EQ(store.GetString(KEY), "A");
}

TEST_F(OfflineLoading, TheUserPropertyIsTheRootsVariantNotTheFileName) {
    store.SetString(KEY, "B");
    // File name and root variant differ on purpose: the stored name "B" selects the file, while
    // "Bravo" inside it is what gets reported.
    texts["Configs/GameConfig_B"] = ConfigText("Bravo");
    ASSERT_TRUE(loader.Load<TestConfig>());
    EXPECT_EQ(UserProperty(*loader.tracker()), "Bravo");
    const std::string storedText =
        engine::StoredSettings::Default().GetString(GameConfigurationTracker::STORED_SETTINGS_KEY);
    // The tracker also saves its user data as JSON text in the default settings, under a key of
    // its own.
    EXPECT_EQ(nlohmann::json::parse(storedText).at("config"), "Bravo");
}

// Each failure names its file and leaves no configuration and no report behind.
struct FailureCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the table and
    // made of letters, digits or underscores.
    const char* name;
    std::map<std::string, std::string> texts;
    const char* storedVariant;  // nullptr: nothing stored
    ConfigLoadFailure failure;
    const char* named;  // must appear in the message
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

// OfflineLoading already derives from testing::Test, so the parameter comes in through
// WithParamInterface instead of a second test base.
class OfflineLoadingFailure : public OfflineLoading, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OfflineLoadingFailure, SaysWhichFileAndWhy) {
    const FailureCase& c = GetParam();
    texts = c.texts;
    if (c.storedVariant) store.SetString(KEY, c.storedVariant);
    EXPECT_EQ(loader.Load<TestConfig>(), nullptr);
    ASSERT_TRUE(loader.LastError());
    EXPECT_EQ(loader.LastError()->failure, c.failure);
    EXPECT_NE(loader.LastError()->message.find(c.named), std::string::npos) << loader.LastError()->message;
    EXPECT_EQ(AConfigData::Current(), nullptr);
    EXPECT_EQ(UserProperty(*loader.tracker()), "UNDEFINED");
    // A failed load must leave the stored choice in place rather than erase it or draw another.
    if (c.storedVariant) {
        EXPECT_EQ(store.GetString(KEY), c.storedVariant);
    }
}

// Rows with a stored variant need no list, because the selector does not read it then. A missing
// text has two outcomes: MissingConfigText after a draw, StoredVariantTextMissing when the name
// came from the store. Column 15 is the stray brace: {"Variants": [ fills the first 14 columns. A
// wrong value is located by record id in the configuration, but by index in the variant list.
INSTANTIATE_TEST_SUITE_P(
    Table, OfflineLoadingFailure,
    ::testing::Values(
        FailureCase{"NoVariantList", {}, nullptr, ConfigLoadFailure::MissingVariantList, "Configs/VariantConfig"},
        FailureCase{"VariantListNotJson",
                    {{"Configs/VariantConfig", "{\"Variants\": [}"}},
                    nullptr,
                    ConfigLoadFailure::UnreadableVariantList,
                    "line 1, column 15"},
        FailureCase{"WeightAsText",
                    {{"Configs/VariantConfig", R"({"Variants": [{"variant": "A", "weight": "1"}]})"}},
                    nullptr,
                    ConfigLoadFailure::UnreadableVariantList,
                    "Variants[0].weight"},
        FailureCase{"EmptyList",
                    {{"Configs/VariantConfig", R"({"Variants": []})"}},
                    nullptr,
                    ConfigLoadFailure::EmptyDraw,
                    "lists no variant"},
        FailureCase{"NoConfigText",
                    {{"Configs/VariantConfig", R"({"Variants": [{"variant": "A", "weight": 1}]})"}},
                    nullptr,
                    ConfigLoadFailure::MissingConfigText,
                    "Configs/GameConfig_A"},
        FailureCase{"ConfigTextNotJson",
                    {{"Configs/VariantConfig", R"({"Variants": [{"variant": "A", "weight": 1}]})"},
                     {"Configs/GameConfig_A", "{\"variant\": \"A\",\n\"testRecords\": [}"}},
                    nullptr,
                    ConfigLoadFailure::UnreadableConfigText,
                    "line 2"},
        FailureCase{"ConfigValueOfWrongKind",
                    {{"Configs/GameConfig_A", R"({"testRecords": [{"id": "r", "count": "many"}]})"}},
                    "A",
                    ConfigLoadFailure::UnreadableConfigText,
                    "testRecords / r / count"},
        FailureCase{
            "StoredVariantTextGone", {}, "Old", ConfigLoadFailure::StoredVariantTextMissing, "Configs/GameConfig_Old"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(OfflineLoading, VariantNamesAreListedInFileOrder) {
    // C has weight 0 and could not be drawn, yet it is still listed.
    texts["Configs/VariantConfig"] = VariantList({{"A", 1.0f}, {"B", 1.0f}, {"C", 0.0f}});
    OfflineVariantSelector selector(GeneratedFileSettings{}, Sources());
    EXPECT_EQ(selector.GetAllVariants(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(selector.GetAllVariantsInString(), "A|B|C");
}

// Clearing sources.random makes the selector use its own generator. A holds 1 of 4 parts of the
// weight, so about 1000 of 4000 runs should give A. The tolerance of 150 is more than five
// standard deviations, which makes a failure by chance very unlikely.
TEST_F(OfflineLoading, TheGamesOwnDrawGivesAboutAQuarterToWeightOne) {
    texts["Configs/VariantConfig"] = VariantList({{"A", 1.0f}, {"B", 3.0f}});
    ConfigSources sources = Sources();
    sources.random = {};
    int first = 0;
    constexpr int RUNS = 4000;
    for (int i = 0; i < RUNS; ++i) {
        store.DeleteAll();
        const std::string name = OfflineVariantSelector(GeneratedFileSettings{}, sources).Select();
        // A draw equal to the total weight would choose nothing, so this also requires the
        // built-in draw to stay below it.
        ASSERT_FALSE(name.empty());
        first += name == "A";
    }
    // Expected 1000 with a standard deviation of about 27.
    EXPECT_NEAR(first, RUNS / 4, 150);
}

// IsValid appends to the list it is given: the valid call adds nothing and the two failing calls
// add one entry each. The reset comes last because the earlier steps dereference fileSettings.
TEST_F(OfflineLoading, ValidationNeedsValidFileSettings) {
    std::vector<std::string> errors;
    loader.fileSettings->m_outputFolder.Path = "Generated";
    EXPECT_TRUE(loader.IsValid(errors));
    loader.fileSettings->m_configName = "";
    EXPECT_FALSE(loader.IsValid(errors));
    loader.fileSettings.reset();
    EXPECT_FALSE(loader.IsValid(errors));
    EXPECT_EQ(errors, (std::vector<std::string>{"Invalid File settings", "Invalid File settings"}));
}

TEST_F(OfflineLoading, TheLoaderAssetReadsItsEarlierFieldNames) {
    const auto json = nlohmann::json::parse(R"({"m_fileSettings": {"m_configName": "Tuning"}, "tracker": null})");
    ConfigReadContext context;
    JsonObjectReader reader(json, context);
    loader.ReadJson(reader);
    ASSERT_TRUE(context.issues.empty());
    ASSERT_TRUE(loader.fileSettings);
    EXPECT_EQ(loader.fileSettings->GetNameForVariant("A"), "Tuning_A");
    // An explicit null in the JSON removes the tracker the loader started with.
    EXPECT_EQ(loader.tracker(), nullptr);

    // Without a tracker a load still works and reports to nobody.
    store.SetString(KEY, "A");
    texts["Configs/Tuning_A"] = ConfigText("A");
    EXPECT_TRUE(loader.Load<TestConfig>());
}

// The unusable texts are a cut-off object, an array as root, an object without any expected field,
// and empty text. The third is valid JSON, so being parseable is not enough to be handed on.
TEST_F(OfflineLoading, TheJsonParserReportsAndHandsOnOnlyUsableTexts) {
    auto tracker = std::make_shared<GameConfigurationTracker>();
    std::unique_ptr<TestConfig> received;
    int calls = 0;
    EngineJsonDataParser<TestConfig> parser(
        [&](std::unique_ptr<TestConfig> config) {
            ++calls;
            received = std::move(config);
        },
        tracker);
    for (const char* unusable : {"{\"variant\": ", "[1, 2]", "{\"hello\": 1}", ""}) {
        EXPECT_FALSE(parser.ParseAndReport(unusable)) << unusable;
        EXPECT_TRUE(parser.LastError());
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(UserProperty(*tracker), "UNDEFINED");

    EXPECT_TRUE(parser.ParseAndReport(ConfigText("Server")));
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(received);
    // Moving the unique_ptr does not move the object, so the current pointer still matches after
    // the callback has passed ownership to received.
    EXPECT_EQ(AConfigData::Current(), received.get());
    EXPECT_EQ(UserProperty(*tracker), "Server");
}

}  // namespace
}  // namespace qmodules::config

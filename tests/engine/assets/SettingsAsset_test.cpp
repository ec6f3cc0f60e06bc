/*
 * Checks how a JSON settings asset becomes a plain struct: absent fields keep the struct's
 * defaults, and a bad file gives a failed result with a readable error. The fixture points the
 * resource root into the app's data directory. Each test then writes Board/Settings.json there and
 * loads it by the name without its extension.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "HeadlessApp.h"
#include "engine/assets/SettingsAsset.h"

namespace engine {
// In a named namespace: the macro also defines a to_json that no test calls, which clang reports
// as unused inside an anonymous one.
namespace settings_asset_test {

struct BoardSettings {
    int rows = 3;
    int columns = 5;
    float cellSize = 1.0f;
    std::string cellTemplate = "Cell";
    std::vector<std::string> pictures;
};
// The WITH_DEFAULT variant takes absent keys from a default-constructed BoardSettings and ignores
// unknown ones. A key that is present with the wrong type still throws.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BoardSettings, rows, columns, cellSize, cellTemplate, pictures)

}  // namespace settings_asset_test

namespace {

using settings_asset_test::BoardSettings;

class SettingsAssets : public test::HeadlessAppTest {
protected:
    void SetUp() override {
        root = app.DataDir() / "resources";
        std::filesystem::create_directories(root / "Board");
        Resources::SetRoot(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load that follows.
    void Write(const std::string& text) { std::ofstream(root / "Board" / "Settings.json") << text; }

    std::filesystem::path root;
};

TEST_F(SettingsAssets, MissingFieldsKeepTheirDefaults) {
    Write(R"({"rows": 9, "pictures": ["🍎", "🍐"], "unknownField": true})");
    auto settings = LoadSettingsAsset<BoardSettings>("Board/Settings");
    ASSERT_TRUE(settings) << settings.Error();
    EXPECT_EQ(settings->rows, 9);
    EXPECT_EQ(settings->columns, 5);
    EXPECT_FLOAT_EQ(settings->cellSize, 1.0f);
    EXPECT_EQ(settings->cellTemplate, "Cell");
    EXPECT_THAT(settings->pictures, ::testing::ElementsAre("🍎", "🍐"));
}

TEST_F(SettingsAssets, BadFilesGiveAnErrorNamingTheAsset) {
    struct Case {
        const char* name;
        const char* text;  // nullptr: no file at all
        const char* errorPart;
    };
    // The malformed text is 11 characters long, so column 12 is where the parser meets the end of
    // input.
    const Case cases[] = {
        {"missing", nullptr, "not found"},
        {"malformed", R"({"rows": 9,)", "line 1, column 12: syntax error"},
        {"not an object", R"([1, 2, 3])", "expected a JSON object"},
        {"wrong type", R"({"rows": "nine"})", "type must be number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's file; removing one that doesn't exist is no error.
        std::filesystem::remove(root / "Board" / "Settings.json");
        if (c.text != nullptr) Write(c.text);
        auto settings = LoadSettingsAsset<BoardSettings>("Board/Settings");
        EXPECT_FALSE(settings);
        EXPECT_THAT(settings.Error(), ::testing::HasSubstr("Board/Settings"));
        EXPECT_THAT(settings.Error(), ::testing::HasSubstr(c.errorPart));
        EXPECT_EQ(settings.ValueOr(BoardSettings{}).rows, 3);
    }
}

}  // namespace
}  // namespace engine

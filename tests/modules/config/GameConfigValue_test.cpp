/*
 * Checks when a bound value is taken from the current configuration and when the default is
 * returned instead. A test makes a configuration current through ReadCurrent and then asks
 * value(), which looks up a table, a record id and a field. A successful lookup is kept from then
 * on, while a failed one is repeated at the next call.
 */
#include <gtest/gtest.h>

#include "TestConfig.h"
#include "qmodules/config/GameConfigValues.h"

namespace qmodules::config {
namespace {

using testing::ClearCurrent;
using testing::ReadCurrent;

// The current configuration is shared by the whole process, so it is cleared on both sides of a
// test to keep one test's records out of the next.
class GameConfigValueTest : public ::testing::Test {
protected:
    void SetUp() override { ClearCurrent(); }
    void TearDown() override { ClearCurrent(); }
};

TEST_F(GameConfigValueTest, KeepsTheFirstValueFoundEvenAfterAnotherConfiguration) {
    GameConfigInt bound(10, "TestRecord", "r", "count");
    auto first = ReadCurrent(R"({"testRecords": [{"id": "r", "count": 1}]})");
    EXPECT_EQ(bound.value(), 1);
    auto second = ReadCurrent(R"({"testRecords": [{"id": "r", "count": 2}]})");
    EXPECT_EQ(bound.value(), 1);
    const std::int32_t converted = bound;
    EXPECT_EQ(converted, 1);
}

TEST_F(GameConfigValueTest, AFailedLookupIsTriedAgainLater) {
    GameConfigInt bound(10, "TestRecord", "r", "count");
    // Returning the default does not settle the value: the same object answers 10 twice and then
    // 4, once record "r" exists.
    EXPECT_EQ(bound.value(), 10);  // no configuration yet
    auto config = ReadCurrent(R"({"testRecords": [{"id": "other", "count": 3}]})");
    EXPECT_EQ(bound.value(), 10);  // record missing
    auto later = ReadCurrent(R"({"testRecords": [{"id": "r", "count": 4}]})");
    EXPECT_EQ(bound.value(), 4);
}

TEST_F(GameConfigValueTest, AWrongTypeFallsBackToTheDefault) {
    auto config = ReadCurrent(R"({"testRecords": [{"id": "r", "count": 3, "name": "n"}]})");
    // The count is the integer 3, and it is not converted: the float binding gives 0.5 rather than
    // 3.0, and the string binding does not give "3".
    GameConfigFloat asFloat(0.5f, "TestRecord", "r", "count");
    GameConfigString asText("fallback", "TestRecord", "r", "count");
    EXPECT_EQ(asFloat.value(), 0.5f);
    EXPECT_EQ(asText.value(), "fallback");
}

TEST_F(GameConfigValueTest, AValueNotMarkedDynamicIsAlwaysTheDefault) {
    auto config = ReadCurrent(R"({"testRecords": [{"id": "r", "count": 3}]})");
    GameConfigInt fixed(10);
    EXPECT_EQ(fixed.value(), 10);

    // Authored as bound to the field, but not marked valid: the configuration is not asked.
    GameConfigInt authored;
    ConfigReadContext context;
    const auto json = nlohmann::json::parse(
        R"({"m_defaultValue": 8, "m_isDynamicValid": false, "m_tab": "TestRecord", "m_id": "r", "m_field": "count"})");
    JsonObjectReader reader(json, context);
    authored.ReadJson(reader);
    // Problems met by ReadJson are gathered in the context, so this has to hold before the values
    // read are worth checking.
    ASSERT_TRUE(context.issues.empty());
    EXPECT_EQ(authored.value(), 8);
    std::int32_t direct = 0;
    // TryGetValue looks the field up without regard to m_isDynamicValid, so it finds 3 where
    // value() stays at the authored default 8.
    EXPECT_TRUE(authored.TryGetValue({}, direct));
    EXPECT_EQ(direct, 3);
}

TEST_F(GameConfigValueTest, ListsAndDurationsAreBoundLikeScalars) {
    auto config = ReadCurrent(R"({"testRecords": [{"id": "r", "steps": [4, 5], "wait": {"secondsValue": 30}}]})");
    GameConfigIntList steps({}, "TestRecord", "r", "steps");
    // The default of one second differs from the configured 30, so a failed lookup cannot pass for
    // a successful one.
    GameConfigDuration wait(Duration(1.0f), "TestRecord", "r", "wait");
    EXPECT_EQ(steps.value(), (std::vector<std::int32_t>{4, 5}));
    EXPECT_EQ(wait.value().secondsValue, 30.0f);
}

}  // namespace
}  // namespace qmodules::config

/*
 * Checks the typed lookup of configuration values by tab, record id and field, together with the
 * reader that turns JSON text into the configuration being looked up. The two meet in process-wide
 * state, the current root: ReadCurrent returns an owning pointer and makes its root current, and
 * the static TryGetValue searches that root. A test therefore has to hold the returned pointer for
 * as long as it looks values up, and the lookup fixture clears the current root before and after
 * each test. A parameterised table covers well-formed JSON that does not fit the fields, and two
 * free tests cover syntax errors and number conversion.
 */
#include <gtest/gtest.h>

#include "TestConfig.h"

namespace qmodules::config {
namespace {

using testing::ClearCurrent;
using testing::Colour;
using testing::ReadCurrent;
using testing::TestConfig;

// "unknownKey" and "extra" match no field, so every test that reads this text also shows that
// unknown names do not fail the reading. The fractions are sums of powers of two, which lets the
// tests compare floating-point values exactly.
const char* const TEXT = R"({
  "variant": "A",
  "unknownKey": 5,
  "testRecords": [
    {"id": "first", "count": 7, "big": 9000000000, "ratio": 0.25, "precise": 0.125, "flag": true,
     "name": "one", "wait": {"secondsValue": 90}, "offset": {"x": 1.5, "y": -2},
     "tint": {"x": 1, "y": 0.5, "z": 0.25, "w": 1}, "colour": 793133, "steps": [1, 2, 3], "extra": "ignored"},
    {"id": "twice", "count": 1},
    {"id": "twice", "count": 2},
    {"id": "sparse"}
  ]
})";

class ConfigLookup : public ::testing::Test {
protected:
    void SetUp() override { ClearCurrent(); }
    void TearDown() override { ClearCurrent(); }
};

TEST_F(ConfigLookup, NothingIsFoundBeforeAConfigurationIsRead) {
    // The start value differs from the default, so the zero checked below proves that a failed
    // lookup writes its output instead of leaving it alone.
    std::int32_t value = 5;
    EXPECT_FALSE(AConfigData::TryGetValue("TestRecord", "first", "count", value));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(AConfigData::Current(), nullptr);
}

TEST_F(ConfigLookup, FindsEveryFieldWithItsOwnType) {
    auto config = ReadCurrent(TEXT);
    ASSERT_TRUE(config);
    // Compares addresses: the current root is the returned object itself, not a copy of it.
    EXPECT_EQ(AConfigData::Current(), config.get());
    EXPECT_EQ(config->variant, "A");

    std::int32_t count = 0;
    std::int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    bool flag = false;
    std::string name;
    Duration wait;
    engine::Vec2 offset;
    Vec4 tint;
    Colour colour{};
    std::vector<std::int32_t> steps;
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "count", count));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "big", big));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "ratio", ratio));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "precise", precise));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "flag", flag));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "name", name));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "wait", wait));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "offset", offset));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "tint", tint));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "colour", colour));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "first", "steps", steps));
    EXPECT_EQ(count, 7);
    // 9000000000 does not fit 32 bits, so a value narrowed anywhere between the text and the
    // lookup would show here.
    EXPECT_EQ(big, 9000000000LL);
    EXPECT_EQ(ratio, 0.25f);
    EXPECT_EQ(precise, 0.125);
    EXPECT_TRUE(flag);
    EXPECT_EQ(name, "one");
    EXPECT_EQ(wait.secondsValue, 90.0f);
    EXPECT_EQ(offset, engine::Vec2(1.5f, -2.0f));
    EXPECT_EQ(tint, (Vec4{1.0f, 0.5f, 0.25f, 1.0f}));
    // The text holds the number 793133; the lookup hands it out as the enumerator.
    EXPECT_EQ(colour, Colour::Red);
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(ConfigLookup, AnythingMissingOrOfAnotherTypeAnswersFalseAndTheDefault) {
    auto config = ReadCurrent(TEXT);
    ASSERT_TRUE(config);
    // One lookup that has to fail for an integer. "testRecords" is among the tabs because that is
    // the key in the text, while lookups name the tab "TestRecord".
    struct Case {
        const char* tab;
        const char* id;
        const char* field;
    };
    // An integer read as float, long, string or enumeration; missing tab, record and field.
    for (const Case& c : {Case{"TestRecord", "first", "ratio"}, Case{"OtherTab", "first", "count"},
                          Case{"testRecords", "first", "count"}, Case{"TestRecord", "nobody", "count"},
                          Case{"TestRecord", "first", "id"}, Case{"TestRecord", "first", "missing"}}) {
        // Set anew for each case, so a zero cannot be left over from the case before.
        std::int32_t value = 5;
        EXPECT_FALSE(AConfigData::TryGetValue(c.tab, c.id, c.field, value)) << c.tab << "." << c.id << "." << c.field;
        EXPECT_EQ(value, 0);
    }
    float asFloat = 5;
    std::int64_t asLong = 5;
    std::string asText = "x";
    Colour asColour = Colour::Red;
    std::int32_t asInt = 5;
    EXPECT_FALSE(AConfigData::TryGetValue("TestRecord", "first", "count", asFloat));
    // Not even widening is done: a 32-bit field asked for as 64 bits is a failed lookup.
    EXPECT_FALSE(AConfigData::TryGetValue("TestRecord", "first", "count", asLong));
    EXPECT_FALSE(AConfigData::TryGetValue("TestRecord", "first", "count", asText));
    EXPECT_FALSE(AConfigData::TryGetValue("TestRecord", "first", "colour", asInt));
    asColour = Colour::Red;
    EXPECT_FALSE(AConfigData::TryGetValue("TestRecord", "first", "count", asColour));
    EXPECT_EQ(asFloat, 0.0f);
    EXPECT_EQ(asLong, 0);
    EXPECT_EQ(asText, "");
    EXPECT_EQ(asInt, 0);
    EXPECT_EQ(asColour, Colour::None);
}

TEST_F(ConfigLookup, MissingKeysKeepTheInitialValues) {
    auto config = ReadCurrent(TEXT);
    ASSERT_TRUE(config);
    // The record exists but its text gives nothing except the id. The lookups succeed and
    // overwrite 5 and "x" with the fields' initial values, unlike a field name that does not
    // exist, which answers false.
    std::int32_t count = 5;
    std::string name = "x";
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "sparse", "count", count));
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "sparse", "name", name));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(name, "");
}

TEST_F(ConfigLookup, TheLaterRecordWithAnIdWins) {
    // A repeated id does not make the reading fail; the lookup finds the second record, whose
    // count is 2.
    auto config = ReadCurrent(TEXT);
    std::int32_t count = 0;
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "twice", "count", count));
    EXPECT_EQ(count, 2);
}

TEST_F(ConfigLookup, FullPathsNeedThreeParts) {
    auto config = ReadCurrent(TEXT);
    std::int32_t count = 0;
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord.first.count", count));
    EXPECT_EQ(count, 7);
    // Parts after the third are ignored, so this finds the same 7 as the path above.
    EXPECT_TRUE(AConfigData::TryGetValue("TestRecord.first.count.whatever.else", count));
    EXPECT_EQ(count, 7);
    // Too few parts fail, and so does a third part that is empty, as after the closing dot of the
    // last path.
    for (const char* path : {"TestRecord.first", "TestRecord", "", "TestRecord.first."}) {
        count = 5;
        EXPECT_FALSE(AConfigData::TryGetValue(path, count)) << path;
        EXPECT_EQ(count, 0);
    }
}

TEST_F(ConfigLookup, TheLastRootReadIsCurrentUntilItIsDestroyed) {
    auto first = ReadCurrent(R"({"testRecords": [{"id": "r", "count": 1}]})");
    {
        // Reading a second root makes it current while the first is still alive. Its destruction
        // leaves no current root at all; the first one does not come back, as the null check at
        // the end shows.
        auto second = ReadCurrent(R"({"testRecords": [{"id": "r", "count": 2}]})");
        std::int32_t count = 0;
        EXPECT_TRUE(AConfigData::TryGetValue("TestRecord", "r", "count", count));
        EXPECT_EQ(count, 2);
    }
    // The current root was destroyed: no lookup may reach it any more.
    std::int32_t count = 5;
    EXPECT_FALSE(AConfigData::TryGetValue("TestRecord", "r", "count", count));
    EXPECT_EQ(AConfigData::Current(), nullptr);
}

// Texts that must not become the configuration, with where the reader says the fault is.
struct BrokenText {
    // Also becomes the test's name through the generator below, so it has to be unique and made of
    // letters and digits.
    const char* name;
    const char* text;
    // The key as written in the text, here "testRecords"; empty when the fault lies in the root
    // itself.
    const char* tab;
    // The record's id, or its position as "#0" when it has none.
    const char* record;
    // Includes the place inside a compound value, such as "steps[1]" for the second list element
    // or "offset.x" for one part of a vector.
    const char* field;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const BrokenText& c, std::ostream* out) { *out << c.name; }

class UnreadableConfigText : public ::testing::TestWithParam<BrokenText> {
protected:
    // With no current root beforehand, the null check after the reading proves that the rejected
    // text was not installed.
    void SetUp() override { ClearCurrent(); }
};

TEST_P(UnreadableConfigText, IsRejectedWithItsPlace) {
    const BrokenText& c = GetParam();
    ConfigTextError error;
    EXPECT_EQ(ReadConfigData<TestConfig>(c.text, &error), nullptr);
    EXPECT_EQ(AConfigData::Current(), nullptr);
    // Has to stop the test when the list is empty, because the lines below index its first
    // element.
    ASSERT_FALSE(error.issues.empty()) << error.Describe();
    EXPECT_EQ(error.issues[0].tab, c.tab);
    EXPECT_EQ(error.issues[0].recordId, c.record);
    EXPECT_EQ(error.issues[0].field, c.field);
}

// Each text has one fault. For integers that is a string, a fraction, or a number out of range:
// 3000000000 is above 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableConfigText,
    ::testing::Values(
        BrokenText{"TextForInteger", R"({"testRecords": [{"id": "a", "count": "7"}]})", "testRecords", "a", "count"},
        BrokenText{"FractionForInteger", R"({"testRecords": [{"id": "a", "count": 1.5}]})", "testRecords", "a",
                   "count"},
        BrokenText{"IntegerTooBig", R"({"testRecords": [{"id": "a", "count": 3000000000}]})", "testRecords", "a",
                   "count"},
        BrokenText{"NullText", R"({"testRecords": [{"id": "a", "name": null}]})", "testRecords", "a", "name"},
        BrokenText{"NumberForFlag", R"({"testRecords": [{"id": "a", "flag": 1}]})", "testRecords", "a", "flag"},
        BrokenText{"DurationAsText", R"({"testRecords": [{"id": "a", "wait": "90 s"}]})", "testRecords", "a", "wait"},
        BrokenText{"ListElement", R"({"testRecords": [{"id": "a", "steps": [1, "x"]}]})", "testRecords", "a",
                   "steps[1]"},
        BrokenText{"VectorPart", R"({"testRecords": [{"id": "a", "offset": {"x": "1"}}]})", "testRecords", "a",
                   "offset.x"},
        BrokenText{"RecordWithoutId", R"({"testRecords": [{"count": "x"}]})", "testRecords", "#0", "count"},
        BrokenText{"TabNotAList", R"({"testRecords": {"id": "a"}})", "testRecords", "", ""},
        BrokenText{"VariantNotText", R"({"variant": 3})", "", "", "variant"},
        BrokenText{"RootNotObject", R"([1, 2])", "", "", ""}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ConfigText, SyntaxErrorsCarryLineAndColumn) {
    ConfigTextError error;
    EXPECT_EQ(ReadConfigData<testing::TestConfig>("{\n  \"variant\": \"A\",\n  \"testRecords\": [,]\n}", &error),
              nullptr);
    ASSERT_TRUE(error.syntax);
    // In the third line the comma follows two blanks, the 13 characters of the quoted key, a
    // colon, a blank and the bracket: 2 + 13 + 3 = 18, so it stands in column 19, counted from
    // one.
    EXPECT_EQ(error.syntax->line, 3u);
    EXPECT_EQ(error.syntax->column, 19u);
    EXPECT_NE(error.Describe().find("line 3, column 19"), std::string::npos) << error.Describe();
}

TEST(ConfigText, IntegralFloatsAreAcceptedForIntegers) {
    // No fixture clears the current root here, so the test does it itself at both ends.
    ClearCurrent();
    auto config = ReadCurrent(R"({"testRecords": [{"id": "a", "count": 3.0, "ratio": 2}]})");
    ASSERT_TRUE(config);
    // 3.0 has no fractional part and is taken as 3, whereas the table above has 1.5 rejected for
    // the same field.
    EXPECT_EQ(config->testRecords[0].count, 3);
    EXPECT_EQ(config->testRecords[0].ratio, 2.0f);
    ClearCurrent();
}

}  // namespace
}  // namespace qmodules::config

/*
 * Pins how text becomes a span in seconds and how seconds become text again. Two tables drive the
 * parameterized suites, one for parsing and one for printing; the plain tests after them cover the
 * round trip, the unit helpers and the conversion to float. Parsing is expected to fail in two
 * ways that callers can tell apart: a DurationFormatError for a bad number or unit, and another
 * std::invalid_argument when the text does not split into a number and a unit.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "qmodules/config/Duration.h"

namespace qmodules::config {
namespace {

enum class Outcome { Seconds, FormatError, PlainError };

struct ParseCase {
    const char* text;
    Outcome outcome;
    // Compared only for Outcome::Seconds; the failing rows put 0 here as a filler.
    float seconds;
    const char* message;  // for format errors
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class DurationParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DurationParse, ReadsTextOrFailsWithTheRightError) {
    const ParseCase& c = GetParam();
    switch (c.outcome) {
        case Outcome::Seconds:
            EXPECT_FLOAT_EQ(Duration::ParseToSeconds(c.text), c.seconds);
            // The constructor from text has to agree with the static parser, so both are held to
            // the same row.
            EXPECT_FLOAT_EQ(Duration(std::string_view(c.text)).secondsValue, c.seconds);
            break;
        case Outcome::FormatError:
            try {
                Duration::ParseToSeconds(c.text);
                // FAIL() records the failure and returns from the test body, so a parse that
                // wrongly succeeds does not reach the handlers below.
                FAIL() << "no error for '" << c.text << "'";
            } catch (const DurationFormatError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
            break;
        case Outcome::PlainError:
            try {
                Duration::ParseToSeconds(c.text);
                // The handler for DurationFormatError stands first because handlers are tried in
                // order: behind std::invalid_argument, a format error deriving from that type
                // would pass unnoticed.
                FAIL() << "no error for '" << c.text << "'";
            } catch (const DurationFormatError&) {
                FAIL() << "a format error where the split should fail for '" << c.text << "'";
            } catch (const std::invalid_argument&) {}
            break;
    }
}

// The rows fit a split at every space that must give exactly two parts. "5" gives one part, "5
// min" and " 5 min" give three, and all of these are plain errors. "5 " gives a number and an
// empty unit, read as 5 seconds, while " min" has an empty number, read as 0. Unit names are
// case-sensitive, so "Min" is refused although "min" is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, DurationParse,
    ::testing::Values(
        ParseCase{"90 s", Outcome::Seconds, 90.0f, nullptr}, ParseCase{"1.5 min", Outcome::Seconds, 90.0f, nullptr},
        ParseCase{"1 day", Outcome::Seconds, 86400.0f, nullptr},
        ParseCase{"2 w", Outcome::Seconds, 1209600.0f, nullptr},
        ParseCase{"3 hours", Outcome::Seconds, 10800.0f, nullptr},
        ParseCase{"-2 secs", Outcome::Seconds, -2.0f, nullptr}, ParseCase{"5 ", Outcome::Seconds, 5.0f, nullptr},
        ParseCase{" min", Outcome::Seconds, 0.0f, nullptr},
        ParseCase{"5 Min", Outcome::FormatError, 0.0f, "Incorrect interval 'Min'"},
        ParseCase{"5 fortnights", Outcome::FormatError, 0.0f, "Incorrect interval 'fortnights'"},
        ParseCase{"1,5 min", Outcome::FormatError, 0.0f, "Incorrect number '1,5'"},
        ParseCase{"nan s", Outcome::FormatError, 0.0f, "Incorrect number 'nan'"},
        ParseCase{"5", Outcome::PlainError, 0.0f, nullptr}, ParseCase{"5min", Outcome::PlainError, 0.0f, nullptr},
        ParseCase{"", Outcome::PlainError, 0.0f, nullptr}, ParseCase{"5  min", Outcome::PlainError, 0.0f, nullptr},
        ParseCase{" 5 min", Outcome::PlainError, 0.0f, nullptr}));

struct PrintCase {
    float seconds;
    const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of PrintCase.
void PrintTo(const PrintCase& c, std::ostream* out) { *out << c.seconds << " s as \"" << c.text << '"'; }

class DurationPrint : public ::testing::TestWithParam<PrintCase> {};

TEST_P(DurationPrint, UsesTheLargestUnitThatFits) {
    EXPECT_EQ(Duration(GetParam().seconds).ToString(), GetParam().text);
}

// 129600 s is 1.5 times 86400, so it prints in days and not as 36 hours. Zero, negative spans and
// spans under one second fit no unit and print as an empty string.
INSTANTIATE_TEST_SUITE_P(Table, DurationPrint,
                         ::testing::Values(PrintCase{90.0f, "1.5 minutes"}, PrintCase{3600.0f, "1 hour"},
                                           PrintCase{0.5f, ""}, PrintCase{0.0f, ""}, PrintCase{1.0f, "1 second"},
                                           PrintCase{1209600.0f, "2 weeks"}, PrintCase{129600.0f, "1.5 days"},
                                           PrintCase{-30.0f, ""}));

// Spans under one second cannot join this list, because they print as "", which does not parse.
// 100000 s is about 1.157 days, so the printed amount must carry enough digits to come back within
// float tolerance.
TEST(Duration, PrintedTextReadsBackToTheSameSpan) {
    for (float seconds : {90.0f, 45.0f, 3600.0f, 7200.0f, 100000.0f, 1.0e7f}) {
        EXPECT_FLOAT_EQ(Duration::ParseToSeconds(Duration(seconds).ToString()), seconds) << seconds;
    }
}

TEST(Duration, UnitsOutsideTheTableHaveNoLengthOrName) {
    EXPECT_EQ(Duration::IntervalToSeconds(static_cast<Duration::Interval>(5)), 0.0f);
    EXPECT_EQ(Duration::IntervalToSeconds(static_cast<Duration::Interval>(-1)), 0.0f);
    EXPECT_EQ(Duration::IntervalToSeconds(Duration::Interval::WEEK), 604800.0f);
    EXPECT_EQ(Duration::IntervalToString(Duration::Interval::HOUR, 1.0f), "hour");
    // The singular belongs to an amount of 1; even 1.01 takes the plural.
    EXPECT_EQ(Duration::IntervalToString(Duration::Interval::HOUR, 1.01f), "hours");
    EXPECT_EQ(Duration::ParseDurationInterval("mins"), Duration::Interval::MINUTE);
}

TEST(Duration, ConvertsToItsSeconds) {
    const Duration d(std::string_view("2 min"));
    // Copy-initialization compiles only while the conversion to float is implicit.
    const float seconds = d;
    EXPECT_EQ(seconds, 120.0f);
}

}  // namespace
}  // namespace qmodules::config

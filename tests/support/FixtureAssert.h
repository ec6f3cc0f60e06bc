#pragma once
// Assertions for fixture helpers. GoogleTest's ASSERT_* returns from the function it is written
// in, so a failed ASSERT in a helper leaves the test running on what the helper did not make (a
// board that was never built, a screen that never started) until it dereferences a null. These
// record the failure as ASSERT does and then end the whole test: the exception unwinds to
// GoogleTest, which stops the test there and still runs TearDown.

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace test_support {

/// Thrown after a helper's failure was recorded; GoogleTest reports it once more and stops.
class FixtureStopped : public std::runtime_error {
public:
    FixtureStopped() : std::runtime_error("a fixture helper failed (see above); the test stops here") {}
};

/// Records the failure at the helper's line, with the message streamed after the macro.
class FixtureFailure {
public:
    FixtureFailure(const char* file, int line, const char* condition)
        : m_file(file), m_line(line), m_condition(condition) {}

    [[noreturn]] void operator=(const ::testing::Message& message) const {
        ADD_FAILURE_AT(m_file, m_line) << "Failed: " << m_condition << "\n" << message;
        throw FixtureStopped();
    }

private:
    const char* m_file;
    int m_line;
    const char* m_condition;
};

}  // namespace test_support

/// FIXTURE_ASSERT(condition) << "why": like ASSERT_TRUE, but stops the test from inside a helper.
/// The switch keeps an `else` after the macro from binding to its `if`, as GoogleTest's own do.
#define FIXTURE_ASSERT(condition) \
    switch (0)                    \
    case 0:                       \
    default:                      \
        if (condition) {          \
        } else                    \
            ::test_support::FixtureFailure(__FILE__, __LINE__, #condition) = ::testing::Message()

/*
 * Checks two start-up building blocks without booting the game: the service locator, which finds
 * objects by the type they were registered under, and the time scale service, which lets several
 * holders override game time. The locator tests share a static registry that the fixture clears
 * after each test. The time scale tests replay lists of add and remove steps and compare the
 * engine's global time scale after each one, so that global is reset around them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "game/startup/ServiceLocator.h"
#include "game/startup/TimeScaleService.h"

namespace game {
namespace {

struct IThing {
    // Needed because a Thing is handed over as a unique_ptr<IThing> and so is deleted through this
    // base.
    virtual ~IThing() = default;
    virtual int Value() const = 0;
};
struct Thing : IThing {
    explicit Thing(int v) : v(v) {}
    int Value() const override { return v; }
    int v;
};

class ServiceLocatorTest : public ::testing::Test {
protected:
    void TearDown() override { ServiceLocator::Clear(); }
};

TEST_F(ServiceLocatorTest, FirstRegistrationStays) {
    ServiceLocator::Add<Thing>(std::make_unique<Thing>(1));
    ServiceLocator::Add<Thing>(std::make_unique<Thing>(2));
    ASSERT_NE(ServiceLocator::Get<Thing>(), nullptr);
    EXPECT_EQ(ServiceLocator::Get<Thing>()->Value(), 1);
}

TEST_F(ServiceLocatorTest, FoundOnlyUnderTheRegisteredType) {
    // The explicit template argument picks the key; the Thing pointer converts to an IThing
    // pointer and its concrete type is not searchable.
    ServiceLocator::Add<IThing>(std::make_unique<Thing>(7));
    ASSERT_NE(ServiceLocator::Get<IThing>(), nullptr);
    EXPECT_EQ(ServiceLocator::Get<IThing>()->Value(), 7);
    EXPECT_EQ(ServiceLocator::Get<Thing>(), nullptr);
    EXPECT_TRUE(ServiceLocator::Exists<IThing>());
    EXPECT_FALSE(ServiceLocator::Exists<Thing>());
}

// Ends by writing its name down, after checking which of the others can still be found.
template <int N>
struct Witness {
    // The number N makes each witness a separate type and so a separate entry in the locator. The
    // vector is held by reference and must outlive the witness.
    Witness(std::vector<std::string>& ended, std::string name) : ended(ended), name(std::move(name)) {}
    // Appends one sign per type in the order 1, 2, 3. "third++-" therefore means that the first
    // two could still be found while the third, which was just ending, could not.
    ~Witness() {
        std::string seen;
        for (bool found : {ServiceLocator::Exists<Witness<1>>(), ServiceLocator::Exists<Witness<2>>(),
                           ServiceLocator::Exists<Witness<3>>()}) {
            seen += found ? '+' : '-';
        }
        ended.push_back(name + seen);
    }
    std::vector<std::string>& ended;
    std::string name;
};

TEST_F(ServiceLocatorTest, ClearEndsTheServicesNewestFirstEachOutOfTheListBeforeItEnds) {
    std::vector<std::string> ended;
    ServiceLocator::Add(std::make_unique<Witness<1>>(ended, "first"));
    // Declared after the vector, so it is destroyed before it and its destructor can still write
    // there.
    Witness<2> provided(ended, "provided");
    ServiceLocator::Provide(provided);
    ServiceLocator::Add(std::make_unique<Witness<3>>(ended, "third"));
    EXPECT_EQ(ServiceLocator::Get<Witness<2>>(), &provided);
    // By the time "first" ends, the provided entry has been dropped too, which is why its signs
    // are "---" rather than "-+-".
    ServiceLocator::Clear();
    // The provided one is only forgotten: its owner ends it (here, the end of the test).
    EXPECT_EQ(ended, (std::vector<std::string>{"third++-", "first---"}));
    EXPECT_FALSE(ServiceLocator::Exists<Witness<2>>());
}

TEST_F(ServiceLocatorTest, RemoveOfMissingTypeDoesNothing) {
    ServiceLocator::Remove<Thing>();
    ServiceLocator::Add<Thing>(std::make_unique<Thing>(3));
    ServiceLocator::Remove<Thing>();
    EXPECT_EQ(ServiceLocator::Get<Thing>(), nullptr);
}

// Each step is (add or remove, reason, scale) followed by the time scale expected afterwards.
struct OverrideStep {
    // For 'r' the scale is ignored, and the cases below write 0 there.
    char op;  // 'a' add, 'r' remove
    char reason;
    float scale;
    float expectedTimeScale;
};

struct OverrideCase {
    const char* name;
    std::vector<OverrideStep> steps;
    std::size_t entriesLeft;
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const OverrideCase& c, std::ostream* out) { *out << c.name; }

class TimeScaleServiceTest : public ::testing::TestWithParam<OverrideCase> {
protected:
    // The time scale is global, so a value left by another test would spoil the expectations here.
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }
};

TEST_P(TimeScaleServiceTest, NewestOverrideLeftSetsTheScale) {
    // Gives each letter a stable address to act as its reason: 'C' maps to &reasons[2]. Letters
    // outside A to C would index past the array.
    static const char reasons[] = {'A', 'B', 'C'};
    auto reasonPtr = [](char r) -> const void* { return &reasons[r - 'A']; };
    TimeScaleService service;
    for (const auto& step : GetParam().steps) {
        if (step.op == 'a') {
            service.AddTimeScaleOverride(reasonPtr(step.reason), step.scale);
        } else {
            service.RemoveTimeScaleOverride(reasonPtr(step.reason));
        }
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), step.expectedTimeScale) << "after " << step.op << step.reason;
    }
    EXPECT_EQ(service.Overrides().size(), GetParam().entriesLeft);
}

// In the first case B's 0.5 wins over A's 0, removing B brings back 0, and removing A restores 1.
// In the third, the repeated add sets the scale to 0.5 but creates no second entry, so one removal
// is enough to return to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeScaleServiceTest,
    ::testing::Values(
        OverrideCase{"RemoveNewestThenOldest",
                     {{'a', 'A', 0, 0}, {'a', 'B', 0.5f, 0.5f}, {'r', 'B', 0, 0}, {'r', 'A', 0, 1}},
                     0},
        OverrideCase{"RemoveOldestKeepsNewest", {{'a', 'A', 0, 0}, {'a', 'B', 0.5f, 0.5f}, {'r', 'A', 0, 0.5f}}, 1},
        OverrideCase{"SameReasonTwiceKeepsFirstEntry", {{'a', 'A', 0, 0}, {'a', 'A', 0.5f, 0.5f}, {'r', 'A', 0, 1}}, 0},
        OverrideCase{"UnknownReasonChangesNothing", {{'a', 'A', 0.25f, 0.25f}, {'r', 'C', 0, 0.25f}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TimeScaleService, SameReasonTwiceLeavesOneEntryWithTheFirstScale) {
    engine::Time::Reset();
    int a = 0;
    TimeScaleService service;
    service.AddTimeScaleOverride(&a, 0.0f);
    service.AddTimeScaleOverride(&a, 0.5f);
    ASSERT_EQ(service.Overrides().size(), 1u);
    // The entry keeps 0 even though the second call passed 0.5.
    EXPECT_FLOAT_EQ(service.Overrides()[0].TimeScale(), 0.0f);
    engine::Time::Reset();
}

}  // namespace
}  // namespace game

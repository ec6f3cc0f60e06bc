// Scoped connections to signals and click events: each ends what it connected, whichever of
// the two sides goes first, and follows a signal that is moved.

#include "engine/util/Connection.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/ClickEvent.h"
#include "engine/util/Signal.h"

namespace engine {
namespace {

TEST(Connection, EndsItsHandlerWhenItEndsAndHandsItOverWhenMoved) {
    Signal<int> signal;
    std::vector<int> calls;
    Connection outer;
    {
        Connection inner = signal.Subscribe([&](int v) { calls.push_back(v); });
        EXPECT_TRUE(inner);
        signal.Emit(1);
        outer = std::move(inner);
        EXPECT_FALSE(inner);  // NOLINT(bugprone-use-after-move): a moved-from connection is empty
    }
    signal.Emit(2);
    outer = signal.Subscribe([&](int v) { calls.push_back(10 * v); });  // ends the first
    signal.Emit(3);
    outer.Disconnect();
    signal.Emit(4);
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 30}));
    EXPECT_EQ(signal.Count(), 0u);
}

TEST(Connection, EitherSideMayGoFirst) {
    Connection survivor;
    {
        auto click = std::make_unique<ui::ClickEvent>();
        survivor = click->Subscribe([] {});
        EXPECT_EQ(click->ListenerCount(), 1u);
    }
    EXPECT_FALSE(survivor);
    survivor.Disconnect();  // its click event is gone: nothing to do, nothing touched

    ui::ClickEvent click;
    int clicks = 0;
    {
        const Connection scoped = click.Subscribe([&] { ++clicks; });
        click.Invoke();
    }
    click.Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(click.ListenerCount(), 0u);
    EXPECT_FALSE(click.Subscribe({}));  // an empty listener is not added
}

TEST(Connection, FollowsASignalThatIsMoved) {
    std::vector<Signal<>> signals(1);
    int calls = 0;
    Connection connection = signals[0].Subscribe([&] { ++calls; });
    signals.resize(40);  // the signal moves to new storage
    signals[0].Emit();
    connection.Disconnect();
    signals[0].Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signals[0].Count(), 0u);
}

}  // namespace
}  // namespace engine

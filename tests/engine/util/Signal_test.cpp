/*
 * Checks that a signal's handlers can be added and removed while it is being emitted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/util/Signal.h"

namespace engine {
namespace {

TEST(Signal, HandlersMayConnectAndDisconnectDuringADelivery) {
    Signal<int> signal;
    std::vector<std::string> calls;
    // Declared ahead because the first handler captures it by reference; it gets its real value
    // before the first Emit.
    ConnectionId second = 0;
    ConnectionId first = signal.Connect([&](int value) {
        calls.push_back("first " + std::to_string(value));
        signal.Disconnect(first);   // itself
        signal.Disconnect(second);  // one not called yet in this delivery
        signal.Connect([&](int v) { calls.push_back("late " + std::to_string(v)); });
    });
    second = signal.Connect([&](int value) { calls.push_back("second " + std::to_string(value)); });

    signal.Emit(1);
    signal.Emit(2);
    // The handler added during the first delivery is called only from the second on.
    EXPECT_THAT(calls, ::testing::ElementsAre("first 1", "late 2"));
    EXPECT_FALSE(signal.Disconnect(first));
    EXPECT_EQ(signal.Count(), 1u);
}

}  // namespace
}  // namespace engine

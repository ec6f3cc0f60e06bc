/*
 * Pins down how a click event treats its listener list: changes made during a call, a listener
 * that throws, and removal by id or by owner.
 */
#include "engine/ui/ClickEvent.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine::ui {
namespace {

TEST(ClickEvent, ListenersMayChangeTheListWhileBeingCalled) {
    ClickEvent click;
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the real id is filled
    // in below, before anything is invoked.
    ListenerId second = 0;
    click.AddListener([&] {
        calls.push_back("first");
        click.RemoveListener(second);
        click.AddListener([&] { calls.push_back("added"); });
    });
    second = click.AddListener([&] { calls.push_back("second"); });
    click.AddListener([&] { throw std::runtime_error("broken"); });
    click.AddListener([&] { calls.push_back("last"); });

    click.Invoke();
    // The removed listener had not had its turn and is skipped, the added one waits for the next
    // call, and the exception neither reaches the caller nor stops "last".
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "last"));
    calls.clear();
    click.Invoke();
    // This call adds a second "added" listener, which again has to wait, so the word appears once.
    EXPECT_THAT(calls, ::testing::ElementsAre("first", "last", "added"));
}

TEST(ClickEvent, ListenersGoByIdOrByOwner) {
    ClickEvent click;
    int display = 0;
    int other = 0;
    const ListenerId first = click.AddListener([&] { ++display; }, &display);
    click.AddListener([&] { ++display; }, &display);
    click.AddListener([&] { ++other; });
    EXPECT_EQ(click.ListenerCount(), 3u);

    EXPECT_TRUE(click.RemoveListener(first));
    EXPECT_FALSE(click.RemoveListener(first));
    // Just one is left under this owner, since the first went by id; the listener without an owner
    // stays.
    EXPECT_EQ(click.RemoveListeners(&display), 1u);
    click.Invoke();
    EXPECT_EQ(display, 0);
    EXPECT_EQ(other, 1);

    click.RemoveAllListeners();
    EXPECT_EQ(click.ListenerCount(), 0u);
    EXPECT_EQ(click.AddListener(nullptr), 0u);
}

}  // namespace
}  // namespace engine::ui

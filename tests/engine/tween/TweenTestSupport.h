#pragma once
// Shared fixture of the tween tests: a clean manager and clock, frames of a fixed length, and a
// plain object with tweenable properties.

#include <gtest/gtest.h>

#include "engine/math/Vec.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace tweentest {

using namespace engine;
using namespace engine::tween;

struct Box {
    float value = 0.0f;
    Vec3 position{};
    Vec3 scale = Vec3::One();
    Color color = Color::White();
    int writes = 0;
};

inline TweenHandle TweenValue(Box& box, float end, float duration) {
    return To([&box] { return box.value; },
              [&box](float v) {
                  box.value = v;
                  ++box.writes;
              },
              end, duration);
}

inline TweenHandle TweenPosition(Box& box, Vec3 end, float duration) {
    return To([&box] { return box.position; },
              [&box](Vec3 v) {
                  box.position = v;
                  ++box.writes;
              },
              end, duration);
}

inline TweenHandle TweenScale(Box& box, Vec3 end, float duration) {
    return To([&box] { return box.scale; }, [&box](Vec3 v) { box.scale = v; }, end, duration);
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        manager().Reset();
        manager().SetCapacity(64);
    }
    void TearDown() override {
        manager().Reset();
        Time::Reset();
    }
    static TweenManager& manager() { return TweenManager::Instance(); }
    // One frame as the loop runs it: the clock moves, then the tweens' turn.
    static void Frame(float dt = 0.1f) {
        Time::Advance(dt);
        manager().Update();
    }
    static void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }
};

}  // namespace tweentest

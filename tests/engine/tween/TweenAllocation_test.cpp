// Counts heap allocations made while tweens start, play and end. The replaced global operator new
// below serves the whole test program; it only counts while a test asks it to.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "TweenTestSupport.h"

namespace {
// Any thread may call operator new, so the flag and the counter are atomic. Relaxed order is
// enough for a plain count that guards no other data.
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};

void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may answer null, so an empty request asks for one byte. A null result then means
    // that memory has run out.
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // This form must answer null on failure. An exception leaving a noexcept function would end
    // the program.
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
// Every operator new above takes its memory from malloc, so each matching delete has to hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace tweentest {
namespace {

// Counts the allocations made during its lifetime.
class AllocationCount {
public:
    AllocationCount() {
        // The counter is cleared before counting is switched on. Both are global, so two of these
        // objects must not be alive at once.
        g_allocations = 0;
        g_counting = true;
    }
    ~AllocationCount() { g_counting = false; }
    long Count() const { return g_allocations.load(); }
};

// 300 single tweens and 25 sequences of three items: 400 pool slots at once.
void PlayARoundOf400(std::vector<Box>& boxes, const std::shared_ptr<int>& life, int& completions) {
    for (int i = 0; i < 300; ++i) {
        Box& box = boxes[i];
        // Durations run from 0.1 to 0.19 s, so the tweens end in different frames and slots are
        // freed piece by piece. With two cycles the longest takes 0.38 s.
        TweenValue(box, 1.0f, 0.1f + 0.01f * static_cast<float>(i % 10))
            .SetEase(Ease::OutBack)
            .SetLoops(2, LoopType::Yoyo)
            .SetLink(life)
            .OnComplete([&completions, i] { completions += i >= 0 ? 1 : 0; });
    }
    // A sequence takes a slot of its own besides those of its three items, so 25 of them use 100
    // slots, added to the 300 above.
    for (int i = 0; i < 25; ++i) {
        Box& box = boxes[300 + i];
        Sequence sequence = CreateSequence();
        sequence.Append(TweenPosition(box, {1, 2, 0}, 0.2f).From(Vec3{}))
            .Join(TweenManager::Instance().Punch([&box] { return box.scale; }, [&box](Vec3 v) { box.scale = v; },
                                                 Vec3(0.1f, 0.1f, 0), 0.3f, 2, 1.0f))
            .AppendCallback([&completions] { ++completions; });
        sequence.SetLink(life).OnComplete([&completions] { ++completions; });
    }
    // The longest tween is over after some 23 frames. The limit of 100 keeps a tween that never
    // ends from hanging the test.
    for (int frame = 0; frame < 100 && TweenManager::Instance().ActiveCount() > 0; ++frame) {
        Time::Advance(1.0f / 60.0f);
        TweenManager::Instance().Update();
    }
}

TEST(TweenAllocation, StartingPlayingAndEndingTweensAllocatesNothingOnceCapacityIsReserved) {
    Time::Reset();
    auto& manager = TweenManager::Instance();
    manager.Reset();
    manager.SetCapacity(400);
    // The boxes, like the life token, are allocated before counting starts. The vector never grows
    // afterwards, so references to its elements stay valid.
    std::vector<Box> boxes(325);
    auto life = std::make_shared<int>(0);
    int completions = 0;

    long allocations = 0;
    {
        AllocationCount count;
        PlayARoundOf400(boxes, life, completions);
        // The second round has to manage with the slots the first one gave back, since the pool
        // has exactly 400.
        PlayARoundOf400(boxes, life, completions);
        // The count is read inside the block and checked outside it, so allocations made by the
        // checks are not included.
        allocations = count.Count();
    }
    EXPECT_EQ(allocations, 0);
    // Each sequence adds two, one from its call-back item and one from its completion: 2 · (300 +
    // 50) = 700.
    EXPECT_EQ(completions, 2 * (300 + 25 * 2));
    EXPECT_EQ(manager.ActiveCount(), 0u);
    EXPECT_EQ(manager.GrowthCount(), 0u);
    manager.Reset();
}

TEST(TweenAllocation, GoingPastTheCapacityAllocates) {
    // Shows that the counter above does see the pool's allocations.
    Time::Reset();
    auto& manager = TweenManager::Instance();
    manager.Reset();
    // One box more than the pool has slots, allocated before counting begins, so a full pool is
    // forced to grow.
    std::vector<Box> boxes(static_cast<std::size_t>(manager.Capacity()) + 1);
    long allocations = 0;
    {
        AllocationCount count;
        for (auto& box : boxes) TweenValue(box, 1.0f, 0.1f);
        allocations = count.Count();
    }
    EXPECT_GT(allocations, 0);
    // No frame was played, so the tweens are still active. They are dropped here, before the boxes
    // they write to go out of scope.
    manager.Reset();
}

}  // namespace
}  // namespace tweentest

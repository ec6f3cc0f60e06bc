// Tweens: one frame of 400 running tweens in our manager beside the tweeny library stepping 400
// tweens of the same easing, a mixed set (floats and Vec3 of four eases, interleaved) beside
// tweeny and beside a plain array loop, and the cost of starting and finishing tweens. "allocs" counts heap
// allocations per iteration (bench/CountingAllocator.h).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <tweeny/tweeny.h>

#include "CountingAllocator.h"
#include "engine/math/Vec.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"

namespace {

using engine::Time;
using engine::Vec3;
using namespace engine::tween;

// Each measured pass handles this many tweens, and Report divides by it. The mixed sets split it
// into TWEENS / 2 floats and as many Vec3, so it has to stay even for the two halves to add up to
// it.
constexpr int TWEENS = 400;
constexpr float FRAME = 1.0f / 60.0f;
// tweeny steps in whole milliseconds, so its frame is 16 ms where FRAME is about 16.67 ms. A tween
// of TWEENY_MS therefore lasts 60000 / 16 = 3750 steps.
constexpr int FRAME_MS = 16;
// Long enough that none of our tweens ends while it is measured.
constexpr float LONG_SECONDS = 1.0e6f;
// tweeny keeps a duration in 16 bits of milliseconds; its tweens are started again when they end
// (once in about 3700 frames), so that every measured step is a running tween's.
constexpr std::uint16_t TWEENY_MS = 60'000;

// The clock and the manager are shared by the whole process, and the library may call one
// benchmark function several times while it looks for an iteration count. Each run that uses the
// manager starts here, so that no time or tween is carried over from the run before.
void Fresh() {
    Time::Reset();
    TweenManager::Instance().Reset();
    TweenManager::Instance().SetCapacity(TWEENS);
}

// Call this after the measuring loop, with the allocation count read just before it; the
// allocations of the setup then stay out of the figure.
void Report(benchmark::State& state, long allocationsBefore) {
    // kAvgIterations divides the difference by the iterations: 800 allocations over 2 iterations
    // are reported as 400.
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(bench::Allocations() - allocationsBefore),
                                                  benchmark::Counter::kAvgIterations);
    // kIsRate divides the tweens handled by the measured time and kInvert turns the result over,
    // which leaves time per tween, in seconds. For example, 1000 iterations in 2 ms are 400000
    // tweens, a rate of 2e8 per second, and so 5e-9 s each.
    state.counters["ns_per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * TWEENS,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Daymerge_Frame400Floats(benchmark::State& state) {
    Fresh();
    std::vector<float> values(TWEENS);
    for (int i = 0; i < TWEENS; ++i) {
        // The lambdas keep this raw pointer, so the vector has its full size from the start and
        // must not grow while the tweens run.
        float* v = &values[i];
        To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f + i, LONG_SECONDS).SetEase(Ease::OutQuad);
    }
    // Read after the tweens are made, so that only the allocations of running them count.
    const long before = bench::Allocations();
    for (auto _ : state) {
        // Update takes no argument and gets the frame's time from the shared clock, so the clock
        // has to move first.
        Time::Advance(FRAME);
        TweenManager::Instance().Update();
        // Makes the written values count as used, so that the compiler cannot drop the work that
        // produced them.
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, before);
    // The setters point into a local vector. Resetting while it still exists leaves no such setter
    // in the manager after the function returns.
    TweenManager::Instance().Reset();
}
BENCHMARK(BM_Daymerge_Frame400Floats);

void BM_Tweeny_Frame400Floats(benchmark::State& state) {
    std::vector<float> values(TWEENS);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TWEENS);
    for (int i = 0; i < TWEENS; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(100.0f + i).during(TWEENY_MS).via(tweeny::easing::quadraticOut));
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < TWEENS; ++i) {
            // Checked before the step, so a finished tween goes back to its start and still does a
            // full step in this frame. Without it, all steps after the 3750th would be taken at
            // the end of the tween.
            if (tweens[i].progress() >= 1.0f) tweens[i].seek(0);
            values[i] = tweens[i].step(FRAME_MS);
        }
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, before);
}
BENCHMARK(BM_Tweeny_Frame400Floats);

// One tween here moves three components, so the time per tween is for a whole Vec3, not for one
// float.
void BM_Daymerge_Frame400Vec3(benchmark::State& state) {
    Fresh();
    std::vector<Vec3> positions(TWEENS);
    for (int i = 0; i < TWEENS; ++i) {
        Vec3* p = &positions[i];
        To([p] { return *p; }, [p](Vec3 v) { *p = v; }, Vec3(1.0f + i, 2.0f, 0.0f), LONG_SECONDS)
            .SetEase(Ease::OutQuad);
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        Time::Advance(FRAME);
        TweenManager::Instance().Update();
        benchmark::DoNotOptimize(positions.data());
    }
    Report(state, before);
    TweenManager::Instance().Reset();
}
BENCHMARK(BM_Daymerge_Frame400Vec3);

void BM_Tweeny_Frame400Vec3(benchmark::State& state) {
    std::vector<Vec3> positions(TWEENS);
    std::vector<tweeny::tween<float, float, float>> tweens;
    tweens.reserve(TWEENS);
    for (int i = 0; i < TWEENS; ++i) {
        tweens.push_back(tweeny::from(0.0f, 0.0f, 0.0f)
                             .to(1.0f + i, 2.0f, 0.0f)
                             .during(TWEENY_MS)
                             .via(tweeny::easing::quadraticOut));
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < TWEENS; ++i) {
            if (tweens[i].progress() >= 1.0f) tweens[i].seek(0);
            // A tween of three floats yields them as an indexable set; copying them into a Vec3
            // leaves the same result in memory as our setter does.
            const auto& v = tweens[i].step(FRAME_MS);
            positions[i] = Vec3(v[0], v[1], v[2]);
        }
        benchmark::DoNotOptimize(positions.data());
    }
    Report(state, before);
}
BENCHMARK(BM_Tweeny_Frame400Vec3);

// The mixed set a screen runs: floats and Vec3 of four eases, interleaved in the order they were
// started, beside tweeny stepping the same set and beside a plain array loop over the same work.
constexpr Ease MIXED_EASES[] = {Ease::OutQuad, Ease::InOutSine, Ease::OutCubic, Ease::Linear};

void BM_Daymerge_Frame400Mixed(benchmark::State& state) {
    Fresh();
    std::vector<float> values(TWEENS / 2);
    std::vector<Vec3> positions(TWEENS / 2);
    for (int i = 0; i < TWEENS / 2; ++i) {
        float* v = &values[static_cast<std::size_t>(i)];
        Vec3* p = &positions[static_cast<std::size_t>(i)];
        To([v] { return *v; }, [v](float x) { *v = x; }, 100.0f + static_cast<float>(i), LONG_SECONDS)
            .SetEase(MIXED_EASES[i % 4]);
        // The ease is shifted by one against the float of the same i, so neighbours differ in both
        // type and ease: i = 0 gives OutQuad and InOutSine, i = 3 gives Linear and OutQuad.
        To([p] { return *p; }, [p](Vec3 x) { *p = x; }, Vec3(1.0f + static_cast<float>(i), 2.0f, 0.0f), LONG_SECONDS)
            .SetEase(MIXED_EASES[(i + 1) % 4]);
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        Time::Advance(FRAME);
        TweenManager::Instance().Update();
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(positions.data());
    }
    Report(state, before);
    TweenManager::Instance().Reset();
}
BENCHMARK(BM_Daymerge_Frame400Mixed);

void BM_Tweeny_Frame400Mixed(benchmark::State& state) {
    using tweeny::easing;
    std::vector<float> values(TWEENS / 2);
    std::vector<Vec3> positions(TWEENS / 2);
    std::vector<tweeny::tween<float>> floats;
    std::vector<tweeny::tween<float, float, float>> vectors;
    // The cases follow the order of MIXED_EASES and have to change with it. The return type is
    // deduced, so every branch must return the same type; the tween is taken and returned by
    // value.
    auto withEase = [](auto tween, int which) {
        switch (which % 4) {
            case 0:
                return tween.via(easing::quadraticOut);
            case 1:
                return tween.via(easing::sinusoidalInOut);
            case 2:
                return tween.via(easing::cubicOut);
            default:
                return tween.via(easing::linear);
        }
    };
    for (int i = 0; i < TWEENS / 2; ++i) {
        floats.push_back(withEase(tweeny::from(0.0f).to(100.0f + static_cast<float>(i)).during(TWEENY_MS), i));
        vectors.push_back(withEase(
            tweeny::from(0.0f, 0.0f, 0.0f).to(1.0f + static_cast<float>(i), 2.0f, 0.0f).during(TWEENY_MS), i + 1));
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        // Both vectors have TWEENS / 2 entries, so one index serves both, and stepping them in
        // turn keeps the interleaved order of the set.
        for (std::size_t i = 0; i < floats.size(); ++i) {
            if (floats[i].progress() >= 1.0f) floats[i].seek(0);
            values[i] = floats[i].step(FRAME_MS);
            if (vectors[i].progress() >= 1.0f) vectors[i].seek(0);
            const auto& v = vectors[i].step(FRAME_MS);
            positions[i] = Vec3(v[0], v[1], v[2]);
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(positions.data());
    }
    Report(state, before);
}
BENCHMARK(BM_Tweeny_Frame400Mixed);

// The least 400 eased values can cost: arrays of start, change, elapsed and duration, one pass.
void BM_PlainArray_Frame400Mixed(benchmark::State& state) {
    struct Plain {
        float* value;  // one of them is set
        Vec3* vector;
        Ease ease;
        // A float tween uses only the first element of start and change; the other two stay 0.
        float start[3];
        float change[3];
        // A double, because the steps are tiny beside the duration: a float would stop growing at
        // 524288, where its neighbours lie 0.0625 apart and adding 1/60 rounds back to the same
        // number.
        double elapsed;
        double duration;
    };
    std::vector<float> values(TWEENS / 2);
    std::vector<Vec3> positions(TWEENS / 2);
    std::vector<Plain> tweens;
    for (int i = 0; i < TWEENS / 2; ++i) {
        tweens.push_back({&values[static_cast<std::size_t>(i)],
                          nullptr,
                          MIXED_EASES[i % 4],
                          {0, 0, 0},
                          {100.0f + static_cast<float>(i), 0, 0},
                          0.0,
                          LONG_SECONDS});
        tweens.push_back({nullptr,
                          &positions[static_cast<std::size_t>(i)],
                          MIXED_EASES[(i + 1) % 4],
                          {0, 0, 0},
                          {1.0f + static_cast<float>(i), 2.0f, 0.0f},
                          0.0,
                          LONG_SECONDS});
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        for (Plain& tween : tweens) {
            tween.elapsed += FRAME;
            // The easing is the engine's own function, so the difference from the manager's figure
            // is not due to other easing code. There is no check for the end, as 1.0e6 s takes 60
            // million passes to reach.
            const float t = engine::tween::Evaluate(tween.ease, static_cast<float>(tween.elapsed / tween.duration));
            // The pointer that is set tells the kind of tween, so each entry must have exactly one
            // of the two.
            if (tween.value != nullptr) {
                *tween.value = tween.start[0] + tween.change[0] * t;
            } else {
                *tween.vector = Vec3(tween.start[0] + tween.change[0] * t, tween.start[1] + tween.change[1] * t,
                                     tween.start[2] + tween.change[2] * t);
            }
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(positions.data());
    }
    Report(state, before);
}
BENCHMARK(BM_PlainArray_Frame400Mixed);

// As scene objects' tweens run: each tied to a life token, checked every frame.
void BM_Daymerge_Frame400LinkedVec3(benchmark::State& state) {
    Fresh();
    std::vector<Vec3> positions(TWEENS);
    std::vector<std::shared_ptr<int>> lives;
    for (int i = 0; i < TWEENS; ++i) {
        Vec3* p = &positions[i];
        // Keeps an owner of each token for the whole run, so that no link expires while it is
        // measured. Each tween has a token of its own, so a frame checks 400 separate ones.
        lives.push_back(std::make_shared<int>(i));
        To([p] { return *p; }, [p](Vec3 v) { *p = v; }, Vec3(1.0f + i, 2.0f, 0.0f), LONG_SECONDS)
            .SetEase(Ease::OutQuad)
            .SetLink(lives.back());
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        Time::Advance(FRAME);
        TweenManager::Instance().Update();
        benchmark::DoNotOptimize(positions.data());
    }
    Report(state, before);
    TweenManager::Instance().Reset();
}
BENCHMARK(BM_Daymerge_Frame400LinkedVec3);

// Endless yoyo loops: the path the bounce of a generator takes every frame.
void BM_Daymerge_Frame400YoyoLoops(benchmark::State& state) {
    Fresh();
    std::vector<Vec3> scales(TWEENS, Vec3::One());
    for (int i = 0; i < TWEENS; ++i) {
        Vec3* s = &scales[i];
        // A leg of 0.3 s is 18 frames, so unlike the long tweens these reach the end of a loop
        // within the measurement. They all start together and so turn in the same frame.
        To([s] { return *s; }, [s](Vec3 v) { *s = v; }, Vec3(1.2f, 1.2f, 1.0f), 0.3f)
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    const long before = bench::Allocations();
    for (auto _ : state) {
        Time::Advance(FRAME);
        TweenManager::Instance().Update();
        benchmark::DoNotOptimize(scales.data());
    }
    Report(state, before);
    TweenManager::Instance().Reset();
}
BENCHMARK(BM_Daymerge_Frame400YoyoLoops);

// Per iteration: 400 tweens are made (with a completion call-back and a life token), started and
// finished in one frame.
void BM_Daymerge_StartAndFinish400(benchmark::State& state) {
    Fresh();
    std::vector<float> values(TWEENS);
    auto life = std::make_shared<int>(0);
    int completions = 0;
    // The tweens are made inside the loop here, so this count includes the allocations of making
    // them.
    const long before = bench::Allocations();
    for (auto _ : state) {
        for (int i = 0; i < TWEENS; ++i) {
            float* v = &values[i];
            // With a duration of zero, the single Update below is enough to finish the tween, and
            // the next iteration starts with none left over.
            To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.0f).SetLink(life).OnComplete([&completions] {
                ++completions;
            });
        }
        Time::Advance(FRAME);
        TweenManager::Instance().Update();
    }
    benchmark::DoNotOptimize(completions);
    Report(state, before);
    TweenManager::Instance().Reset();
}
BENCHMARK(BM_Daymerge_StartAndFinish400);

void BM_Tweeny_StartAndFinish400(benchmark::State& state) {
    std::vector<float> values(TWEENS);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TWEENS);
    const long before = bench::Allocations();
    for (auto _ : state) {
        // Destroys the last iteration's tweens within the measured time but keeps the reserved
        // room, so the vector itself does not allocate again.
        tweens.clear();
        for (int i = 0; i < TWEENS; ++i) {
            // Lasts 1 ms, so the one step of 16 ms below takes it past its end. It carries no
            // call-back or life token, unlike the tweens of the manager's benchmark above.
            tweens.push_back(tweeny::from(0.0f).to(1.0f).during(1u).via(tweeny::easing::quadraticOut));
        }
        for (int i = 0; i < TWEENS; ++i) values[i] = tweens[i].step(FRAME_MS);
        benchmark::DoNotOptimize(values.data());
    }
    Report(state, before);
}
BENCHMARK(BM_Tweeny_StartAndFinish400);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// Heap allocations counted for a benchmark program: the global operator new and delete are
// replaced so that every allocation bumps one counter, and `AllocationCounter` reports how many a
// benchmark's timed loop made per iteration.
//
// The replacements are definitions: include this header in exactly one source file of a program
// (each benchmark program here is one file).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>

namespace bench {

inline std::atomic<long> g_allocations{0};

/// Allocations made by the program so far.
inline long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

/// Reports, when it ends, the allocations made since it began, per iteration of `state`, as the
/// counter `name`.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state, std::string name = "allocs")
        : m_state(state), m_name(std::move(name)), m_start(Allocations()) {}
    ~AllocationCounter() {
        m_state.counters[m_name] =
            benchmark::Counter(static_cast<double>(Allocations() - m_start), benchmark::Counter::kAvgIterations);
    }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

private:
    benchmark::State& m_state;
    std::string m_name;
    long m_start;
};

}  // namespace bench

// The replacements pair malloc with free; GCC cannot see that through the replaced operators.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// EventBus::Send beside the floor (a plain loop over {object, member function}) and beside
// Boost.Signals2, with 1, 8 and 64 listeners. Every benchmark also reports the heap allocations
// made per send, counted by the replaced global operator new below.

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <boost/signals2.hpp>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "qmodules/events/Callback.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/IEvent.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};
}  // namespace

// The replacements pair malloc with free; GCC cannot see that through the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using qmodules::events::Callback;
using qmodules::events::EventBus;
using qmodules::events::IEvent;
using qmodules::events::MakeCallback;

struct TickEvent : IEvent {
    DAYMERGE_EVENT(TickEvent, IEvent);
    int value = 1;
};

struct EchoEvent : IEvent {
    DAYMERGE_EVENT(EchoEvent, IEvent);
    int value = 1;
    std::array<char, 48> label{};
};

// Its text lives on the heap: what a send may allocate is then the event's own copy.
struct TextEvent : IEvent {
    DAYMERGE_EVENT(TextEvent, IEvent);
    std::string text;
};

// The same out-of-line body behind every variant, so only the dispatch differs.
struct Listener {
    std::int64_t sum = 0;
    [[gnu::noinline]] void On(const TickEvent& e) { sum += e.value; }
};

// Reports allocations per iteration over the timed loop.
class AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state)
        : m_state(state), m_start(g_allocations.load(std::memory_order_relaxed)) {}
    ~AllocationCounter() {
        const auto made = g_allocations.load(std::memory_order_relaxed) - m_start;
        m_state.counters["allocs/send"] =
            static_cast<double>(made) /
            static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()));
    }

private:
    benchmark::State& m_state;
    std::uint64_t m_start;
};

void BM_Floor(benchmark::State& state) {
    struct Slot {
        Listener* object;
        void (Listener::*method)(const TickEvent&);
    };
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    std::vector<Slot> slots;
    for (Listener& l : listeners) {
        slots.push_back({&l, &Listener::On});
    }
    benchmark::DoNotOptimize(slots.data());
    const TickEvent event;
    AllocationCounter counter(state);
    for (auto _ : state) {
        for (const Slot& slot : slots) {
            (slot.object->*slot.method)(event);
        }
        benchmark::ClobberMemory();
    }
}

void BM_EventBus_CompileTimeMethod(benchmark::State& state) {
    EventBus bus;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& l : listeners) {
        bus.AddListener(MakeCallback<&Listener::On>(&l));
    }
    const TickEvent event;
    bus.Send(event);
    AllocationCounter counter(state);
    for (auto _ : state) {
        bus.Send(event);
        benchmark::ClobberMemory();
    }
}

void BM_EventBus_RunTimeMethod(benchmark::State& state) {
    EventBus bus;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& l : listeners) {
        bus.AddListener(Callback(&l, &Listener::On));
    }
    const TickEvent event;
    bus.Send(event);
    AllocationCounter counter(state);
    for (auto _ : state) {
        bus.Send(event);
        benchmark::ClobberMemory();
    }
}

void BM_Signals2(benchmark::State& state) {
    boost::signals2::signal<void(const TickEvent&)> signal;
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    for (Listener& l : listeners) {
        signal.connect([object = &l](const TickEvent& e) { object->On(e); });
    }
    const TickEvent event;
    signal(event);
    AllocationCounter counter(state);
    for (auto _ : state) {
        signal(event);
        benchmark::ClobberMemory();
    }
}

// A listener that publishes a second event from its own frame: the copy into the queue and its
// delivery after the first event, in steady state.
void BM_EventBus_ReentrantSend(benchmark::State& state) {
    EventBus bus;
    Listener sink;
    struct Relay {
        EventBus* bus;
        std::int64_t echoes = 0;
        void OnTick(const TickEvent& e) {
            EchoEvent echo;
            echo.value = e.value;
            bus->Send(echo);
        }
        void OnEcho(const EchoEvent& e) { echoes += e.value; }
    } relay{&bus};
    bus.AddListener(MakeCallback<&Relay::OnTick>(&relay));
    bus.AddListener(MakeCallback<&Relay::OnEcho>(&relay));
    bus.AddListener(MakeCallback<&Listener::On>(&sink));
    const TickEvent event;
    bus.Send(event);
    AllocationCounter counter(state);
    for (auto _ : state) {
        bus.Send(event);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(relay.echoes);
}

void BM_EventBus_NamedSend(benchmark::State& state) {
    EventBus bus;
    std::vector<Listener> listeners(8);
    for (Listener& l : listeners) {
        bus.AddListenerToName(MakeCallback<&Listener::On>(&l), "a name longer than the small-string buffer");
    }
    const TickEvent event;
    bus.SendWithName(event, "a name longer than the small-string buffer");
    AllocationCounter counter(state);
    for (auto _ : state) {
        bus.SendWithName(event, "a name longer than the small-string buffer");
        benchmark::ClobberMemory();
    }
}

// An event with heap-held text published from a listener, moved (Arg 1) or copied (Arg 0) into
// the queue. The text itself is one allocation per send; a copy adds a second.
void BM_EventBus_ReentrantTextSend(benchmark::State& state) {
    EventBus bus;
    const bool move = state.range(0) != 0;
    struct Relay {
        EventBus* bus;
        bool move;
        std::size_t length = 0;
        void OnTick(const TickEvent&) {
            TextEvent text;
            text.text = "a text longer than the small-string buffer of std::string";
            if (move) {
                bus->Send(std::move(text));
            } else {
                bus->Send(text);
            }
        }
        void OnText(const TextEvent& e) { length += e.text.size(); }
    } relay{&bus, move};
    bus.AddListener(MakeCallback<&Relay::OnTick>(&relay));
    bus.AddListener(MakeCallback<&Relay::OnText>(&relay));
    const TickEvent event;
    bus.Send(event);
    AllocationCounter counter(state);
    for (auto _ : state) {
        bus.Send(event);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(relay.length);
}

}  // namespace

BENCHMARK(BM_Floor)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_EventBus_CompileTimeMethod)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_EventBus_RunTimeMethod)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_EventBus_ReentrantSend);
BENCHMARK(BM_EventBus_NamedSend);
BENCHMARK(BM_EventBus_ReentrantTextSend)->Arg(0)->Arg(1);

BENCHMARK_MAIN();

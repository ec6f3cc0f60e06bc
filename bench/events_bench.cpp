// EventBus::Send beside two floors (a plain loop over {object, member function}, and over
// {object, function pointer}) and beside Boost.Signals2, with its lock and with the single-threaded
// dummy_mutex, with 1, 8 and 64 listeners. Every benchmark also reports the heap allocations
// made per send (bench/CountingAllocator.h).

#include <benchmark/benchmark.h>

#include <array>
#include <boost/signals2.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "qmodules/events/Callback.h"
#include "qmodules/events/EventBus.h"
#include "qmodules/events/IEvent.h"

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

// Reports allocations per send over the timed loop.
class AllocationCounter : public bench::AllocationCounter {
public:
    explicit AllocationCounter(benchmark::State& state) : bench::AllocationCounter(state, "allocs/send") {}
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

// The plain floor: {object, function pointer} pairs, the least a list of listeners can cost.
void BM_FloorFunctionPointer(benchmark::State& state) {
    struct Slot {
        void* object;
        void (*function)(void*, const TickEvent&);
    };
    std::vector<Listener> listeners(static_cast<std::size_t>(state.range(0)));
    std::vector<Slot> slots;
    for (Listener& l : listeners) {
        slots.push_back({&l, [](void* object, const TickEvent& e) { static_cast<Listener*>(object)->On(e); }});
    }
    benchmark::DoNotOptimize(slots.data());
    const TickEvent event;
    AllocationCounter counter(state);
    for (auto _ : state) {
        for (const Slot& slot : slots) {
            slot.function(slot.object, event);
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

// Boost.Signals2 with the given signal type, each listener a connected lambda.
template <typename Signal>
void Signals2Sends(benchmark::State& state) {
    Signal signal;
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

void BM_Signals2(benchmark::State& state) { Signals2Sends<boost::signals2::signal<void(const TickEvent&)>>(state); }

// Signals2 without its lock: the fair peer of a bus that runs on one thread.
void BM_Signals2DummyMutex(benchmark::State& state) {
    using Signal =
        boost::signals2::signal_type<void(const TickEvent&),
                                     boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;
    Signals2Sends<Signal>(state);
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
BENCHMARK(BM_FloorFunctionPointer)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_EventBus_CompileTimeMethod)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_EventBus_RunTimeMethod)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Signals2)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Signals2DummyMutex)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_EventBus_ReentrantSend);
BENCHMARK(BM_EventBus_NamedSend);
BENCHMARK(BM_EventBus_ReentrantTextSend)->Arg(0)->Arg(1);

BENCHMARK_MAIN();

// Callback identity: a freshly made callback equals the one a registration kept when it binds the
// same function to the same owner.

#include "qmodules/events/Callback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EventTestTypes.h"

namespace eventstest {
namespace {

using qmodules::events::Callback;
using qmodules::events::MakeCallback;

// The prefix shows which override ran: "base:" in a result would mean that virtual dispatch was
// lost on the way through the callback.
struct BaseOwner {
    virtual ~BaseOwner() = default;
    virtual void OnVirtual(const PlainEvent& e) { calls.push_back("base:" + e.text); }
    std::vector<std::string> calls;
};

// With a virtual function and an int, this base takes up space of its own. On the usual ABIs the
// BaseOwner part therefore starts at a different address from the whole DerivedOwner.
struct Padding {
    virtual ~Padding() = default;
    int filler = 0;
};

// The owner's BaseOwner part sits after another base, so the pointer to it is adjusted.
struct DerivedOwner : Padding, BaseOwner {
    void OnVirtual(const PlainEvent& e) override { calls.push_back("derived:" + e.text); }
    void OnOwn(const PlainEvent& e) { calls.push_back("own:" + e.text); }
};

// The two functions share a signature and an empty body, so a comparison has only the function
// itself to tell them apart.
void FreeA(const PlainEvent&) {}
void FreeB(const PlainEvent&) {}

TEST(Callback, EqualityFollowsOwnerAndFunction) {
    Probe a;
    Probe b;
    DerivedOwner derived;
    // Only the address of this variable matters; it serves as a key and its value is not read.
    int key = 0;
    // Each lambda expression has a type of its own, even when the text is the same. Building both
    // sides through this one expression keeps the closure type equal and leaves the key as the
    // only difference.
    auto keyed = [](const void* owner) { return Callback<PlainEvent>::Keyed(owner, [](const PlainEvent&) {}); };
    struct Case {
        const char* label;
        Callback<PlainEvent> left;
        Callback<PlainEvent> right;
        bool equal;
    };
    // The derived-owner case starts from two different pointer types. They compare equal only if
    // the owner is converted to BaseOwner* before it is stored or compared. The null-owner case
    // expects a callback equal to a default-made one, not one bound to address zero.
    const std::vector<Case> cases = {
        {"same owner and method, made twice", Callback(&a, &Probe::OnPlain), Callback(&a, &Probe::OnPlain), true},
        {"run-time and compile-time forms", Callback(&a, &Probe::OnPlain), MakeCallback<&Probe::OnPlain>(&a), true},
        {"other owner", Callback(&a, &Probe::OnPlain), Callback(&b, &Probe::OnPlain), false},
        {"other method", Callback(&a, &Probe::OnPlain), Callback(&a, &Probe::OnPlainConst), false},
        {"owner reached through its derived class", Callback(&derived, &BaseOwner::OnVirtual),
         Callback(static_cast<BaseOwner*>(&derived), &BaseOwner::OnVirtual), true},
        {"method of the derived class, both forms", Callback(&derived, &DerivedOwner::OnOwn),
         MakeCallback<&DerivedOwner::OnOwn>(&derived), true},
        {"same free function", Callback(&FreeA), Callback<PlainEvent>(&FreeA), true},
        {"other free function", Callback(&FreeA), Callback(&FreeB), false},
        {"keyed closure, same expression and key", keyed(&key), keyed(&key), true},
        {"keyed closure, other key", keyed(&key), keyed(&a), false},
        {"empty callbacks", Callback<PlainEvent>(), Callback<PlainEvent>(), true},
        {"null owner makes an empty callback", Callback<PlainEvent>(static_cast<Probe*>(nullptr), &Probe::OnPlain),
         Callback<PlainEvent>(), true},
        {"empty against bound", Callback<PlainEvent>(), Callback(&a, &Probe::OnPlain), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.left == c.right, c.equal);
        // Checked in both directions, since equality has to be symmetric, also between an empty
        // and a bound callback.
        EXPECT_EQ(c.right == c.left, c.equal);
    }
}

// Calls go straight through the callback, without a bus. The temporary events live until the end
// of their full expression, which is long enough for the listener to copy the text.
TEST(Callback, CallsTheBoundFunction) {
    Probe probe;
    DerivedOwner derived;
    int keyedCalls = 0;
    Callback(&probe, &Probe::OnPlain)(PlainEvent("runtime"));
    MakeCallback<&Probe::OnPlain> (&probe)(PlainEvent("bound"));
    // A const owner can be bound only to a const method, so this covers the const form of the
    // constructor.
    const Probe& constProbe = probe;
    Callback(&constProbe, &Probe::OnPlainConst)(PlainEvent("c"));
    // Virtual dispatch is kept, and the adjusted owner pointer reaches the right object.
    Callback(static_cast<BaseOwner*>(&derived), &BaseOwner::OnVirtual)(PlainEvent("v"));
    MakeCallback<&DerivedOwner::OnOwn> (&derived)(PlainEvent("o"));
    // Here the probe is just the key. The closure does the work, so the counter rises to 1 while
    // probe.calls keeps its three entries.
    Callback<PlainEvent>::Keyed(&probe, [&keyedCalls](const PlainEvent&) { ++keyedCalls; })(PlainEvent());

    const std::vector<std::string> probeCalls = {"plain:runtime", "plain:bound", "const:c"};
    EXPECT_EQ(probe.calls, probeCalls);
    const std::vector<std::string> derivedCalls = {"derived:v", "own:o"};
    EXPECT_EQ(derived.calls, derivedCalls);
    EXPECT_EQ(keyedCalls, 1);
    EXPECT_FALSE(Callback<PlainEvent>());
    EXPECT_TRUE(Callback(&probe, &Probe::OnPlain));
    // The owner is reported as the address that was passed in, which lets a caller find out whose
    // callback it holds.
    EXPECT_EQ(Callback(&probe, &Probe::OnPlain).Owner(), &probe);
}

}  // namespace
}  // namespace eventstest

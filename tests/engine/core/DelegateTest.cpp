/*
 * Checks a wrapper for one callable and a list of such wrappers that is called as one. Equality of
 * single delegates comes first, because the list finds the listener to remove by comparing it with
 * a freshly built delegate. The later tests then change the list while it is running: listeners
 * remove themselves or others, add more, clear the list, call it again or throw. The listeners
 * record their calls in vectors and counters, which the tests read afterwards. The counter for
 * free functions is shared, so tests set it to 0 before they read it.
 */
#include "engine/core/Delegate.h"
#include "engine/core/MulticastDelegate.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Engine::AnyDelegate;
using Engine::Delegate;
using Engine::MulticastDelegate;

namespace {

int g_FreeCalls = 0;
// The two free functions share a signature but do opposite things, so they can be told apart by
// the counter as well as by address. With different bodies, a linker that folds identical
// functions cannot merge them into one.
void FreeListener(int value) {
    g_FreeCalls += value;
}
void OtherFreeListener(int value) {
    g_FreeCalls -= value;
}

// Keeps what it was called with, in order. OnOther stores the value negated, so a single vector
// shows which of the two methods ran.
struct Listener {
    std::vector<int> heard;
    void OnValue(int value) { heard.push_back(value); }
    void OnOther(int value) { heard.push_back(-value); }
    int Twice(int value) const { return value * 2; }
};

// Virtual methods and a second base put the object and the member pointer in their widest form.
struct BaseA {
    virtual ~BaseA() = default;
    int a = 1;
};
struct BaseB {
    virtual ~BaseB() = default;
    virtual int Value() const { return 10; }
};
// BaseB is the second base, so in the usual layouts its part of the object does not start at the
// object's own address. A delegate that lost that adjustment would call on the wrong place.
struct Derived : BaseA, BaseB {
    int Value() const override { return 20; }
};

} // namespace

TEST(DelegateTest, MemberDelegatesAreEqualExactlyWhenObjectAndMethodMatch) {
    Listener first;
    Listener second;
    using D = Delegate<void(int)>;
    EXPECT_EQ(D(&first, &Listener::OnValue), D(&first, &Listener::OnValue)) << "same object, same method";
    EXPECT_FALSE(D(&first, &Listener::OnValue) == D(&second, &Listener::OnValue)) << "another object";
    EXPECT_FALSE(D(&first, &Listener::OnValue) == D(&first, &Listener::OnOther)) << "another method";
    EXPECT_FALSE(D(&first, &Listener::OnValue) == D(&FreeListener)) << "member against free function";
    EXPECT_EQ(D(&FreeListener), D(&FreeListener)) << "same free function";
    EXPECT_FALSE(D(&FreeListener) == D(&OtherFreeListener)) << "other free function";
    // Building from nullptr gives the same empty state as building from nothing, not a delegate
    // with a null function to call.
    EXPECT_EQ(D(), D(nullptr)) << "two empty delegates";
    EXPECT_EQ(D(&first, &Listener::OnValue).Target(), &first) << "the member form names its object";
}

TEST(DelegateTest, CallsEveryFormWithItsArguments) {
    Listener listener;
    Delegate<void(int)>(&listener, &Listener::OnValue)(7);
    EXPECT_EQ(listener.heard, std::vector<int>{7}) << "member function called on its object";
    EXPECT_EQ((Delegate<int(int)>(&listener, &Listener::Twice)(21)), 42) << "const member function result";
    Derived derived;
    // Object and method are both given as BaseB, and the result must still be Derived's 20 and not
    // 10: the virtual dispatch happens at the call, not when the delegate is built.
    const BaseB* asB = &derived;
    EXPECT_EQ((Delegate<int()>(asB, &BaseB::Value)()), 20) << "virtual call through the stored base pointer";
    g_FreeCalls = 0;
    Delegate<void(int)>{&FreeListener}(5);
    EXPECT_EQ(g_FreeCalls, 5) << "free function called";
    int captured = 3;
    Delegate<int(int)> lambda([captured](int v) { return v + captured; });
    EXPECT_EQ(lambda(4), 7) << "capturing lambda called";
    EXPECT_THROW(Delegate<void()>()(), std::bad_function_call) << "an empty delegate refuses to run";
}

TEST(DelegateTest, LambdasWithoutCapturesCompareAsFunctionsAndPlainCapturesByValue) {
    auto plain = [](int) {};
    EXPECT_EQ(Delegate<void(int)>(plain), Delegate<void(int)>(plain)) << "a captureless lambda is a function";
    int* pointer = nullptr;
    int other = 0;
    // Every call runs the same lambda expression, so the closures have one type and can differ
    // only in the pointer they hold. Two separate calls still compare equal, which shows that the
    // captured value decides.
    auto make = [](int* p) { return Delegate<void()>([p] { (void)p; }); };
    EXPECT_EQ(make(pointer), make(pointer)) << "same closure type, same pointer capture";
    EXPECT_FALSE(make(pointer) == make(&other)) << "same closure type, another pointer";
    // A pointer needs alignment, so unused bytes follow the char. Their content is not defined,
    // and comparing the closures byte by byte could give different answers for equal captures.
    auto padded = [](char c, int* p) { return Delegate<void()>([c, p] { (void)c, (void)p; }); };
    const Delegate<void()> withPadding = padded('a', pointer);
    EXPECT_FALSE(withPadding == padded('a', pointer))
        << "captures with padding between them compare as identity";
    EXPECT_TRUE(withPadding == withPadding) << "but a delegate still equals itself";
    // A string capture cannot be compared by its bytes either, so equality rests on an identity
    // given when the lambda is wrapped and passed on by copies and moves.
    Delegate<void()> rich([text = std::string("x")] { (void)text; });
    Delegate<void()> copy = rich;
    EXPECT_TRUE(rich == rich) << "a delegate with non-trivial captures equals itself";
    EXPECT_TRUE(rich == copy) << "a copy carries the identity, so a kept listener can be removed with it";
    Delegate<void()> moved = std::move(copy);
    EXPECT_TRUE(rich == moved) << "moving keeps the identity";
    // Written with the same text, but each lambda expression has a type of its own, and this one
    // is wrapped separately.
    Delegate<void()> rewrapped([text = std::string("x")] { (void)text; });
    EXPECT_FALSE(rich == rewrapped) << "a separately wrapped lambda is another listener";
}

TEST(DelegateTest, LargeAndOwningCallablesAreCopiedAndFreedCorrectly) {
    auto counter = std::make_shared<int>(0);
    std::weak_ptr<int> watch = counter;
    {
        // Bigger than the inline room: kept on the heap, copied deeply.
        std::string big(200, 'x');
        // Takes another 64 bytes in the closure; the characters of the string lie on the heap and
        // would not make the closure itself larger.
        double padding[8] = {};
        Delegate<void()> large([counter, big, padding] {
            (void)padding;
            *counter += static_cast<int>(big.size());
        });
        // Copied before the move, so the copy must have a closure of its own: the move takes away
        // the one it was copied from.
        Delegate<void()> copy = large;
        Delegate<void()> moved = std::move(large);
        // Each call adds the string's 200 characters, so the two calls make 400. A closure damaged
        // by the copy or the move would show in that sum.
        copy();
        moved();
        EXPECT_TRUE(large.IsEmpty()) << "a moved-from delegate is empty";
        EXPECT_EQ(*counter, 400) << "both the copy and the moved delegate ran";
        // Drops the test's own reference, after its last use above. From here on only the closures
        // keep the counter alive, so the weak pointer shows when the last of them is gone.
        counter.reset();
        EXPECT_FALSE(watch.expired()) << "the delegates still own the capture";
    }
    // A leaked closure would still hold its shared pointer, and the counter would not have
    // expired.
    EXPECT_TRUE(watch.expired()) << "destroying the delegates released what they captured";
}

TEST(DelegateTest, AnyPayloadsReachListeners) {
    int received = 0;
    AnyDelegate listener([&received](const std::any& payload) {
        // The pointer form of any_cast gives null for a payload of another type, so such a payload
        // is passed over instead of throwing.
        if (const int* value = std::any_cast<int>(&payload)) {
            received = *value;
        }
    });
    listener(std::any(42));
    EXPECT_EQ(received, 42) << "the int payload arrives through std::any";
}

TEST(MulticastDelegateTest, InvokesInOrderAndRemovesByEquality) {
    Listener a;
    Listener b;
    MulticastDelegate<void(int)> list;
    // The braces build a temporary delegate. Nobody keeps it, as an equal one can be built again
    // for Remove.
    list.Add({&a, &Listener::OnValue});
    list.Add({&b, &Listener::OnValue});
    list.Add({&a, &Listener::OnOther});
    list.Invoke(1);
    EXPECT_TRUE(list.Remove({&a, &Listener::OnValue})) << "an equal delegate removes the listener";
    EXPECT_FALSE(list.Remove({&a, &Listener::OnValue})) << "nothing left to remove";
    // The order is kept around the gap: b hears 2 first, then a through OnOther as -2.
    list.Invoke(2);
    EXPECT_EQ(a.heard, (std::vector<int>{1, -1, -2})) << "a heard 1 by both methods, then 2 by OnOther only";
    EXPECT_EQ(b.heard, (std::vector<int>{1, 2})) << "b heard both";
    EXPECT_EQ(list.Count(), 2u) << "two listeners remain";
}

TEST(MulticastDelegateTest, DuplicatesAreRemovedOneAtATimeNewestFirst) {
    g_FreeCalls = 0;
    MulticastDelegate<void(int)> list;
    // Adding an equal delegate twice makes two entries. One removal takes away one of them, so
    // Invoke(3) adds 3; it would add 6 with both and 0 with neither.
    list += &FreeListener;
    list += &FreeListener;
    list -= &FreeListener;
    list.Invoke(3);
    EXPECT_EQ(g_FreeCalls, 3) << "one of the two copies remains";
    EXPECT_TRUE(list.Contains(&FreeListener)) << "the remaining copy is found";
}

TEST(MulticastDelegateTest, ListenerRemovedDuringInvokeIsNotCalledLater) {
    MulticastDelegate<void(int)> list;
    std::vector<std::string> calls;
    Listener late;
    list.Add([&](int) {
        calls.push_back("first");
        // Removes an entry that this same invocation has not reached yet. The running loop must
        // notice, even though it began with two listeners.
        list.Remove({&late, &Listener::OnValue});
    });
    list.Add({&late, &Listener::OnValue});
    list.Invoke(9);
    EXPECT_EQ(calls, std::vector<std::string>{"first"}) << "first ran";
    EXPECT_TRUE(late.heard.empty()) << "the listener removed by an earlier one was skipped";
    EXPECT_EQ(list.Count(), 1u) << "only the first listener remains";
}

// A listener that removes itself and then reads its captures must still read its own: were its
// entry erased at once, the next listener's captures would have moved into its place.
struct SelfRemover {
    // Captures of one size, so the closure has no padding and compares by its bytes.
    static Delegate<void()> Make(MulticastDelegate<void()>* list, std::intptr_t tag,
                                 std::vector<std::intptr_t>* out) {
        return Delegate<void()>([list, tag, out] {
            // Builds a new delegate from the lambda being run, which is equal by type and captures
            // and so finds its own entry. There is no endless recursion, as the new delegate is
            // compared and not called.
            list->Remove(Make(list, tag, out)); // equal: same closure type, same captures
            out->push_back(tag);
        });
    }
};

TEST(MulticastDelegateTest, LambdaRemovingItselfKeepsItsCapturesUntilItReturns) {
    MulticastDelegate<void()> list;
    std::vector<std::intptr_t> out;
    // The tags make the two listeners unequal, so each removes itself and not the other. Had the
    // first read its tag from a slot taken over by the second, the result would be 2, 2.
    list.Add(SelfRemover::Make(&list, 1, &out));
    list.Add(SelfRemover::Make(&list, 2, &out));
    list.Invoke();
    EXPECT_EQ(out, (std::vector<std::intptr_t>{1, 2}))
        << "each listener read its own tag after removing itself";
    EXPECT_TRUE(list.IsEmpty()) << "both removed themselves";
}

TEST(MulticastDelegateTest, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    MulticastDelegate<void()> list;
    int added = 0;
    int adder = 0;
    list.Add([&] {
        ++adder;
        // Adds on the first run alone; otherwise the second Invoke would add another hundred and
        // the count would be 201.
        if (adder == 1) {
            for (int i = 0; i < 100; ++i) { // enough to force the storage to grow
                // The closure that runs this loop is itself an entry in the list. If growth moved
                // or freed it in the middle of the call, its references to list and adder would be
                // gone.
                list.Add([&added] { ++added; });
            }
        }
    });
    list.Invoke();
    EXPECT_EQ(added, 0) << "listeners added during an invocation wait for the next one";
    list.Invoke();
    EXPECT_EQ(added, 100) << "all hundred run in the next invocation";
    EXPECT_EQ(list.Count(), 101u) << "the adder and the hundred";
}

TEST(MulticastDelegateTest, NestedInvokeAndClearDuringInvokeAreSafe) {
    MulticastDelegate<void(int)> list;
    std::vector<int> order;
    list.Add([&](int depth) {
        order.push_back(depth);
        // Only the outer call at depth 0 calls the list again, which ends the nesting after one
        // level.
        if (depth == 0) {
            list.Invoke(1);
        }
    });
    list.Add([&](int depth) {
        order.push_back(10 + depth);
        if (depth == 0) {
            // Clears from within the last listener of the outer call, while that listener is still
            // running. Its closure must live until it returns.
            list.Clear();
        }
    });
    // The order in full: the first listener notes 0 and calls Invoke(1), which notes 1 and 11;
    // back outside, the second notes 10 and clears.
    list.Invoke(0);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 11, 10}))
        << "the nested invocation ran inside the first listener";
    EXPECT_TRUE(list.IsEmpty()) << "Clear during the invocation emptied the list afterwards";
    list.Invoke(5);
    EXPECT_EQ(order.size(), 4u) << "nothing runs after the clear";
}

TEST(MulticastDelegateTest, ExceptionFromListenerLeavesTheListConsistent) {
    MulticastDelegate<void()> list;
    int after = 0;
    // This addition is made while the list is running, so it is still waiting when the next
    // listener throws. The count of 3 is the adder, the thrower and the one added.
    list.Add([&] { list.Add([&after] { ++after; }); });
    list.Add([] { throw std::runtime_error("listener failed"); });
    EXPECT_THROW(list.Invoke(), std::runtime_error) << "the listener's exception propagates";
    EXPECT_EQ(list.Count(), 3u) << "the listener added before the throw was kept";
    list.Clear();
    list.Add([&after] { ++after; });
    // If the throw had left the list believing that it was still being invoked, the new listener
    // would go on waiting and the counter would stay at 0.
    list.Invoke();
    EXPECT_EQ(after, 1) << "the list works normally after the exception";
}

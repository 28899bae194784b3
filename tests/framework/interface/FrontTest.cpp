/*
 * Checks a front that forwards member-function calls to the most recently installed implementation
 * of an interface and gives a neutral answer while none is installed. Install returns a token
 * whose lifetime is the install, so ending or moving tokens decides who answers Call and CallOr,
 * while ForEach walks the installs from oldest to newest. The installs of Front<ICounter> are
 * shared by the tests here, which is why each test must finish with its tokens gone: the first one
 * asserts that nothing is installed.
 */
#include "framework/interface/Front.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrel::Framework::Interface::Front;

namespace {

// The three operations give the front different member-pointer shapes to forward: a non-const call
// with an argument, a const call, and one without a result.
class ICounter {
public:
    virtual ~ICounter() = default;
    virtual int Next(int step) = 0;
    virtual int Peek() const = 0;
    virtual void Touch() = 0;
};

class Counter : public ICounter {
public:
    explicit Counter(int start) : value(start) {}
    // Adds first and answers the new total, so a start of 10 and a step of 5 give 15, and a later
    // Peek sees 15 too.
    int Next(int step) override { return value += step; }
    int Peek() const override { return value; }
    void Touch() override { ++touches; }
    int value;
    // Touch returns nothing, so this count is the visible proof that a void call was forwarded.
    int touches = 0;
};

using CounterFront = Front<ICounter>;

} // namespace

TEST(FrontTest, NeutralWhileNothingIsInstalled) {
    ASSERT_FALSE(CounterFront::IsInstalled());
    EXPECT_EQ(CounterFront::Call(&ICounter::Next, 5), 0) << "an absent front answers R{}";
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), -1) << "CallOr answers the caller's neutral value";
    CounterFront::Call(&ICounter::Touch); // must simply do nothing
    EXPECT_EQ(CounterFront::Get(), nullptr);
}

TEST(FrontTest, TokenLifetimeIsTheInstall) {
    // Declared outside the token's block, so the object outlives its install and the checks after
    // the block concern the token alone.
    Counter counter(10);
    {
        auto token = CounterFront::Install(counter);
        EXPECT_TRUE(CounterFront::IsInstalled());
        EXPECT_EQ(CounterFront::Call(&ICounter::Next, 5), 15);
        EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 15);
        CounterFront::Call(&ICounter::Touch);
        EXPECT_EQ(counter.touches, 1);
    }
    EXPECT_FALSE(CounterFront::IsInstalled()) << "the token's destruction uninstalls";
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), -1);
}

TEST(FrontTest, NewestAnswersAndOlderComesBackInAnyDestructionOrder) {
    Counter older(1), newer(100);
    // The tokens sit in unique_ptrs so that the test can end them in an order of its choosing;
    // plain locals would be destroyed newest first.
    auto olderToken = std::make_unique<CounterFront::Token>(CounterFront::Install(older));
    auto newerToken = std::make_unique<CounterFront::Token>(CounterFront::Install(newer));
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 100) << "the newest install answers";

    olderToken.reset(); // destroyed out of order: only leaves the chain
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 100);
    newerToken.reset();
    EXPECT_FALSE(CounterFront::IsInstalled());

    // The second half covers the nested order: b ends with its block while a is still installed,
    // so the answer goes from 100 back to 1.
    auto a = CounterFront::Install(older);
    {
        auto b = CounterFront::Install(newer);
        EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 100);
    }
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 1) << "the replaced install answers again";
}

TEST(FrontTest, MovedTokenKeepsTheInstallAndResetEndsIt) {
    Counter counter(7);
    std::vector<CounterFront::Token> held;
    held.push_back(CounterFront::Install(counter));
    // Growing the vector moves the token to new storage and destroys the old object; if that
    // destruction ended the install, the next two checks would fail.
    held.reserve(16); // moves the token inside the vector
    EXPECT_TRUE(held.front().IsInstalled());
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 7);

    CounterFront::Token moved = std::move(held.front());
    EXPECT_FALSE(held.front().IsInstalled()) << "a moved-from token owns nothing";
    // This destroys the emptied token while moved still holds the install.
    held.clear();
    EXPECT_TRUE(CounterFront::IsInstalled()) << "destroying the moved-from token must not uninstall";
    moved.Reset();
    EXPECT_FALSE(CounterFront::IsInstalled());
    moved.Reset(); // twice is harmless
}

TEST(FrontTest, ForEachVisitsEveryInstallOldestFirstAndStopsOnTrue) {
    EXPECT_FALSE(CounterFront::ForEach([](ICounter&) { return true; }))
        << "nothing installed: nothing visited";
    Counter a(1), b(2), c(3);
    auto ta = CounterFront::Install(a);
    auto tb = CounterFront::Install(b);
    auto tc = CounterFront::Install(c);
    EXPECT_EQ(CounterFront::Count(), 3u);
    std::vector<int> seen;
    // The visitor may return void or bool. With void there is no stop signal, so the walk reaches
    // the end and ForEach returns false.
    EXPECT_FALSE(CounterFront::ForEach([&seen](ICounter& counter) { seen.push_back(counter.Peek()); }))
        << "a void visitor never stops the walk";
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3})) << "in install order, the oldest first";

    seen.clear();
    // Counter a gives false and the walk goes on, b gives true and ends it, so c is not reached
    // and ForEach returns true.
    EXPECT_TRUE(CounterFront::ForEach([&seen](ICounter& counter) {
        seen.push_back(counter.Peek());
        return counter.Peek() == 2;
    })) << "true from a visitor ends the walk";
    EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "nothing after the one that answered";

    tb.Reset();
    seen.clear();
    CounterFront::ForEach([&seen](ICounter& counter) { seen.push_back(counter.Peek()); });
    EXPECT_EQ(seen, (std::vector<int>{1, 3})) << "an uninstalled one is left out";
    EXPECT_EQ(CounterFront::Count(), 2u);
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 3) << "ForEach leaves the newest answering";
}

TEST(FrontTest, VisitorsMayInstallAndUninstallWhileTheWalkRuns) {
    Counter a(1), b(2), c(3), late(4);
    auto ta = CounterFront::Install(a);
    auto tb = CounterFront::Install(b);
    auto tc = CounterFront::Install(c);
    // Starts out empty and receives its install by move assignment during the walk. Being declared
    // after the counters, it is destroyed before them.
    CounterFront::Token tLate;
    std::vector<int> seen;
    // Visiting a empties the links of a and b and appends late. The walk then skips b, visits c,
    // which uninstalls itself, and still reaches late because it was appended before the end was
    // met. That gives 1, 3, 4.
    CounterFront::ForEach([&](ICounter& counter) {
        seen.push_back(counter.Peek());
        if (counter.Peek() == 1) {
            ta.Reset(); // itself
            tb.Reset(); // the next one
            tLate = CounterFront::Install(late);
            EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 4) << "the install counts at once";
        }
        if (counter.Peek() == 3) {
            tc.Reset(); // the newest, while an emptied link lies below it
            EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 4) << "emptied links never answer";
        }
    });
    EXPECT_EQ(seen, (std::vector<int>{1, 3, 4})) << "b went before its turn; the late one comes last";
    EXPECT_EQ(CounterFront::Count(), 1u) << "only the late one is left";
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 4);

    // A walk inside a walk: links emptied by the inner one are removed when the outer ends.
    Counter d(5);
    auto td = CounterFront::Install(d);
    int outer = 0;
    // Two installs remain, late (4) and d (5). While the outer walk is at late, the inner walk
    // visits late and then d, which uninstalls d. The outer walk then finds d emptied and ends
    // with a count of 1.
    CounterFront::ForEach([&](ICounter&) {
        ++outer;
        CounterFront::ForEach([&](ICounter& inner) {
            if (inner.Peek() == 5)
                td.Reset();
        });
    });
    EXPECT_EQ(outer, 1) << "d, uninstalled by the first inner walk, is not visited by the outer";
    EXPECT_EQ(CounterFront::Count(), 1u);
    tLate.Reset();
    EXPECT_FALSE(CounterFront::IsInstalled()) << "everything uninstalled in the end";
    EXPECT_EQ(CounterFront::Count(), 0u);
}

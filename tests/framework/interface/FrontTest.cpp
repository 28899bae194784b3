#include "framework/interface/Front.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Kestrel::Framework::Interface::Front;

namespace {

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
    int Next(int step) override { return value += step; }
    int Peek() const override { return value; }
    void Touch() override { ++touches; }
    int value;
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
    auto olderToken = std::make_unique<CounterFront::Token>(CounterFront::Install(older));
    auto newerToken = std::make_unique<CounterFront::Token>(CounterFront::Install(newer));
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 100) << "the newest install answers";

    olderToken.reset(); // destroyed out of order: only leaves the chain
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 100);
    newerToken.reset();
    EXPECT_FALSE(CounterFront::IsInstalled());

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
    held.reserve(16); // moves the token inside the vector
    EXPECT_TRUE(held.front().IsInstalled());
    EXPECT_EQ(CounterFront::CallOr(-1, &ICounter::Peek), 7);

    CounterFront::Token moved = std::move(held.front());
    EXPECT_FALSE(held.front().IsInstalled()) << "a moved-from token owns nothing";
    held.clear();
    EXPECT_TRUE(CounterFront::IsInstalled()) << "destroying the moved-from token must not uninstall";
    moved.Reset();
    EXPECT_FALSE(CounterFront::IsInstalled());
    moved.Reset(); // twice is harmless
}

/*
 * Checks the life cycle of a lazily built singleton: the first access constructs and stores the
 * object and then runs Init, later accesses return the same object, and Dispose forgets it so that
 * the next access builds another. The stored objects and the counters outlive a test, so the
 * fixture disposes of the counting service and tests compare serials relative to each other.
 */
#include "framework/util/TSingleton.h"

#include <gtest/gtest.h>

#include <stdexcept>

using Kestrel::Framework::Utility::TSingleton;

namespace {

int g_created = 0;

class CountingService : public TSingleton<CountingService> {
public:
    void Init() override {
        ++initCount;
        // Init may reach the singleton: it must find this very object, not build another.
        seenDuringInit = &CountingService::Instance();
    }
    // Evaluated on every construction, so each new object gets the next number and can be told
    // from an earlier one even if it lands at the same address.
    int serial = ++g_created;
    int initCount = 0;
    CountingService* seenDuringInit = nullptr;
};

// How many of the coming Init calls will throw; each failure uses up one.
int g_failuresLeft = 0;

class FailingService : public TSingleton<FailingService> {
public:
    void Init() override {
        if (g_failuresLeft > 0) {
            --g_failuresLeft;
            throw std::runtime_error("set-up failed");
        }
    }
};

class TSingletonTest : public testing::Test {
protected:
    void TearDown() override {
        // The check comes first because Instance() would otherwise build an object just to dispose
        // of it.
        if (CountingService::HasInstance())
            CountingService::Instance().Dispose();
    }
};

} // namespace

TEST_F(TSingletonTest, CreatesOnceAndInitialises) {
    EXPECT_FALSE(CountingService::HasInstance());
    CountingService& first = CountingService::Instance();
    CountingService& second = CountingService::GetInstance();
    EXPECT_EQ(&first, &second) << "both accessors give the same object";
    EXPECT_EQ(first.initCount, 1) << "Init runs exactly once";
    EXPECT_EQ(first.seenDuringInit, &first) << "Init sees the object already stored";
}

TEST_F(TSingletonTest, DisposeThenInstanceMakesFreshInitialisedObject) {
    // The number is copied, not read through a reference, because the object is gone after
    // Dispose. Only the step of +1 is checked, since earlier tests also construct objects.
    const int firstSerial = CountingService::Instance().serial;
    CountingService::Instance().Dispose();
    EXPECT_FALSE(CountingService::HasInstance()) << "Dispose forgets the object";
    CountingService& fresh = CountingService::Instance();
    EXPECT_EQ(fresh.serial, firstSerial + 1) << "a new object is built";
    EXPECT_EQ(fresh.initCount, 1) << "the new object is initialised";
}

TEST_F(TSingletonTest, DisposeOfAnotherObjectLeavesTheInstance) {
    CountingService& current = CountingService::Instance();
    struct Stray : CountingService {};
    // A separate object on the stack that was never stored as the singleton. Dispose on it must
    // notice this and leave the stored one in place.
    Stray stray;
    stray.Dispose();
    EXPECT_TRUE(CountingService::HasInstance());
    EXPECT_EQ(&CountingService::Instance(), &current);
}

TEST_F(TSingletonTest, FailedInitIsNotHandedOut) {
    // One failure is enough: the first access uses it up, so the retry below succeeds.
    g_failuresLeft = 1;
    EXPECT_THROW(FailingService::Instance(), std::runtime_error);
    EXPECT_FALSE(FailingService::HasInstance()) << "a half set-up service must not be kept";
    EXPECT_NO_THROW(FailingService::Instance()) << "the next access retries";
    // The fixture cleans up only CountingService, so this service has to be disposed of here.
    FailingService::Instance().Dispose();
}

/*
 * Checks a per-type pool of event records that hands back the most recently recycled record first,
 * unlike ThreadSafePoolClass, which returns the oldest. Recycle clears a record and stores it, and
 * AutoCreate takes a stored one or makes a new one when none is left. Each pool also makes itself
 * known to the shared manager, whose DoClear empties it. The pools outlive a test, so the fixture
 * empties the main one around each test.
 */
#include "framework/util/TEventArgs.h"
#include "framework/util/IClear.h"
#include "framework/util/TPoolClassMgr.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kestrel::Framework::Utility;

namespace {

struct ResultArgs : IClear {
    int Code = 0;
    std::string Msg;
    // Clear raises this count but does not reset it, so it survives recycling and shows how often
    // Clear ran.
    int clears = 0;
    void Clear() override {
        Code = 0;
        Msg.clear();
        ++clears;
    }
};

// A second record type, needed to show that each type has its own pool and that the manager
// reaches more than one.
struct OtherArgs : IClear {
    void Clear() override {}
};

class TEventArgsTest : public testing::Test {
protected:
    void SetUp() override { TEventArgs<ResultArgs>::ClearPool(); }
    void TearDown() override { TEventArgs<ResultArgs>::ClearPool(); }
};

} // namespace

TEST_F(TEventArgsTest, EmptyPoolCreatesNew) {
    auto args = TEventArgs<ResultArgs>::AutoCreate();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->Code, 0);
    EXPECT_EQ(TEventArgs<ResultArgs>::PoolCount(), 0);
}

TEST_F(TEventArgsTest, RecycleClearsAndMostRecentComesBackFirst) {
    auto first = TEventArgs<ResultArgs>::AutoCreate();
    auto second = TEventArgs<ResultArgs>::AutoCreate();
    // The records are moved into the pool below; the plain pointers stay valid because the pool
    // keeps the records alive. They serve to read clears there and to recognise the records later.
    ResultArgs* firstPtr = first.get();
    ResultArgs* secondPtr = second.get();
    second->Code = 20001;
    second->Msg = "no fill";
    TEventArgs<ResultArgs>::Recycle(std::move(first));
    TEventArgs<ResultArgs>::Recycle(std::move(second));
    EXPECT_EQ(TEventArgs<ResultArgs>::PoolCount(), 2);
    EXPECT_EQ(secondPtr->clears, 1) << "Recycle calls Clear";

    auto again = TEventArgs<ResultArgs>::AutoCreate();
    EXPECT_EQ(again.get(), secondPtr) << "the most recently recycled record comes back first";
    EXPECT_EQ(again->Code, 0);
    EXPECT_EQ(again->Msg, "");
    auto then = TEventArgs<ResultArgs>::AutoCreate();
    EXPECT_EQ(then.get(), firstPtr);
    EXPECT_EQ(TEventArgs<ResultArgs>::PoolCount(), 0);
}

TEST_F(TEventArgsTest, RecycleOfNothingIsIgnored) {
    TEventArgs<ResultArgs>::Recycle(nullptr);
    EXPECT_EQ(TEventArgs<ResultArgs>::PoolCount(), 0);
}

TEST_F(TEventArgsTest, ClearPoolEmptiesFreeList) {
    TEventArgs<ResultArgs>::Recycle(TEventArgs<ResultArgs>::AutoCreate());
    // AutoCreate takes back the record recycled on the line before, so the free list holds one
    // record, not two, when ClearPool runs.
    TEventArgs<ResultArgs>::Recycle(TEventArgs<ResultArgs>::AutoCreate());
    TEventArgs<ResultArgs>::ClearPool();
    EXPECT_EQ(TEventArgs<ResultArgs>::PoolCount(), 0);
}

TEST_F(TEventArgsTest, PoolsRegisterWithTheManagerWhoClearsThem) {
    // No explicit registration happens here, so using a pool must be enough for DoClear to find
    // it.
    TEventArgs<ResultArgs>::Recycle(TEventArgs<ResultArgs>::AutoCreate());
    TEventArgs<OtherArgs>::Recycle(TEventArgs<OtherArgs>::AutoCreate());
    ASSERT_EQ(TEventArgs<ResultArgs>::PoolCount(), 1);
    ASSERT_EQ(TEventArgs<OtherArgs>::PoolCount(), 1);
    TPoolClassMgr::Instance().DoClear();
    EXPECT_EQ(TEventArgs<ResultArgs>::PoolCount(), 0) << "DoClear reaches every registered pool";
    EXPECT_EQ(TEventArgs<OtherArgs>::PoolCount(), 0);
}

/*
 * Runs the simulated Java bridge through its public calls. A fake class is defined from C++
 * lambdas, looked up by name, and then called by method name, argument kinds and result kind.
 * Failures must surface as JavaException carrying the matching Java class name, and calls that
 * resolved are kept in a log that the tests read back. The last test hits one bridge from several
 * threads to show that this log loses nothing.
 */
#include "engine/java/simulated/SimulatedJavaInterop.h"

#include "engine/java/JavaException.h"

#include <gtest/gtest.h>

#include <thread>

using Engine::JavaArg;
using Engine::JavaException;
using Engine::JavaMethod;
using Engine::JavaObject;
using Engine::JavaType;
using Engine::JavaValue;
using Engine::SimulatedJavaInterop;
using Engine::SimulatedJavaObject;

namespace {

class SimulatedJavaInteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Defined with slashes here but looked up with dots in the tests, so both spellings must
        // name the same class.
        auto& cls = java.DefineClass("me/test/Counter");
        // The lambda keeps a reference to the class definition, which therefore has to stay valid
        // for as long as the bridge can call "instance". NewInstance(0) goes through the Int
        // constructor below, so such an object starts at 0.
        cls.Static("instance", {}, JavaType::Object,
                   [&cls](auto) { return JavaValue::Object(cls.NewInstance(0)); })
            .Static("twice", {JavaType::Int}, JavaType::Int,
                    [](auto a) { return JavaValue::Int(a[0].AsInt() * 2); })
            .Static("twice", {JavaType::Long}, JavaType::Long,
                    [](auto a) { return JavaValue::Long(a[0].AsLong() * 2); })
            .Static("name", {JavaType::String}, JavaType::String,
                    [](auto a) {
                        // A null string must be passed on as nullopt, because AsString is only
                        // used once IsNull has ruled null out.
                        return JavaValue::String(a[0].IsNull() ? std::nullopt
                                                               : std::optional<std::string>(a[0].AsString()));
                    })
            .Static("size", {JavaType::Object}, JavaType::Int,
                    [](auto a) {
                        // ArrayElements yields null for an object that is no array; -1 then keeps
                        // that apart from an empty array, whose size is 0.
                        auto* elements = SimulatedJavaInterop::ArrayElements(*a[0].AsObject());
                        return JavaValue::Int(elements ? static_cast<int>(elements->size()) : -1);
                    })
            .Static("boom", {JavaType::String}, JavaType::Void,
                    [](auto a) -> JavaValue {
                        throw JavaException("java.lang.IllegalStateException", std::string(a[0].AsString()));
                    })
            .Constructor({JavaType::Int},
                         [](SimulatedJavaObject& self, auto a) {
                             // The state is a std::any that now holds exactly an int; "add"
                             // depends on that type.
                             self.State() = a[0].AsInt();
                             return JavaValue();
                         })
            .Method("add", {JavaType::Int}, JavaType::Int, [](SimulatedJavaObject& self, auto a) {
                // Casting to int& changes the stored value in place. A plain int would alter a
                // copy and lose the sum, and a state of another type would throw
                // std::bad_any_cast.
                int& value = std::any_cast<int&>(self.State());
                value += a[0].AsInt();
                return JavaValue::Int(value);
            });
    }
    SimulatedJavaInterop java;
};

TEST_F(SimulatedJavaInteropTest, CallsFindMethodsByNameAndKindsLikeAVm) {
    auto cls = java.FindClass("me.test.Counter");
    EXPECT_EQ(java.CallStaticInt(cls, "twice", {21}), 42) << "int overload";
    // 2^40 does not fit in 32 bits, so the expected 2^41 only comes out if the long overload ran.
    EXPECT_EQ(java.CallStaticLong(cls, "twice", {JavaArg::Long(1LL << 40)}), 1LL << 41) << "long overload";
    EXPECT_EQ(java.CallStaticString(cls, "name", {JavaArg::NullString()}), std::nullopt)
        << "null string kept";
    JavaObject counter = java.New(cls, {10});
    // The constructor stored 10, so adding 5 gives 15; the next call adds 1 to that same state and
    // gives 16.
    EXPECT_EQ(java.CallInt(counter, "add", {5}), 15);
    EXPECT_EQ(java.CallInt(counter, "add", {1}), 16) << "per-object state";
    JavaObject other = java.CallStaticObject(cls, "instance");
    EXPECT_EQ(java.CallInt(other, "add", {1}), 1) << "a handed-out object has its own state";
    EXPECT_EQ(java.CallStaticInt(cls, "size", {java.NewArray(JavaType::String, {"a", "b", "c"})}), 3)
        << "arrays";
}

TEST_F(SimulatedJavaInteropTest, MismatchesFailTheWayTheVmWould) {
    auto cls = java.FindClass("me.test.Counter");
    // Turns an expected failure into a comparable string: the Java class name of the exception, or
    // "no exception" if the call went through, so a missing throw shows up as a readable mismatch.
    auto classOf = [&](auto call) {
        try {
            call();
        } catch (const JavaException& e) {
            return e.ClassName();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(classOf([&] { java.FindClass("me.test.Missing"); }), "java.lang.ClassNotFoundException");
    EXPECT_EQ(classOf([&] { java.CallStaticInt(cls, "missing"); }), "java.lang.NoSuchMethodError");
    // "twice" exists with an Int argument, but only with an Int result, so asking for a boolean
    // finds no method.
    EXPECT_EQ(classOf([&] { java.CallStaticBool(cls, "twice", {1}); }), "java.lang.NoSuchMethodError")
        << "wrong result kind";
    EXPECT_EQ(classOf([&] { java.CallStaticInt(cls, "twice", {"1"}); }), "java.lang.NoSuchMethodError")
        << "wrong argument kind";
    EXPECT_EQ(classOf([&] { java.CallInt(JavaObject(), "add", {1}); }), "java.lang.NullPointerException");
    EXPECT_EQ(classOf([&] { java.CallStaticVoid(cls, "boom", {"why"}); }), "java.lang.IllegalStateException");
    // The call spells out the long overload but passes an int. The argument is not widened, so the
    // lookup fails even though a fitting int overload exists.
    EXPECT_EQ(classOf([&] { java.CallStaticInt(cls, JavaMethod("twice", "(J)J"), {1}); }),
              "java.lang.NoSuchMethodError")
        << "an explicit signature must match its arguments";
    EXPECT_EQ(java.CallStaticInt(cls, JavaMethod("twice", "(I)I"), {4}), 8)
        << "a matching explicit signature";
    java.CallStaticVoid(cls, "twice", {3}); // a Void call drops any result
}

TEST_F(SimulatedJavaInteropTest, RecordsEveryCallThatRanWithItsArguments) {
    auto cls = java.FindClass("me.test.Counter");
    // Starts the log from empty so that the indices and counts below belong to this test's calls
    // alone.
    java.ClearCalls();
    java.CallStaticInt(cls, "twice", {2});
    java.CallStaticString(cls, "name", {"a\"b"});
    java.CallStaticString(cls, "name", {JavaArg::NullString()});
    try {
        java.CallStaticInt(cls, "missing");
    } catch (const JavaException&) {
    }
    const auto calls = java.Calls();
    ASSERT_EQ(calls.size(), 3u) << "a call that resolved to nothing is not recorded";
    EXPECT_EQ(calls[0].Text(), "twice(2)");
    EXPECT_TRUE(calls[0].isStatic);
    EXPECT_EQ(calls[0].className, "me.test.Counter");
    // The inner quote appears unescaped: Text() is meant for reading and cannot be parsed back.
    EXPECT_EQ(calls[1].Text(), "name(\"a\"b\")");
    EXPECT_EQ(calls[2].Text(), "name(null)");
    EXPECT_EQ(java.CallsOf("name").size(), 2u);
}

TEST_F(SimulatedJavaInteropTest, AStringResultAskedForAsObjectIsAStringObject) {
    auto cls = java.FindClass("me.test.Counter");
    JavaObject text = java.CallStaticObject(cls, "name", {"hello"});
    // Has to be an ASSERT, since the next line dereferences the pointer.
    ASSERT_NE(SimulatedJavaInterop::StringObject(text), nullptr);
    EXPECT_EQ(*SimulatedJavaInterop::StringObject(text), "hello");
}

TEST(SimulatedJavaInteropThreadTest, CallsFromSeveralThreadsAreAllRecorded) {
    SimulatedJavaInterop java;
    java.DefineClass("me.test.T").Static("ping", {JavaType::Int}, JavaType::Int, [](auto a) {
        return JavaValue::Int(a[0].AsInt());
    });
    auto cls = java.FindClass("me.test.T");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run; java and cls
        // are captured by reference and outlive the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 1000; ++i) {
                // Each thread sends its own range, thread 2 for example 2000 to 2999, so a result
                // mixed up between threads would be noticed.
                EXPECT_EQ(java.CallStaticInt(cls, "ping", {t * 1000 + i}), t * 1000 + i);
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(java.Calls().size(), 4000u) << "no call lost";
}

} // namespace

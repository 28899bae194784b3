// Long runs of calls must not grow the thread's local references or skip exception checks. The
// VM runs with -Xcheck:jni, which prints a "WARNING" line when a frame holds more local
// references than its capacity or when a JNI call follows another without an exception check.
#include "engine/java/JavaException.h"
#include "tests/jni/JniTestVm.h"

#include <gtest/gtest.h>

using Engine::JavaType;

namespace {

TEST(JniLocalReferencesTest, ControlALeakInsideAFrameIsReportedByTheCheckedVm) {
    // Without this the absence of warnings below would prove nothing.
    Engine::JniInterop& java = JniTest::Interop();
    JNIEnv* env = java.Env();
    JniTest::OutputCapture capture;
    ASSERT_EQ(env->PushLocalFrame(4), 0);
    for (int i = 0; i < 64; ++i) {
        env->NewStringUTF("leak");
        ASSERT_FALSE(env->ExceptionCheck());
    }
    env->PopLocalFrame(nullptr);
    const std::string output = capture.Stop();
    EXPECT_NE(output.find("WARNING"), std::string::npos)
        << "the checked VM reports 64 local refs in a frame of 4";
}

TEST(JniLocalReferencesTest, ControlAMissingExceptionCheckIsReportedByTheCheckedVm) {
    Engine::JniInterop& java = JniTest::Interop();
    JNIEnv* env = java.Env();
    JniTest::OutputCapture capture;
    ASSERT_EQ(env->PushLocalFrame(8), 0);
    jclass cls = env->FindClass("java/lang/Integer");
    ASSERT_FALSE(env->ExceptionCheck());
    jmethodID parse = env->GetStaticMethodID(cls, "parseInt", "(Ljava/lang/String;)I");
    ASSERT_FALSE(env->ExceptionCheck());
    env->CallStaticIntMethod(cls, parse, env->NewStringUTF("12"));    // may throw: must be checked
    env->GetStaticMethodID(cls, "valueOf", "(I)Ljava/lang/Integer;"); // ...but is not
    env->ExceptionCheck();
    env->PopLocalFrame(nullptr);
    const std::string output = capture.Stop();
    EXPECT_NE(output.find("WARNING"), std::string::npos) << "the checked VM reports the unchecked call";
}

TEST(JniLocalReferencesTest, AHundredThousandCallsLeaveNoLocalReferencesBehind) {
    Engine::JniInterop& java = JniTest::Interop();
    auto probe = java.FindClass("me.kestrel.enginetest.Probe");
    auto object = java.New(probe, {"loop"});
    java.CallStaticString(probe, "echoString", {"warm"}); // method ids resolved before measuring
    java.CallString(object, "getName");
    java.CallObject(object, "renamed", {"+"});

    JniTest::OutputCapture capture;
    long long checksum = 0;
    for (int i = 0; i < 100000; ++i) {
        switch (i % 4) {
        case 0:
            checksum += java.CallStaticInt(probe, "echoInt", {i});
            break;
        case 1:
            checksum += static_cast<long long>(java.CallStaticString(probe, "echoString", {"广告"})->size());
            break;
        case 2:
            checksum += static_cast<long long>(java.CallString(object, "getName")->size());
            break;
        default:
            // An object result in a handle: its global reference goes with the handle.
            checksum += java.CallObject(object, "renamed", {"+"}).IsNull() ? 0 : 1;
            break;
        }
    }
    // Exceptions on the way must not leave anything either.
    for (int i = 0; i < 1000; ++i) {
        try {
            java.CallStaticVoid(probe, "fail", {"state", "again"});
        } catch (const Engine::JavaException&) {
            ++checksum;
        }
    }
    const std::string output = capture.Stop();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << "no -Xcheck:jni warning during the loop:\n"
                                                         << output.substr(0, 2000);
    const long long expected = (0LL + 99996) * 25000 / 2 + 25000LL * 6 + 25000LL * 4 + 25000 + 1000;
    EXPECT_EQ(checksum, expected) << "every call returned its value";
}

TEST(JniLocalReferencesTest, TheThreadStillHasItsWholeLocalCapacityAfterManyCalls) {
    Engine::JniInterop& java = JniTest::Interop();
    auto probe = java.FindClass("me.kestrel.enginetest.Probe");
    for (int i = 0; i < 20000; ++i) {
        java.CallStaticString(probe, "echoString", {"x"});
    }
    JNIEnv* env = java.Env();
    JniTest::OutputCapture capture;
    // A fresh frame of 8 filled to exactly 8 is fine only if nothing of ours is counted in it.
    ASSERT_EQ(env->PushLocalFrame(8), 0);
    for (int i = 0; i < 8; ++i) {
        env->NewStringUTF("x");
    }
    env->PopLocalFrame(nullptr);
    EXPECT_EQ(capture.Stop().find("WARNING"), std::string::npos) << "a full frame of 8 raises no warning";
}

} // namespace

// The direct report path over a real VM: AndroidHelper::RecordException builds a
// java.lang.Exception with the parsed frames as its stack and hands it to the crash SDK (our
// stand-in com.crashlytics.android.Crashlytics, which keeps what it got as text).
#include "tests/jni/JniTestVm.h"

#include "engine/java/JavaException.h"
#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

#include <gtest/gtest.h>

namespace {

using Kestrel::Framework::SDK::AndroidHelper;

class RecordExceptionJniTest : public ::testing::Test {
protected:
    void SetUp() override {
        java = &JniTest::Interop();
        crashlytics = java->FindClass("com.crashlytics.android.Crashlytics");
        java->CallStaticVoid(crashlytics, "reset");
    }
    std::string LastReport() { return java->CallStaticString(crashlytics, "lastReport").value_or("<none>"); }
    int ReportCount() { return java->CallStaticInt(crashlytics, "reportCount"); }

    Engine::JniInterop* java = nullptr;
    Engine::JavaClass crashlytics;
};

TEST_F(RecordExceptionJniTest, SendsAnExceptionWithTheParsedFrames) {
    AndroidHelper::RecordException("NullReferenceException", "Object not set",
                                   "Game.Board.Merge (int) (at /assets/Game/Board.cs:42)\n"
                                   "Game.Shop.Buy () (at /assets/Game/Shop.cs:7)\n"
                                   "Engine.Loop.Step () (at /<filename unknown>:0)\n");
    ASSERT_EQ(ReportCount(), 1) << "one logException call";
    // The first line joins name and reason with " : ". Each frame is then class|method|file|line:
    // "Game.Board.Merge (int)" splits at its last dot into Game.Board and Merge, and the path is
    // cut to Board.cs. With "<filename unknown>" there is no file to name, so the class
    // Engine.Loop fills that column and the line stays 0.
    EXPECT_EQ(LastReport(), "java.lang.Exception: NullReferenceException : Object not set\n"
                            "Game.Board|Merge|Board.cs|42\n"
                            "Game.Shop|Buy|Shop.cs|7\n"
                            "Engine.Loop|Step|Engine.Loop|0");
}

TEST_F(RecordExceptionJniTest, UnreadableTraceSendsNoFramesAndHugeLineNumbersBecomeZero) {
    AndroidHelper::RecordException("Lost", "no frames", "nothing to read here");
    ASSERT_EQ(ReportCount(), 1);
    EXPECT_EQ(LastReport(), "java.lang.Exception: Lost : no frames") << "an empty stack, still reported";

    AndroidHelper::RecordException("Big", "line", "A.B () (at /assets/A.cs:99999999999)");
    // There is no reset between the two reports, so the count goes on to 2.
    ASSERT_EQ(ReportCount(), 2);
    // 99999999999 exceeds 2147483647, the largest Java int, so the line becomes 0 while class,
    // method and file are kept.
    EXPECT_EQ(LastReport(), "java.lang.Exception: Big : line\nA|B|A.cs|0")
        << "a line beyond Java's int is no line, not a failed report";
}

} // namespace

// The JNI interop against a real VM: argument and result kinds, strings, objects, arrays,
// overloads and Java exceptions.
#include "engine/java/JavaException.h"
#include "tests/jni/JniTestVm.h"

#include <gtest/gtest.h>

using Engine::JavaArg;
using Engine::JavaClass;
using Engine::JavaException;
using Engine::JavaMethod;
using Engine::JavaObject;
using Engine::JavaType;

namespace {

// Holds the shared interop and looks up the Java class Probe afresh for each test. The VM is not
// restarted in between, so static Java state carries over from test to test.
class JniInteropTest : public ::testing::Test {
protected:
    void SetUp() override { probe = java.FindClass("me.kestrel.enginetest.Probe"); }
    Engine::JniInterop& java = JniTest::Interop();
    JavaClass probe;
};

TEST_F(JniInteropTest, EveryArgumentKindReachesJavaUnchanged) {
    // Written as a subtraction because 2147483648 does not fit an int; the literal would be a
    // wider type and the argument no longer a plain int.
    EXPECT_EQ(java.CallStaticInt(probe, "echoInt", {-2147483647 - 1}), -2147483647 - 1)
        << "int minimum round trip";
    // 1 << 40 has no bits in its low 32, so a value cut to an int anywhere on the way would come
    // back as 0.
    EXPECT_EQ(java.CallStaticLong(probe, "echoLong", {JavaArg::Long(1LL << 40)}), 1LL << 40) << "64-bit long";
    // Java returns the opposite value, and both inputs are tried, so a result stuck at true or
    // false would fail one of the two lines.
    EXPECT_TRUE(java.CallStaticBool(probe, "not", {false})) << "boolean false negated";
    EXPECT_FALSE(java.CallStaticBool(probe, "not", {true})) << "boolean true negated";
    // Mixing kinds in one call shows that each argument lands in its own slot; a long read as an
    // int would also disturb those after it.
    EXPECT_EQ(java.CallStaticString(probe, "describe", {7, JavaArg::Long(-9), true, "x y"}), "7,-9,true,x y")
        << "four kinds in order";
}

TEST_F(JniInteropTest, StringsKeepEveryCharacterAndNullIsNotEmpty) {
    // The text mixes characters of two, three and four UTF-8 bytes. The four-byte emoji matters
    // most, since JNI's own modified UTF-8 encodes it differently, as two surrogates of three
    // bytes each.
    const std::string text = "激励广告 Привет 😀";
    EXPECT_EQ(java.CallStaticString(probe, "echoString", {text}), text)
        << "Chinese, Cyrillic and an emoji round trip";
    EXPECT_EQ(java.CallStaticInt(probe, "utf16Length", {"😀"}), 2) << "an emoji is one surrogate pair in Java";
    // A length of 2 could also come from two wrong characters, so the value is checked: the pair
    // D83D DE00 combines to 1F600.
    EXPECT_EQ(java.CallStaticString(probe, "codePoints", {"a😀"}), "61 1f600")
        << "Java sees the real code point";
    EXPECT_EQ(java.CallStaticString(probe, "fromCodePoints", {0x4E2D, 0x1F680}), "中🚀")
        << "a supplementary character from Java comes back as 4-byte UTF-8";
    // Spelled as an optional holding "", to set it apart from nullopt, which stands for a Java
    // null below.
    EXPECT_EQ(java.CallStaticString(probe, "echoString", {""}), std::optional<std::string>(""))
        << "empty stays empty";
    EXPECT_EQ(java.CallStaticString(probe, "echoString", {JavaArg::NullString()}), std::nullopt)
        << "a null string stays null";
    EXPECT_EQ(java.CallStaticInt(probe, "utf16Length", {JavaArg::NullString()}), -1) << "Java received null";
    // The literals are split because b is a hex digit: written together, the escape would swallow
    // it and read as \xffb.
    EXPECT_EQ(java.CallStaticString(probe, "echoString",
                                    {std::string_view("a\xff"
                                                      "b")}),
              "a\xEF\xBF\xBD"
              "b")
        << "a malformed byte becomes U+FFFD instead of failing";
}

TEST_F(JniInteropTest, ObjectsAreBuiltCalledAndReleased) {
    JavaObject named = java.New(probe, {"alpha"});
    ASSERT_FALSE(named.IsNull()) << "constructor (String) ran";
    EXPECT_EQ(java.CallString(named, "getName"), "alpha");
    // The argument's kind selects the constructor, and the "#" that only the numeric name carries
    // shows which one ran.
    JavaObject numbered = java.New(probe, {12});
    EXPECT_EQ(java.CallString(numbered, "getName"), "#12") << "the (int) constructor was chosen";
    // The result is a handle of its own, which is why it still works further down after the handle
    // it was made from is released.
    JavaObject renamed = java.CallObject(named, "renamed", {"-2"});
    EXPECT_EQ(java.CallString(renamed, "getName"), "alpha-2") << "an object result is a usable handle";
    EXPECT_EQ(java.CallStaticString(probe, "kindOf", {renamed}), "me.kestrel.enginetest.Probe")
        << "an object argument reaches Java as itself";
    EXPECT_TRUE(java.CallStaticObject(probe, "nothing").IsNull()) << "a null object result is a null handle";
    named.Release();
    EXPECT_TRUE(named.IsNull()) << "a released handle is null";
    EXPECT_EQ(java.CallString(renamed, "getName"), "alpha-2") << "other handles are unaffected by a release";
}

TEST_F(JniInteropTest, ArraysOfEveryKindAreBuilt) {
    EXPECT_EQ(java.CallStaticInt(probe, "sum", {java.NewArray(JavaType::Int, {1, 2, 3, 40})}), 46);
    // The sum needs more than 32 bits; if elements were cut to ints, 1 << 33 would become 0 and
    // the result 1.
    EXPECT_EQ(
        java.CallStaticLong(probe, "sumLongs",
                            {java.NewArray(JavaType::Long, {JavaArg::Long(1LL << 33), JavaArg::Long(1)})}),
        (1LL << 33) + 1);
    EXPECT_EQ(java.CallStaticInt(probe, "countTrue", {java.NewArray(JavaType::Boolean, {true, false, true})}),
              2);
    EXPECT_EQ(java.CallStaticString(probe, "join",
                                    {java.NewArray(JavaType::String, {"a", JavaArg::NullString(), "中"})}),
              "a,null,中")
        << "String[] with a null element";
    JavaObject a = java.New(probe, {"a"});
    JavaObject b = java.New(probe, {"b"});
    // A default-constructed handle is null and becomes a null element of the array.
    JavaObject none;
    // A Java array carries its element class at run time, so an object array needs the class name
    // besides the kind.
    JavaObject typed = java.NewArray(JavaType::Object, {a, none, b}, "me.kestrel.enginetest.Probe");
    EXPECT_EQ(java.CallStaticString(probe, "names", {typed}), "a,null,b") << "Probe[] built from handles";
    // With no elements there is nothing to infer a type from, so the explicit kind alone makes
    // this an int array.
    EXPECT_EQ(java.CallStaticInt(probe, "sum", {java.NewArray(JavaType::Int, {})}), 0) << "an empty array";
}

TEST_F(JniInteropTest, OverloadsAreChosenByArgumentKindOrSignature) {
    struct Case {
        const char* what;
        std::string expected;
        std::string got;
    };
    JavaObject object = java.New(probe, {"o"});
    // The calls run while this array is being filled, so the loop only compares strings. Each
    // result is dereferenced, which requires a non-null answer. In the last case the argument is a
    // string that would pick pick(String) by itself, so "Object" shows that the signature takes
    // precedence.
    const Case cases[] = {
        {"a string picks pick(String)", "String", *java.CallStaticString(probe, "pick", {"s"})},
        {"an int picks pick(int)", "int", *java.CallStaticString(probe, "pick", {1})},
        {"a long picks pick(long)", "long", *java.CallStaticString(probe, "pick", {JavaArg::Long(1)})},
        {"an object picks pick(Object)", "Object", *java.CallStaticString(probe, "pick", {object})},
        {"an explicit signature wins", "Object",
         *java.CallStaticString(probe, JavaMethod("pick", "(Ljava/lang/Object;)Ljava/lang/String;"), {"s"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
}

TEST_F(JniInteropTest, VoidCallsRunMethodsWhateverTheyReturn) {
    // The counter is static in Java and may already have moved, so the test compares against its
    // value now and not against zero.
    const int before = java.CallStaticInt(probe, "counter");
    java.CallStaticVoid(probe, "bump");
    java.CallStaticVoid(probe, "half", {3}); // float result dropped
    // A String result is dropped just like a number. A void call accepts any return type, whereas
    // a typed call such as CallStaticInt insists on its own.
    java.CallStaticVoid(probe, "echoString", {"dropped"});
    EXPECT_EQ(java.CallStaticInt(probe, "counter"), before + 1) << "bump ran exactly once";
}

TEST_F(JniInteropTest, JavaExceptionsBecomeCppExceptionsWithClassAndMessage) {
    struct Case {
        const char* kind;
        const char* className;
        const char* message;
    };
    const Case cases[] = {
        {"state", "java.lang.IllegalStateException", "boom"},
        {"io", "java.io.IOException", "disk 满了"},
        {"arg", "java.lang.IllegalArgumentException", "bad"},
        {"plain", "java.lang.RuntimeException", ""},
    };
    for (const Case& c : cases) {
        try {
            java.CallStaticVoid(probe, "fail", {c.kind, c.message});
            // Reached only if the call returns normally. Recording a failure does not throw a
            // JavaException, so the handler below does not hide it.
            ADD_FAILURE() << "fail(" << c.kind << ") must throw";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.ClassName(), c.className) << "class of " << c.kind;
            EXPECT_EQ(e.Message(), c.message) << "message of " << c.kind << " (null message reads as empty)";
        }
    }
    // JNI allows hardly any calls while a Java exception is pending, so this one works only if the
    // interop cleared each exception before throwing its C++ counterpart.
    EXPECT_EQ(java.CallStaticInt(probe, "echoInt", {5}), 5) << "the VM is usable after exceptions";
}

TEST_F(JniInteropTest, MissingClassesMethodsAndNullReceiversThrowTheJavaErrors) {
    try {
        java.FindClass("me.kestrel.enginetest.Missing");
        ADD_FAILURE() << "a missing class must throw";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.ClassName(), "java.lang.ClassNotFoundException");
        // Looks for the class name within the message, leaving the rest of the wording to the VM.
        EXPECT_NE(e.Message().find("me.kestrel.enginetest.Missing"), std::string::npos) << "names the class";
    }
    // Turns a call into the name of the Java exception it raised. A call that does not throw
    // yields "no exception", so it shows up as a plain mismatch. Both returns must deduce to the
    // same type, std::string, for the lambda to compile.
    auto nameOf = [&](auto call) {
        try {
            call();
        } catch (const JavaException& e) {
            return e.ClassName();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(nameOf([&] { java.CallStaticInt(probe, "noSuchMethod"); }), "java.lang.NoSuchMethodError");
    // The return type is part of a JNI method signature, so a method with the right name and
    // argument but a String result is not found when an int is asked for.
    EXPECT_EQ(nameOf([&] { java.CallStaticInt(probe, "echoString", {"x"}); }), "java.lang.NoSuchMethodError")
        << "asking an int of a String method";
    EXPECT_EQ(nameOf([&] { java.CallStaticInt(probe, "echoInt", {"x"}); }), "java.lang.NoSuchMethodError")
        << "a string where an int is declared";
    // A call on a null handle surfaces as the exception that Java code would get, and not as a
    // crash inside the VM.
    EXPECT_EQ(nameOf([&] { java.CallInt(JavaObject(), "nameLength"); }), "java.lang.NullPointerException");
    // Here the method is found and throws while running, so no int comes back; the exception must
    // replace the result.
    EXPECT_EQ(nameOf([&] { java.CallStaticInt(probe, "failingInt", {"no"}); }),
              "java.lang.UnsupportedOperationException");
}

TEST_F(JniInteropTest, ClassNamesMayBeDottedOrSlashed) {
    JavaClass slashed = java.FindClass("me/kestrel/enginetest/Probe");
    // The name is reported with dots whichever form was used for the lookup, and the handle works
    // for calls like any other.
    EXPECT_EQ(slashed.Name(), "me.kestrel.enginetest.Probe");
    EXPECT_EQ(java.CallStaticInt(slashed, "echoInt", {3}), 3);
}

} // namespace

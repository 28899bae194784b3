/*
 * Exercises the text side of the Java bridge: a JNI method signature is parsed into parameter
 * kinds and a result kind, an argument list is checked against such kinds, and a call is rendered
 * for error messages. Each test works on literals alone and shares no state with the others, so
 * their order does not matter.
 */
#include "engine/java/JavaSignature.h"

#include <gtest/gtest.h>

using Engine::JavaArg;
using Engine::JavaSignature;
using Engine::JavaType;

namespace {

TEST(JavaSignatureTest, ParsesTheKindsTheInteropCarries) {
    struct Case {
        const char* signature;
        std::vector<JavaType> params;
        JavaType result;
    };
    // In these cases only java/lang/String becomes String; other classes and arrays become Object.
    // So "[I" is a single Object parameter, not an Int.
    const Case cases[] = {
        {"()V", {}, JavaType::Void},
        {"(ILjava/lang/String;I)V", {JavaType::Int, JavaType::String, JavaType::Int}, JavaType::Void},
        {"(JZ)Z", {JavaType::Long, JavaType::Boolean}, JavaType::Boolean},
        {"([Ljava/lang/StackTraceElement;)V", {JavaType::Object}, JavaType::Void},
        {"(Ljava/lang/Throwable;[I)Ljava/lang/String;",
         {JavaType::Object, JavaType::Object},
         JavaType::String},
        {"()Landroid/content/Context;", {}, JavaType::Object},
    };
    for (const Case& c : cases) {
        auto parsed = JavaSignature::Parse(c.signature);
        ASSERT_TRUE(parsed) << c.signature;
        EXPECT_EQ(parsed->params, c.params) << c.signature;
        EXPECT_EQ(parsed->result, c.result) << c.signature;
    }
}

TEST(JavaSignatureTest, RejectsMalformedSignaturesAndKindsItCannotCarry) {
    // "F" and "D" are valid JNI kinds that the parser refuses on purpose. The rest break the
    // grammar: missing parentheses or result, a class name without its semicolon, trailing text
    // after the result, and void as a parameter.
    for (const char* bad : {"", "V", "(I", "(I)", "(Ljava/lang/String)V", "(F)V", "()D", "(I)VX", "(V)V"}) {
        EXPECT_FALSE(JavaSignature::Parse(bad)) << "'" << bad << "' is refused";
    }
}

TEST(JavaSignatureTest, ArgumentsFitByKindWithStringsAsObjectsAndNullObjectsAsStrings) {
    const JavaType stringThenObject[] = {JavaType::String, JavaType::Object};
    Engine::JavaObject none;
    const JavaArg fitting[] = {JavaArg(none), JavaArg("text")};
    EXPECT_TRUE(JavaSignature::ArgsFit(fitting, stringThenObject))
        << "null object for String, string for Object";
    const JavaArg wrongKind[] = {JavaArg(1), JavaArg("text")};
    EXPECT_FALSE(JavaSignature::ArgsFit(wrongKind, stringThenObject)) << "an int is no String";
    const JavaArg tooFew[] = {JavaArg("a")};
    EXPECT_FALSE(JavaSignature::ArgsFit(tooFew, stringThenObject)) << "argument count matters";
    // The value 1 would fit an int, yet the match goes by kind and not by value.
    const JavaArg longForInt[] = {JavaArg(std::int64_t{1})};
    const JavaType intOnly[] = {JavaType::Int};
    EXPECT_FALSE(JavaSignature::ArgsFit(longForInt, intOnly)) << "no silent narrowing of long to int";
}

TEST(JavaSignatureTest, DescribesACallForErrorTexts) {
    const JavaArg args[] = {JavaArg(25), JavaArg("{}"), JavaArg(0)};
    EXPECT_EQ(Engine::DescribeJavaCall("loadAd", false, args, JavaType::Void),
              "loadAd(int, String, int) -> void");
    EXPECT_EQ(Engine::DescribeJavaCall("getInstance", true, {}, JavaType::Object),
              "static getInstance() -> Object");
}

} // namespace

#pragma once
// The engine's Java interop: what the layers above may ask of a Java runtime.
//
// Methods are found by name from the kinds of the arguments and of the wanted result, the way a
// plug-in's method table is written ("loadAd", int, String, int -> void); an explicit JNI
// signature may be given instead where a method is overloaded or takes object parameters of a
// declared type ("(Ljava/lang/String;)V"). Asking for a Void result calls a method whatever it
// returns and drops the result. Any failure on the Java side - a thrown exception, no such class
// or method, a null receiver - reaches the caller as Engine::JavaException; nothing is left
// pending in the VM and no reference is leaked by a failed call.
//
// Implementations: JniInterop (a real VM; engine/java/jni) and SimulatedJavaInterop (in-process
// classes written in C++; engine/java/simulated). Calls may come from any thread unless an
// implementation says otherwise; messages from Java to the engine go through JavaMessageQueue.
#include "engine/java/JavaObject.h"
#include "engine/java/JavaValue.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// A method by name, optionally with its exact JNI signature.
struct JavaMethod {
    JavaMethod(const char* methodName) : name(methodName) {}
    JavaMethod(std::string_view methodName, std::string_view jniSignature = {})
        : name(methodName), signature(jniSignature) {}
    std::string_view name;
    std::string_view signature; // empty: resolved from the argument and result kinds
};

using JavaArgs = std::initializer_list<JavaArg>;

class IJavaInterop {
public:
    virtual ~IJavaInterop() = default;

    // Classes, objects and arrays.
    // "me.kestrel.sdktool.SDKPlugin" or "me/kestrel/sdktool/SDKPlugin"; throws on a missing class.
    virtual JavaClass FindClass(std::string_view className) = 0;
    // Runs the constructor that fits the arguments (or the given signature, "(I)V").
    virtual JavaObject Construct(const JavaClass& cls, std::span<const JavaArg> args,
                                 std::string_view signature = {}) = 0;
    // A new Java array of the element kind: int[], long[], boolean[], String[], or an array of
    // elementClass (default java.lang.Object) for Object elements.
    virtual JavaObject CreateArray(JavaType elementType, std::span<const JavaArg> elements,
                                   std::string_view elementClass = {}) = 0;

    // Calls. The result holds the kind asked for (nothing for Void).
    virtual JavaValue InvokeStatic(const JavaClass& cls, JavaMethod method, JavaType result,
                                   std::span<const JavaArg> args) = 0;
    virtual JavaValue Invoke(const JavaObject& target, JavaMethod method, JavaType result,
                             std::span<const JavaArg> args) = 0;

    // Typed shorthands over the two calls above.
    void CallStaticVoid(const JavaClass& c, JavaMethod m, JavaArgs a = {}) {
        InvokeStatic(c, m, JavaType::Void, Span(a));
    }
    std::int32_t CallStaticInt(const JavaClass& c, JavaMethod m, JavaArgs a = {}) {
        return InvokeStatic(c, m, JavaType::Int, Span(a)).AsInt();
    }
    std::int64_t CallStaticLong(const JavaClass& c, JavaMethod m, JavaArgs a = {}) {
        return InvokeStatic(c, m, JavaType::Long, Span(a)).AsLong();
    }
    bool CallStaticBool(const JavaClass& c, JavaMethod m, JavaArgs a = {}) {
        return InvokeStatic(c, m, JavaType::Boolean, Span(a)).AsBool();
    }
    std::optional<std::string> CallStaticString(const JavaClass& c, JavaMethod m, JavaArgs a = {}) {
        return InvokeStatic(c, m, JavaType::String, Span(a)).TakeString();
    }
    JavaObject CallStaticObject(const JavaClass& c, JavaMethod m, JavaArgs a = {}) {
        return InvokeStatic(c, m, JavaType::Object, Span(a)).TakeObject();
    }
    void CallVoid(const JavaObject& o, JavaMethod m, JavaArgs a = {}) {
        Invoke(o, m, JavaType::Void, Span(a));
    }
    std::int32_t CallInt(const JavaObject& o, JavaMethod m, JavaArgs a = {}) {
        return Invoke(o, m, JavaType::Int, Span(a)).AsInt();
    }
    std::int64_t CallLong(const JavaObject& o, JavaMethod m, JavaArgs a = {}) {
        return Invoke(o, m, JavaType::Long, Span(a)).AsLong();
    }
    bool CallBool(const JavaObject& o, JavaMethod m, JavaArgs a = {}) {
        return Invoke(o, m, JavaType::Boolean, Span(a)).AsBool();
    }
    std::optional<std::string> CallString(const JavaObject& o, JavaMethod m, JavaArgs a = {}) {
        return Invoke(o, m, JavaType::String, Span(a)).TakeString();
    }
    JavaObject CallObject(const JavaObject& o, JavaMethod m, JavaArgs a = {}) {
        return Invoke(o, m, JavaType::Object, Span(a)).TakeObject();
    }
    JavaObject New(const JavaClass& c, JavaArgs a = {}, std::string_view signature = {}) {
        return Construct(c, Span(a), signature);
    }
    JavaObject NewArray(JavaType elementType, JavaArgs elements, std::string_view elementClass = {}) {
        return CreateArray(elementType, Span(elements), elementClass);
    }

private:
    static std::span<const JavaArg> Span(JavaArgs a) { return {a.begin(), a.size()}; }
};

} // namespace Engine

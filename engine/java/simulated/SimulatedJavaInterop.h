#pragma once
// An in-process Java world for desktop builds and tests: classes whose static methods,
// instance methods and constructors are C++ functions, looked up and type-checked the way the
// JNI implementation looks up real ones.
//
// A method is declared with its parameter kinds and result kind; a call finds it by name,
// static-ness and argument kinds, and asking for a result the method does not return fails
// with java.lang.NoSuchMethodError exactly as it would on a VM. A handler throws
// Engine::JavaException to play a Java exception. Every call that reaches a handler is
// recorded (class, method, arguments), so tests can check what the Java side was asked.
//
// Classes are defined before they are used; after that calls may come from any thread.
// Handlers run without the interop's lock held and may call back into it.
#include "engine/java/IJavaInterop.h"

#include <any>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class SimulatedJavaClass;

// An object of a simulated class; `State` carries whatever the class's handlers keep per object.
class SimulatedJavaObject : public JavaRef {
public:
    SimulatedJavaObject(std::shared_ptr<SimulatedJavaClass> cls, std::any state);

    SimulatedJavaClass& Class() const { return *m_class; }
    std::any& State() { return m_state; }

private:
    std::shared_ptr<SimulatedJavaClass> m_class;
    std::any m_state;
};

class SimulatedJavaClass : public JavaRef, public std::enable_shared_from_this<SimulatedJavaClass> {
public:
    using Args = std::span<const JavaArg>;
    using StaticHandler = std::function<JavaValue(Args args)>;
    using MethodHandler = std::function<JavaValue(SimulatedJavaObject& self, Args args)>;

    explicit SimulatedJavaClass(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; } // dotted: "me.kestrel.sdktool.SDKPlugin"

    // The method table. Declaring the same name and parameter kinds again replaces the entry.
    SimulatedJavaClass& Static(std::string name, std::vector<JavaType> params, JavaType result,
                               StaticHandler handler);
    SimulatedJavaClass& Method(std::string name, std::vector<JavaType> params, JavaType result,
                               MethodHandler handler);
    // A constructor: the handler initialises the new object (its State) from the arguments.
    SimulatedJavaClass& Constructor(std::vector<JavaType> params, MethodHandler handler);

    // A new object of this class, for handlers that hand objects out ("getInstance").
    JavaObject NewInstance(std::any state = {});

    struct Entry {
        std::string name; // "<init>" for constructors
        bool isStatic = false;
        std::vector<JavaType> params;
        JavaType result = JavaType::Void;
        StaticHandler staticHandler;
        MethodHandler methodHandler;
    };
    // The entry a call resolves to, or null. `params` given: match those exactly (a signature).
    const Entry* Find(std::string_view name, bool isStatic, Args args, JavaType wanted,
                      const std::vector<JavaType>* params = nullptr) const;

private:
    SimulatedJavaClass& Add(Entry entry);

    std::string m_name;
    std::vector<Entry> m_entries;
};

// One call that reached a handler.
struct SimulatedJavaCall {
    std::string className;
    std::string method; // "<init>" for constructors
    bool isStatic = false;
    std::vector<JavaValue> args;

    // "loadAd(25, \"{}\", 0)": the call with its arguments, strings quoted, null as null.
    std::string Text() const;
};

class SimulatedJavaInterop : public IJavaInterop {
public:
    SimulatedJavaInterop();

    // Defines a class (or returns the one already defined under that name).
    SimulatedJavaClass& DefineClass(std::string_view className);

    // The calls recorded so far, oldest first (a copy, safe to keep while calls go on).
    std::vector<SimulatedJavaCall> Calls() const;
    std::vector<SimulatedJavaCall> CallsOf(std::string_view method) const;
    void ClearCalls();

    // The elements of an array made by CreateArray, or null when `array` is no such array.
    static const std::vector<JavaValue>* ArrayElements(const JavaObject& array);
    // The text of a string object (a String result asked for as Object), or null.
    static const std::string* StringObject(const JavaObject& object);

    // IJavaInterop.
    JavaClass FindClass(std::string_view className) override;
    JavaObject Construct(const JavaClass& cls, std::span<const JavaArg> args,
                         std::string_view signature = {}) override;
    JavaObject CreateArray(JavaType elementType, std::span<const JavaArg> elements,
                           std::string_view elementClass = {}) override;
    JavaValue InvokeStatic(const JavaClass& cls, JavaMethod method, JavaType result,
                           std::span<const JavaArg> args) override;
    JavaValue Invoke(const JavaObject& target, JavaMethod method, JavaType result,
                     std::span<const JavaArg> args) override;

private:
    const SimulatedJavaClass::Entry& Resolve(const SimulatedJavaClass& cls, JavaMethod method, bool isStatic,
                                             std::span<const JavaArg> args, JavaType result) const;
    void Record(const SimulatedJavaClass& cls, std::string_view method, bool isStatic,
                std::span<const JavaArg> args);
    JavaValue Shape(JavaValue value, JavaType declared, JavaType wanted);

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<SimulatedJavaClass>> m_classes;
    std::vector<SimulatedJavaCall> m_calls;
    std::shared_ptr<SimulatedJavaClass> m_arrayClass;
    std::shared_ptr<SimulatedJavaClass> m_stringClass;
};

} // namespace Engine

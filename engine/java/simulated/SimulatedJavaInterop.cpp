/*
 * Runs Java-style calls against C++ handlers kept in per-class tables. A call takes a class or
 * object handle, picks an entry by name, static-ness and argument kinds, copies the call into a
 * log, runs the handler and then converts its result to the kind the caller asked for. Resolving
 * comes before recording and recording before the handler, so a failed lookup leaves no trace
 * while a handler that throws does. One mutex guards the class map and the call log, but not the
 * method tables inside the classes. Arrays and strings passed as objects are ordinary simulated
 * objects, told apart by the type held in their state.
 */
#include "engine/java/simulated/SimulatedJavaInterop.h"

#include "engine/java/JavaException.h"
#include "engine/java/JavaSignature.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
// Brings both spellings to one map key: "java/lang/String" and "java.lang.String" both give
// "java.lang.String".
std::string DottedName(std::string_view name) {
    std::string dotted(name);
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return dotted;
}

// A caller that wants Void accepts whatever the method returns, since the value is dropped.
// Otherwise the kinds must be equal, except that a String may be asked for as Object, never the
// reverse. Int is not widened to Long: declared Int with wanted Long is false.
bool ResultFits(JavaType declared, JavaType wanted) {
    if (wanted == JavaType::Void || declared == wanted) {
        return true;
    }
    return wanted == JavaType::Object && declared == JavaType::String;
}

// Turns a call argument into a value that can stay in the call log or in an array after the call
// has returned. A null string becomes an empty optional and a null object pointer an empty
// JavaObject, so null remains distinct from an empty string.
JavaValue Own(const JavaArg& arg) {
    switch (arg.Type()) {
    case JavaType::Int:
        return JavaValue::Int(arg.AsInt());
    case JavaType::Long:
        return JavaValue::Long(arg.AsLong());
    case JavaType::Boolean:
        return JavaValue::Boolean(arg.AsBool());
    case JavaType::String:
        return JavaValue::String(arg.IsNull() ? std::nullopt : std::optional<std::string>(arg.AsString()));
    case JavaType::Object:
        return JavaValue::Object(arg.AsObject() ? *arg.AsObject() : JavaObject());
    case JavaType::Void:
        break;
    }
    return {};
}

// An array is written by recursion, so an Int array holding 1 and 2 gives [1, 2] and nested arrays
// nest their brackets. Quotes inside a string are not escaped.
void AppendValue(std::string& text, const JavaValue& value) {
    switch (value.Type()) {
    case JavaType::Void:
        text += "void";
        break;
    case JavaType::Int:
        text += std::to_string(value.AsInt());
        break;
    case JavaType::Long:
        text += std::to_string(value.AsLong());
        break;
    case JavaType::Boolean:
        text += value.AsBool() ? "true" : "false";
        break;
    case JavaType::String:
        text += value.AsString() ? "\"" + *value.AsString() + "\"" : "null";
        break;
    case JavaType::Object: {
        const JavaObject& object = value.AsObject();
        if (object.IsNull()) {
            // Arrays are SimulatedJavaObjects too, so this test must come before the general one,
            // which would print only the class name, as <[array>.
            text += "null";
        } else if (auto* elements = SimulatedJavaInterop::ArrayElements(object)) {
            text += "[";
            for (std::size_t i = 0; i < elements->size(); ++i) {
                if (i > 0) {
                    text += ", ";
                }
                AppendValue(text, (*elements)[i]);
            }
            text += "]";
        } else if (auto* simulated = object.As<SimulatedJavaObject>()) {
            text += "<" + simulated->Class().Name() + ">";
        } else {
            text += "<object>";
        }
        break;
    }
    }
}

// What a String array or an Object array is made of, by element kind.
struct ArrayState {
    JavaType elementType;
    std::string elementClass;
    std::vector<JavaValue> elements;
};
} // namespace

SimulatedJavaObject::SimulatedJavaObject(std::shared_ptr<SimulatedJavaClass> cls, std::any state)
    : m_class(std::move(cls)), m_state(std::move(state)) {}

// An entry fills just one of its two handlers, and isStatic tells which; the invoking code relies
// on that flag when it chooses the handler to run.
SimulatedJavaClass& SimulatedJavaClass::Static(std::string name, std::vector<JavaType> params,
                                               JavaType result, StaticHandler handler) {
    return Add(Entry{std::move(name), true, std::move(params), result, std::move(handler), {}});
}

SimulatedJavaClass& SimulatedJavaClass::Method(std::string name, std::vector<JavaType> params,
                                               JavaType result, MethodHandler handler) {
    return Add(Entry{std::move(name), false, std::move(params), result, {}, std::move(handler)});
}

// Constructors share the table with methods under the name "<init>" and count as non-static with a
// Void result, which is how Construct looks them up.
SimulatedJavaClass& SimulatedJavaClass::Constructor(std::vector<JavaType> params, MethodHandler handler) {
    return Add(Entry{"<init>", false, std::move(params), JavaType::Void, {}, std::move(handler)});
}

// The result kind is not part of the key: declaring the same name, static-ness and parameters with
// another result replaces the old entry. The replacement keeps its place in the table, which
// matters because Find takes the first match. Returning *this lets declarations be chained.
SimulatedJavaClass& SimulatedJavaClass::Add(Entry entry) {
    for (Entry& existing : m_entries) {
        if (existing.name == entry.name && existing.isStatic == entry.isStatic &&
            existing.params == entry.params) {
            existing = std::move(entry);
            return *this;
        }
    }
    m_entries.push_back(std::move(entry));
    return *this;
}

// shared_from_this needs the class to be owned by a shared_ptr already, as DefineClass arranges;
// on a class built on the stack it throws std::bad_weak_ptr. The object then shares ownership of
// its class.
JavaObject SimulatedJavaClass::NewInstance(std::any state) {
    return JavaObject(std::make_shared<SimulatedJavaObject>(shared_from_this(), std::move(state)));
}

// Entries are tried in declaration order and the first fit wins, with no ranking of overloads. An
// entry whose result does not suit the caller is passed over rather than ending the search. With
// params given, the arguments must still fit the entry as well.
const SimulatedJavaClass::Entry* SimulatedJavaClass::Find(std::string_view name, bool isStatic, Args args,
                                                          JavaType wanted,
                                                          const std::vector<JavaType>* params) const {
    for (const Entry& entry : m_entries) {
        if (entry.name != name || entry.isStatic != isStatic || !ResultFits(entry.result, wanted)) {
            continue;
        }
        if (params && *params != entry.params) {
            continue;
        }
        if (JavaSignature::ArgsFit(args, entry.params)) {
            return &entry;
        }
    }
    return nullptr;
}

std::string SimulatedJavaCall::Text() const {
    std::string text = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        AppendValue(text, args[i]);
    }
    text += ")";
    return text;
}

// These two classes back arrays and boxed strings. They start with no methods and are not put in
// m_classes, so FindClass("java.lang.String") throws unless that name has been defined through
// DefineClass.
SimulatedJavaInterop::SimulatedJavaInterop()
    : m_arrayClass(std::make_shared<SimulatedJavaClass>("[array")),
      m_stringClass(std::make_shared<SimulatedJavaClass>("java.lang.String")) {}

SimulatedJavaClass& SimulatedJavaInterop::DefineClass(std::string_view className) {
    std::string name = DottedName(className);
    std::lock_guard lock(m_mutex);
    // Creates an empty slot for a new name. The class lives behind a shared_ptr, so the returned
    // reference stays valid when the map rehashes.
    auto& slot = m_classes[name];
    if (!slot) {
        slot = std::make_shared<SimulatedJavaClass>(name);
    }
    return *slot;
}

std::vector<SimulatedJavaCall> SimulatedJavaInterop::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

// Matches on the method name alone, across classes and for static and instance calls alike;
// "<init>" selects constructor calls.
std::vector<SimulatedJavaCall> SimulatedJavaInterop::CallsOf(std::string_view method) const {
    std::lock_guard lock(m_mutex);
    std::vector<SimulatedJavaCall> matching;
    for (const auto& call : m_calls) {
        if (call.method == method) {
            matching.push_back(call);
        }
    }
    return matching;
}

void SimulatedJavaInterop::ClearCalls() {
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

const std::vector<JavaValue>* SimulatedJavaInterop::ArrayElements(const JavaObject& array) {
    auto* object = array.As<SimulatedJavaObject>();
    if (!object) {
        return nullptr;
    }
    // The pointer form of any_cast yields null on another state type instead of throwing, which is
    // how arrays are told from other objects. The returned pointer is into the object's state, so
    // it is valid only while the object lives.
    auto* state = std::any_cast<ArrayState>(&object->State());
    return state ? &state->elements : nullptr;
}

const std::string* SimulatedJavaInterop::StringObject(const JavaObject& object) {
    auto* simulated = object.As<SimulatedJavaObject>();
    return simulated ? std::any_cast<std::string>(&simulated->State()) : nullptr;
}

JavaClass SimulatedJavaInterop::FindClass(std::string_view className) {
    std::string name = DottedName(className);
    std::lock_guard lock(m_mutex);
    auto it = m_classes.find(name);
    if (it == m_classes.end()) {
        throw JavaException("java.lang.ClassNotFoundException", name);
    }
    return JavaClass(it->second, name);
}

const SimulatedJavaClass::Entry& SimulatedJavaInterop::Resolve(const SimulatedJavaClass& cls,
                                                               JavaMethod method, bool isStatic,
                                                               std::span<const JavaArg> args,
                                                               JavaType result) const {
    // An empty signature leaves the choice to the argument kinds. One that cannot be parsed is
    // reported as std::invalid_argument, not as a Java exception, so code catching JavaException
    // does not take it for a missing method.
    std::optional<JavaSignature> signature;
    if (!method.signature.empty()) {
        signature = JavaSignature::Parse(method.signature);
        if (!signature) {
            throw std::invalid_argument("bad JNI signature: " + std::string(method.signature));
        }
    }
    const auto* entry =
        cls.Find(method.name, isStatic, args, result, signature ? &signature->params : nullptr);
    // Find has checked the entry's own result; this also holds the result written in the signature
    // to what the caller wants. A signature ending in J (long) with Int wanted therefore fails,
    // even where the entry returns Int.
    if (!entry || (signature && !ResultFits(signature->result, result))) {
        throw JavaException("java.lang.NoSuchMethodError",
                            cls.Name() + ": no " + DescribeJavaCall(method.name, isStatic, args, result));
    }
    // The reference points into the class's entry vector, so no method may be declared on that
    // class until the handler has returned.
    return *entry;
}

void SimulatedJavaInterop::Record(const SimulatedJavaClass& cls, std::string_view method, bool isStatic,
                                  std::span<const JavaArg> args) {
    SimulatedJavaCall call{cls.Name(), std::string(method), isStatic, {}};
    call.args.reserve(args.size());
    for (const JavaArg& arg : args) {
        call.args.push_back(Own(arg));
    }
    // The copy is built before locking, so the mutex is held only for the append. It is released
    // on return, before the handler runs: std::mutex is not recursive, and a handler calling back
    // into the interop would otherwise deadlock.
    std::lock_guard lock(m_mutex);
    m_calls.push_back(std::move(call));
}

// The handler's value is checked against its declaration first, even when the caller discards it,
// so a handler returning the wrong kind shows up as a logic_error on any call.
JavaValue SimulatedJavaInterop::Shape(JavaValue value, JavaType declared, JavaType wanted) {
    if (value.Type() != declared) {
        throw std::logic_error(std::string("simulated Java method returned ") + JavaTypeName(value.Type()) +
                               " where " + JavaTypeName(declared) + " was declared");
    }
    if (wanted == JavaType::Void) {
        return {};
    }
    // Boxes the text in an object whose state is a std::string, the type StringObject looks for. A
    // null string becomes a null object, not a box around nothing.
    if (wanted == JavaType::Object && declared == JavaType::String) {
        const auto& text = value.AsString();
        return JavaValue::Object(
            text ? JavaObject(std::make_shared<SimulatedJavaObject>(m_stringClass, *text)) : JavaObject());
    }
    return value;
}

JavaObject SimulatedJavaInterop::Construct(const JavaClass& cls, std::span<const JavaArg> args,
                                           std::string_view signature) {
    auto* simulated = cls.As<SimulatedJavaClass>();
    if (!simulated) {
        throw std::logic_error("SimulatedJavaInterop: not a simulated class: " + cls.Name());
    }
    const auto& entry = Resolve(*simulated, JavaMethod("<init>", signature), false, args, JavaType::Void);
    Record(*simulated, "<init>", false, args);
    // The object exists with empty state before the handler runs, and the handler fills it in
    // through self. The handler's return value is ignored; if it throws, the object is released
    // and the caller gets none.
    JavaObject object = simulated->NewInstance();
    entry.methodHandler(*object.As<SimulatedJavaObject>(), args);
    return object;
}

JavaObject SimulatedJavaInterop::CreateArray(JavaType elementType, std::span<const JavaArg> elements,
                                             std::string_view elementClass) {
    if (elementType == JavaType::Void) {
        throw std::invalid_argument("SimulatedJavaInterop: no array of void");
    }
    ArrayState state{elementType, elementClass.empty() ? "java.lang.Object" : DottedName(elementClass), {}};
    const JavaType params[] = {elementType};
    // Each element is checked as if it were the sole argument of a method taking elementType. The
    // first misfit throws before any array object is made; an empty span gives an empty array.
    for (const JavaArg& element : elements) {
        if (!JavaSignature::ArgsFit(std::span(&element, 1), params)) {
            throw JavaException("java.lang.ArrayStoreException", JavaTypeName(element.Type()));
        }
        state.elements.push_back(Own(element));
    }
    return JavaObject(std::make_shared<SimulatedJavaObject>(m_arrayClass, std::move(state)));
}

JavaValue SimulatedJavaInterop::InvokeStatic(const JavaClass& cls, JavaMethod method, JavaType result,
                                             std::span<const JavaArg> args) {
    auto* simulated = cls.As<SimulatedJavaClass>();
    if (!simulated) {
        throw std::logic_error("SimulatedJavaInterop: not a simulated class: " + cls.Name());
    }
    const auto& entry = Resolve(*simulated, method, true, args, result);
    Record(*simulated, method.name, true, args);
    return Shape(entry.staticHandler(args), entry.result, result);
}

JavaValue SimulatedJavaInterop::Invoke(const JavaObject& target, JavaMethod method, JavaType result,
                                       std::span<const JavaArg> args) {
    // Tested before lookup, so a call on null raises NullPointerException even for a method that
    // does not exist, and it is not recorded.
    if (target.IsNull()) {
        throw JavaException("java.lang.NullPointerException",
                            "Attempt to invoke " + DescribeJavaCall(method.name, false, args, result) +
                                " on a null object reference");
    }
    auto* object = target.As<SimulatedJavaObject>();
    if (!object) {
        throw std::logic_error("SimulatedJavaInterop: not a simulated object");
    }
    // Lookup uses the class the object was made with and searches that one table; there is no
    // superclass to fall back on.
    const auto& entry = Resolve(object->Class(), method, false, args, result);
    Record(object->Class(), method.name, false, args);
    return Shape(entry.methodHandler(*object, args), entry.result, result);
}

} // namespace Engine

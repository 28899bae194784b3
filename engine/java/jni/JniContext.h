#pragma once
// What the JNI interop shares with every handle it hands out: the VM, the class loader and the
// reflection classes and method ids it resolves methods with, the per-thread JNIEnv, exception
// and string conversion, and the registry of loaded classes with their method-id caches.
// Internal to engine/java/jni; handles keep the context alive, so a handle may outlive the
// JniInterop that made it.
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JavaValue.h"

#include <jni.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

struct JniContext;

// A local-reference frame for the length of one call: whatever local references the call makes
// are gone when it ends, on every path out.
class JniLocalFrame {
public:
    JniLocalFrame(JniContext& context, JNIEnv* env, jint capacity);
    ~JniLocalFrame() { m_env->PopLocalFrame(nullptr); }
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;

private:
    JNIEnv* m_env;
};

// A resolved method: its id and the JNI code of what it returns ('V', 'I', 'J', 'Z', 'F', 'D',
// 'B', 'C', 'S', or 'L' for any reference).
struct JniMethodId {
    jmethodID id = nullptr;
    char returns = 'V';
    bool returnsString = false;
};

struct StringKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// One loaded class: its global reference and the ids of the methods called on it so far.
struct JniClassData {
    JniClassData(std::shared_ptr<JniContext> context, jclass global, std::string name);
    ~JniClassData();
    JniClassData(const JniClassData&) = delete;
    JniClassData& operator=(const JniClassData&) = delete;

    std::shared_ptr<JniContext> context;
    jclass cls;
    std::string name; // dotted
    std::mutex mutex; // guards methods
    std::unordered_map<std::string, JniMethodId, StringKeyHash, std::equal_to<>> methods;
};

class JniClassRef : public JavaRef {
public:
    explicit JniClassRef(std::shared_ptr<JniClassData> d) : data(std::move(d)) {}
    std::shared_ptr<JniClassData> data;
};

class JniObjectRef : public JavaRef {
public:
    JniObjectRef(std::shared_ptr<JniContext> context, jobject global, std::shared_ptr<JniClassData> cls);
    ~JniObjectRef() override;
    JniObjectRef(const JniObjectRef&) = delete;
    JniObjectRef& operator=(const JniObjectRef&) = delete;

    std::shared_ptr<JniContext> context;
    jobject object;
    std::shared_ptr<JniClassData> cls; // the object's runtime class
};

struct JniContext : std::enable_shared_from_this<JniContext> {
    explicit JniContext(JavaVM* javaVm) : vm(javaVm) {}
    ~JniContext();
    JniContext(const JniContext&) = delete;
    JniContext& operator=(const JniContext&) = delete;

    // Looks up the reflection classes and ids and sets the loader. Inside a local frame.
    void Init(JNIEnv* env, jobject givenLoader, const std::string& anchorClass);

    // The calling thread's env; attaches the thread (as a daemon) on first use.
    JNIEnv* Env();
    // The env when the thread can have one without attaching anew (null while it exits).
    JNIEnv* EnvForRelease();

    // Exceptions: throws the pending Java exception as JavaException, after clearing it.
    void Check(JNIEnv* env) {
        if (env->ExceptionCheck()) {
            ThrowPending(env);
        }
    }
    [[noreturn]] void ThrowPending(JNIEnv* env);

    // Strings.
    jstring ToJava(JNIEnv* env, std::string_view utf8); // a local reference
    std::optional<std::string> FromJava(JNIEnv* env, jstring text);
    // Reads without throwing: false leaves the Java exception pending.
    bool ReadString(JNIEnv* env, jstring text, std::string& out);

    // Classes and objects.
    jclass LoadClass(JNIEnv* env, std::string_view name); // a local reference, through the loader
    std::shared_ptr<JniClassData> ClassFor(JNIEnv* env, jclass local);
    JavaObject Wrap(JNIEnv* env, jobject local); // a global reference in a handle; null -> null
    void ReleaseGlobal(jobject global) noexcept;

    JavaVM* vm;
    jobject loader = nullptr;
    jclass classClass = nullptr;
    jclass stringClass = nullptr;
    jclass objectClass = nullptr;
    jclass throwableClass = nullptr;
    // The primitive classes int.class etc., by JNI code.
    jobject primitiveTypes[9] = {};
    static constexpr char PrimitiveCodes[9] = {'V', 'Z', 'B', 'C', 'S', 'I', 'J', 'F', 'D'};
    jmethodID forName = nullptr;           // Class.forName(String, boolean, ClassLoader)
    jmethodID getName = nullptr;           // Class.getName()
    jmethodID getMethods = nullptr;        // Class.getMethods()
    jmethodID getConstructors = nullptr;   // Class.getConstructors()
    jmethodID isAssignableFrom = nullptr;  // Class.isAssignableFrom(Class)
    jmethodID isPrimitive = nullptr;       // Class.isPrimitive()
    jmethodID memberGetName = nullptr;     // Executable.getName()
    jmethodID getModifiers = nullptr;      // Executable.getModifiers()
    jmethodID getParameterTypes = nullptr; // Executable.getParameterTypes()
    jmethodID getReturnType = nullptr;     // Method.getReturnType()
    jmethodID getMessage = nullptr;        // Throwable.getMessage()

private:
    std::mutex m_classesMutex;
    std::unordered_map<std::string, std::vector<std::weak_ptr<JniClassData>>> m_classes;
    std::vector<jobject> m_globals; // everything Init made global, released with the context
};

} // namespace Engine

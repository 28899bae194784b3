/*
 * Carries the plumbing under the JNI calls: it finds or attaches the calling thread's JNIEnv,
 * turns pending Java exceptions into C++ ones, converts strings through a per-thread buffer, and
 * gives classes and objects global references. Init must succeed before classes are loaded or
 * objects wrapped, since both rely on the ids and the loader it stores. Wrap goes through
 * ClassFor, which shares one record per live class. Class records and object handles hold the
 * context, so it is destroyed after them.
 */
#include "engine/java/jni/JniContext.h"

#include "engine/java/JavaStrings.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
// The thread's env, kept in trivially destructible thread-locals so that handles released while
// the thread (or the process) is ending can still ask for it. The guard detaches threads that
// this code attached; it runs at thread exit.
thread_local JNIEnv* t_env = nullptr;
// The VM that t_env belongs to; a context for another VM must not use the cached env.
thread_local JavaVM* t_vm = nullptr;
// Set once the thread's guard has run; from then on this code neither caches an env nor attaches
// the thread again.
thread_local bool t_exiting = false;

struct DetachGuard {
    JavaVM* attachedTo = nullptr;
    ~DetachGuard() {
        t_exiting = true;
        t_env = nullptr;
        if (attachedTo) {
            attachedTo->DetachCurrentThread();
        }
    }
};
// attachedTo stays null on threads that already belonged to the VM, so those are not detached
// here.
thread_local DetachGuard t_detach;

// Conversion buffers, reused call after call so that steady-state calls do not allocate.
thread_local std::u16string t_utf16;

// Class.forName wants dots, so "java/lang/String" becomes "java.lang.String"; a name that is
// already dotted passes unchanged.
std::string Dotted(std::string_view name) {
    std::string dotted(name);
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return dotted;
}
} // namespace

JniLocalFrame::JniLocalFrame(JniContext& context, JNIEnv* env, jint capacity) : m_env(env) {
    if (env->PushLocalFrame(capacity) != 0) {
        // No frame was pushed, so the destructor must not pop one: throw before construction ends.
        context.ThrowPending(env);
    }
}

JniClassData::JniClassData(std::shared_ptr<JniContext> ctx, jclass global, std::string className)
    : context(std::move(ctx)), cls(global), name(std::move(className)) {}

// The body runs before the members are destroyed, so the context is still there to release the
// reference.
JniClassData::~JniClassData() {
    context->ReleaseGlobal(cls);
}

JniObjectRef::JniObjectRef(std::shared_ptr<JniContext> ctx, jobject global, std::shared_ptr<JniClassData> c)
    : context(std::move(ctx)), object(global), cls(std::move(c)) {}

JniObjectRef::~JniObjectRef() {
    context->ReleaseGlobal(object);
}

JniContext::~JniContext() {
    for (jobject global : m_globals) {
        ReleaseGlobal(global);
    }
}

JNIEnv* JniContext::Env() {
    // The fast path: after a thread's first call no VM call is needed to find its env.
    if (t_env && t_vm == vm) {
        return t_env;
    }
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) {
        if (!t_exiting) {
            t_env = env;
            t_vm = vm;
        }
        return env;
    }
    // Only a detached thread can be helped by attaching; an unsupported version also ends here, as
    // does a thread past its guard, which would have nothing left to detach it.
    if (state != JNI_EDETACHED || t_exiting) {
        throw std::runtime_error("JNI: this thread cannot get a JNIEnv (state " + std::to_string(state) +
                                 ")");
    }
    // Attached as a daemon, the thread does not hold up the VM's shutdown.
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("engine-native"), nullptr};
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        throw std::runtime_error("JNI: AttachCurrentThread failed");
    }
    // Set only after attaching succeeded, so the guard undoes exactly what this function did.
    t_detach.attachedTo = vm;
    t_env = env;
    t_vm = vm;
    return env;
}

// Same lookup as Env, but failure comes back as null because destructors call it. A live thread
// that is not attached yet does get attached, through Env.
JNIEnv* JniContext::EnvForRelease() {
    if (t_env && t_vm == vm) {
        return t_env;
    }
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) {
        return env;
    }
    if (t_exiting) {
        return nullptr;
    }
    try {
        return Env();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void JniContext::ReleaseGlobal(jobject global) noexcept {
    if (!global) {
        return;
    }
    // A thread that is ending (or a process in its last static destructors) cannot be attached
    // again; the reference then goes with the VM.
    if (JNIEnv* env = EnvForRelease()) {
        env->DeleteGlobalRef(global);
    }
}

void JniContext::ThrowPending(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before anything else, because the method calls below must not run with an exception
    // pending.
    env->ExceptionClear();
    std::string className = "java.lang.Throwable";
    std::string message;
    if (!thrown) {
        // PushLocalFrame fails with an OutOfMemoryError pending; anything else is a JVM fault.
        throw JavaException("java.lang.OutOfMemoryError", "");
    }
    // The caller's frame may be full or missing, so reading the exception gets a frame of its own.
    // The thrown reference lies outside that frame and is deleted by hand.
    if (env->PushLocalFrame(8) != 0) {
        env->ExceptionClear();
        env->DeleteLocalRef(thrown);
        throw JavaException("java.lang.OutOfMemoryError", "while reading a Java exception");
    }
    jclass cls = env->GetObjectClass(thrown);
    auto name = static_cast<jstring>(env->CallObjectMethod(cls, getName));
    // A failure while reading the name or the message is swallowed: the caller still gets a
    // JavaException, with the generic class name or an empty text.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (name && !ReadString(env, name, className)) {
        env->ExceptionClear();
        className = "java.lang.Throwable";
    }
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, getMessage));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
    } else if (text && !ReadString(env, text, message)) {
        env->ExceptionClear();
        message.clear();
    }
    // className and message are C++ copies by now, so the references can go before the throw.
    env->PopLocalFrame(nullptr);
    env->DeleteLocalRef(thrown);
    throw JavaException(std::move(className), std::move(message));
}

jstring JniContext::ToJava(JNIEnv* env, std::string_view utf8) {
    Utf8ToUtf16(utf8, t_utf16);
    // NewString counts UTF-16 units, not bytes: an emoji of four UTF-8 bytes is passed as two
    // units. It also takes embedded zeros and needs no modified UTF-8, unlike NewStringUTF.
    jstring text =
        env->NewString(reinterpret_cast<const jchar*>(t_utf16.data()), static_cast<jsize>(t_utf16.size()));
    Check(env);
    return text;
}

// The text must not be null; FromJava tests for that first. It overwrites the thread's shared
// UTF-16 buffer, so no caller may keep a view of that buffer across the call.
bool JniContext::ReadString(JNIEnv* env, jstring text, std::string& out) {
    const jsize length = env->GetStringLength(text);
    if (env->ExceptionCheck()) {
        return false;
    }
    t_utf16.resize(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(t_utf16.data()));
    if (env->ExceptionCheck()) {
        return false;
    }
    Utf16ToUtf8(t_utf16.data(), t_utf16.size(), out);
    return true;
}

std::optional<std::string> JniContext::FromJava(JNIEnv* env, jstring text) {
    if (!text) {
        return std::nullopt;
    }
    std::string out;
    if (!ReadString(env, text, out)) {
        ThrowPending(env);
    }
    return out;
}

void JniContext::Init(JNIEnv* env, jobject givenLoader, const std::string& anchorClass) {
    // Promotes a local reference to a global one. The argument is evaluated before the body, so
    // the Check here covers the FindClass or call that produced it.
    auto global = [&](jobject local) {
        Check(env);
        jobject g = env->NewGlobalRef(local);
        if (!g) {
            throw JavaException("java.lang.OutOfMemoryError", "NewGlobalRef");
        }
        // Recorded at once, so the destructor releases it even when a later step of Init throws.
        m_globals.push_back(g);
        return g;
    };
    auto method = [&](jclass cls, const char* name, const char* signature) {
        jmethodID id = env->GetMethodID(cls, name, signature);
        Check(env);
        return id;
    };
    classClass = static_cast<jclass>(global(env->FindClass("java/lang/Class")));
    stringClass = static_cast<jclass>(global(env->FindClass("java/lang/String")));
    objectClass = static_cast<jclass>(global(env->FindClass("java/lang/Object")));
    throwableClass = static_cast<jclass>(global(env->FindClass("java/lang/Throwable")));
    jclass executable = env->FindClass("java/lang/reflect/Executable");
    Check(env);
    jclass methodClass = env->FindClass("java/lang/reflect/Method");
    Check(env);
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    Check(env);

    getName = method(classClass, "getName", "()Ljava/lang/String;");
    getMessage = method(throwableClass, "getMessage", "()Ljava/lang/String;");
    getMethods = method(classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    getConstructors = method(classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    isAssignableFrom = method(classClass, "isAssignableFrom", "(Ljava/lang/Class;)Z");
    isPrimitive = method(classClass, "isPrimitive", "()Z");
    memberGetName = method(executable, "getName", "()Ljava/lang/String;");
    getModifiers = method(executable, "getModifiers", "()I");
    getParameterTypes = method(executable, "getParameterTypes", "()[Ljava/lang/Class;");
    getReturnType = method(methodClass, "getReturnType", "()Ljava/lang/Class;");
    forName = env->GetStaticMethodID(classClass, "forName",
                                     "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
    Check(env);

    // The order must match PrimitiveCodes, because both are read with the same index: entry 5 is
    // Integer here and 'I' there.
    const char* boxes[9] = {"java/lang/Void",      "java/lang/Boolean", "java/lang/Byte",
                            "java/lang/Character", "java/lang/Short",   "java/lang/Integer",
                            "java/lang/Long",      "java/lang/Float",   "java/lang/Double"};
    for (int i = 0; i < 9; ++i) {
        jclass box = env->FindClass(boxes[i]);
        Check(env);
        // FindClass cannot look up a primitive type, but each box class holds it in its static
        // TYPE field: Integer.TYPE is int.class.
        jfieldID type = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
        Check(env);
        primitiveTypes[i] = global(env->GetStaticObjectField(box, type));
    }

    // A loader that was passed in wins, then the anchor class's own loader, then the system
    // loader.
    if (givenLoader) {
        loader = global(givenLoader);
    } else if (!anchorClass.empty()) {
        // FindClass takes slashes where forName takes dots.
        std::string slashed = anchorClass;
        std::replace(slashed.begin(), slashed.end(), '.', '/');
        jclass anchor = env->FindClass(slashed.c_str());
        Check(env);
        jmethodID getLoader = method(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        loader = global(env->CallObjectMethod(anchor, getLoader));
    } else {
        jmethodID system =
            env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;");
        Check(env);
        loader = global(env->CallStaticObjectMethod(loaderClass, system));
    }
}

jclass JniContext::LoadClass(JNIEnv* env, std::string_view name) {
    jstring dotted = ToJava(env, Dotted(name));
    // JNI_TRUE runs the class's static initializer now, so an exception from it surfaces here and
    // not at the first call.
    auto cls =
        static_cast<jclass>(env->CallStaticObjectMethod(classClass, forName, dotted, JNI_TRUE, loader));
    Check(env);
    env->DeleteLocalRef(dotted);
    return cls;
}

std::shared_ptr<JniClassData> JniContext::ClassFor(JNIEnv* env, jclass local) {
    auto nameText = static_cast<jstring>(env->CallObjectMethod(local, getName));
    Check(env);
    std::string name = FromJava(env, nameText).value_or("");
    env->DeleteLocalRef(nameText);
    std::lock_guard lock(m_classesMutex);
    // Two loaders can each define a class of the same name, so a name maps to a list and
    // IsSameObject picks the right entry.
    auto& known = m_classes[name];
    // The registry holds weak pointers only; entries whose last handle is gone are dropped when
    // their name is next looked up.
    std::erase_if(known, [](const std::weak_ptr<JniClassData>& w) { return w.expired(); });
    for (const auto& weak : known) {
        if (auto data = weak.lock(); data && env->IsSameObject(data->cls, local)) {
            return data;
        }
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    if (!global) {
        throw JavaException("java.lang.OutOfMemoryError", "NewGlobalRef");
    }
    // The record takes over the global reference and deletes it when the last handle to the class
    // goes.
    auto data = std::make_shared<JniClassData>(shared_from_this(), global, name);
    known.push_back(data);
    return data;
}

JavaObject JniContext::Wrap(JNIEnv* env, jobject local) {
    if (!local) {
        return {};
    }
    // The runtime class, which may be a subclass of what the Java method declared; later calls on
    // the handle are resolved against it.
    jclass cls = env->GetObjectClass(local);
    auto data = ClassFor(env, cls);
    env->DeleteLocalRef(cls);
    jobject global = env->NewGlobalRef(local);
    if (!global) {
        throw JavaException("java.lang.OutOfMemoryError", "NewGlobalRef");
    }
    return JavaObject(std::make_shared<JniObjectRef>(shared_from_this(), global, std::move(data)));
}

} // namespace Engine

#pragma once
// The Java interop over a real VM through JNI: the phone's VM, or an embedded one on the desktop
// (EmbeddedJvm).
//
// Invariants that keep a long-running game healthy under -Xcheck:jni:
// - One JNIEnv per thread: a thread is attached on its first call and detached when it exits;
//   threads that already belong to the VM are left as they are.
// - Every call runs inside its own local-reference frame, so no local reference outlives it;
//   what a call hands back (objects, classes) is a global reference owned by the handle.
// - Every JNI call that may throw is followed by an exception check; a pending Java exception is
//   cleared and rethrown as Engine::JavaException.
// - Classes are loaded through one class loader held as a global reference (the app's loader on
//   the phone, where FindClass on a native thread would see only the system classes).
// - Methods are found once per class, name and argument kinds, by reflection, and their ids
//   cached; calls with object arguments are resolved every time, since the runtime classes of
//   the arguments decide which overload fits.
//
// Java reaches the engine through the static native method sendMessage(String object, String
// method, String payload) of the bridge class (me.kestrel.engine.NativeBridge), registered here;
// it may be called from any Java thread and only queues the message. One JniInterop may exist at
// a time in a process, since the native method has no other way to find its queue.
#include "engine/java/IJavaInterop.h"
#include "engine/java/JavaMessageQueue.h"

#include <jni.h>

#include <memory>
#include <string>

namespace Engine {

struct JniContext;

struct JniInteropOptions {
    // The class whose "sendMessage" native is registered; empty: no message entry.
    std::string bridgeClass = "me.kestrel.engine.NativeBridge";
    // The loader classes are resolved through. Null: the loader of anchorClass when given
    // (found with FindClass on the constructing thread), else the system class loader.
    jobject classLoader = nullptr;
    std::string anchorClass;
};

class JniInterop : public IJavaInterop {
public:
    // Takes the VM and the queue Java's messages are posted to (which must outlive this object).
    // Throws JavaException when the loader or the bridge class cannot be found, and
    // std::logic_error when another JniInterop exists.
    JniInterop(JavaVM* vm, JavaMessageQueue& messages, JniInteropOptions options = {});
    ~JniInterop() override;
    JniInterop(const JniInterop&) = delete;
    JniInterop& operator=(const JniInterop&) = delete;

    // The calling thread's JNIEnv, attaching the thread on first use.
    JNIEnv* Env() const;
    // The global reference behind a handle this interop made (null for null or foreign handles).
    static jobject Unwrap(const JavaObject& object);
    static jclass Unwrap(const JavaClass& cls);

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
    std::shared_ptr<JniContext> m_context;
    JavaMessageQueue& m_messages;
    jclass m_bridge = nullptr; // global; natives registered on it
};

} // namespace Engine

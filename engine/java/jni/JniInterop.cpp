/*
 * Sets up and tears down the interop and receives the messages Java sends. The constructor claims
 * the process-wide slot, prepares the context, registers the native entry on the bridge class and
 * publishes the queue last; the destructor withdraws the queue first, then the native, then frees
 * the slot. NativeSendMessage runs on whichever Java thread calls it and holds the target lock
 * shared while posting, so teardown waits for posts in progress.
 */
#include "engine/java/jni/JniInterop.h"

#include "engine/java/JavaStrings.h"
#include "engine/java/jni/JniContext.h"
#include "engine/log/Debug.h"

#include <atomic>
#include <shared_mutex>
#include <stdexcept>

namespace Engine {

namespace {
// The native entry has no user data, so it finds its queue here. The lock keeps a message that
// is being posted from racing the queue's owner going away.
std::shared_mutex g_targetMutex;
JavaMessageQueue* g_target = nullptr;
std::atomic<bool> g_exists{false};

void JNICALL NativeSendMessage(JNIEnv* env, jclass, jstring object, jstring method, jstring payload) {
    try {
        std::string texts[3];
        jstring inputs[3] = {object, method, payload};
        for (int i = 0; i < 3; ++i) {
            // A null string from Java is posted as an empty one.
            if (!inputs[i]) {
                continue;
            }
            const jsize length = env->GetStringLength(inputs[i]);
            // The exception stays pending on purpose: returning to Java raises it in the caller.
            if (env->ExceptionCheck()) {
                return;
            }
            std::u16string utf16(static_cast<std::size_t>(length), u'\0');
            env->GetStringRegion(inputs[i], 0, length, reinterpret_cast<jchar*>(utf16.data()));
            if (env->ExceptionCheck()) {
                return;
            }
            Utf16ToUtf8(utf16.data(), utf16.size(), texts[i]);
        }
        // Shared, so several Java threads can post at once; only setting or clearing the target
        // excludes them.
        std::shared_lock lock(g_targetMutex);
        if (!g_target) {
            Debug::LogError("NativeBridge.sendMessage: no engine queue; message to " + texts[0] + "." +
                            texts[1] + " dropped");
            return;
        }
        g_target->Post(texts[0], texts[1], texts[2]);
    } catch (const std::exception& e) {
        // Never let a C++ exception unwind into the VM; hand Java an exception of its own.
        jclass error = env->FindClass("java/lang/RuntimeException");
        if (error) {
            env->ThrowNew(error, e.what());
        }
    }
}
} // namespace

JniInterop::JniInterop(JavaVM* vm, JavaMessageQueue& messages, JniInteropOptions options)
    : m_context(std::make_shared<JniContext>(vm)), m_messages(messages) {
    // The exchange tests and claims in one step, so two threads cannot both pass. The throw lies
    // outside the try, so a refused second instance does not clear the first one's claim.
    if (g_exists.exchange(true)) {
        throw std::logic_error("JniInterop: only one may exist in a process");
    }
    try {
        JNIEnv* env = m_context->Env();
        JniLocalFrame frame(*m_context, env, 64);
        m_context->Init(env, options.classLoader, options.anchorClass);
        if (!options.bridgeClass.empty()) {
            jclass bridge = m_context->LoadClass(env, options.bridgeClass);
            static const JNINativeMethod natives[] = {
                {const_cast<char*>("sendMessage"),
                 const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
                 reinterpret_cast<void*>(&NativeSendMessage)},
            };
            env->RegisterNatives(bridge, natives, 1);
            m_context->Check(env);
            m_bridge = static_cast<jclass>(env->NewGlobalRef(bridge));
            std::unique_lock lock(g_targetMutex);
            g_target = &m_messages;
        }
    } catch (...) {
        g_exists = false;
        throw;
    }
}

JniInterop::~JniInterop() {
    {
        // Once this lock is held no post is running, and later messages find a null target, so the
        // queue may be destroyed after this object.
        std::unique_lock lock(g_targetMutex);
        if (g_target == &m_messages) {
            g_target = nullptr;
        }
    }
    if (m_bridge) {
        // Without an env, as on an exiting thread, the bridge reference is left to the VM.
        if (JNIEnv* env = m_context->EnvForRelease()) {
            env->UnregisterNatives(m_bridge);
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            }
            env->DeleteGlobalRef(m_bridge);
        }
    }
    g_exists = false;
}

JNIEnv* JniInterop::Env() const {
    return m_context->Env();
}

jobject JniInterop::Unwrap(const JavaObject& object) {
    // The handle keeps ownership: the returned reference is good only while the handle lives and
    // must not be deleted by the caller.
    auto* ref = object.As<JniObjectRef>();
    return ref ? ref->object : nullptr;
}

jclass JniInterop::Unwrap(const JavaClass& cls) {
    auto* ref = cls.As<JniClassRef>();
    return ref ? ref->data->cls : nullptr;
}

} // namespace Engine

/*
 * Finds or creates the process's one Java VM: Start takes a lock, asks Current for a running VM,
 * and only when there is none turns the options into JNI's argument array and creates one.
 */
#include "engine/java/jni/EmbeddedJvm.h"

#include <mutex>
#include <stdexcept>

namespace Engine {

JavaVM* EmbeddedJvm::Current() {
    JavaVM* vm = nullptr;
    jsize count = 0;
    if (JNI_GetCreatedJavaVMs(&vm, 1, &count) != JNI_OK || count == 0) {
        return nullptr;
    }
    return vm;
}

JavaVM* EmbeddedJvm::Start(const EmbeddedJvmOptions& options) {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (JavaVM* running = Current()) {
        return running;
    }
    std::vector<std::string> texts;
    if (!options.classPath.empty()) {
        std::string path = "-Djava.class.path=";
        for (std::size_t i = 0; i < options.classPath.size(); ++i) {
            path += (i > 0 ? ":" : "") + options.classPath[i];
        }
        texts.push_back(std::move(path));
    }
    // Pointers into texts are taken only after this last insertion, since growing the vector would
    // move the strings and leave optionString dangling.
    texts.insert(texts.end(), options.options.begin(), options.options.end());
    std::vector<JavaVMOption> vmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        vmOptions[i].optionString = texts[i].data();
        vmOptions[i].extraInfo = nullptr;
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes creation fail, and so throws below, instead of being
    // skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint result = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        throw std::runtime_error("JNI_CreateJavaVM failed with code " + std::to_string(result));
    }
    return vm;
}

} // namespace Engine

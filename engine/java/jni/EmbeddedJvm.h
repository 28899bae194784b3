#pragma once
// Starts a Java VM inside this process, for desktop runs and tests of the JNI bindings (on the
// phone the VM already exists and loads us). A process can hold only one VM and cannot start a
// second after the first is gone, so Start creates it once and afterwards hands out the same
// VM whatever the options; the VM is never destroyed.
#include <jni.h>

#include <string>
#include <vector>

namespace Engine {

struct EmbeddedJvmOptions {
    std::vector<std::string> classPath; // directories or jars, joined into -Djava.class.path
    std::vector<std::string> options;   // passed as they are: "-Xcheck:jni", "-Xmx64m"
};

class EmbeddedJvm {
public:
    // The process's VM, created with these options by the first call. The calling thread of the
    // first call becomes a Java thread. Throws std::runtime_error when the VM cannot start.
    static JavaVM* Start(const EmbeddedJvmOptions& options);
    // The VM, or null when none was started.
    static JavaVM* Current();
};

} // namespace Engine

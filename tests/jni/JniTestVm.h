#pragma once
// The embedded VM of the JNI tests: started on first use with -Xcheck:jni and the class path of
// the engine's and the tests' Java classes, with one JniInterop posting to the engine's message
// queue. Also captures what the VM prints, since -Xcheck:jni reports misuse as "WARNING" lines.
#include "engine/java/JavaMessageQueue.h"
#include "engine/java/jni/JniInterop.h"

#include <string>

namespace JniTest {

// Starts the VM and the interop on first use, and (re)installs it as the engine's interop.
Engine::JniInterop& Interop();
Engine::JavaMessageQueue& Messages();

// Redirects the process's stdout and stderr (the VM writes to both) into a file until Stop.
class OutputCapture {
public:
    OutputCapture();
    ~OutputCapture();
    std::string Stop(); // restores the streams; returns what was written meanwhile

private:
    int m_savedOut = -1;
    int m_savedErr = -1;
    std::string m_path;
};

} // namespace JniTest

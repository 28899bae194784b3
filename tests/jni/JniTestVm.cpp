/*
 * Starts one checked VM for the test process and captures output at the level of file descriptors
 * 1 and 2. Interop builds its object once, wired to the queue that Messages returns. A capture
 * saves the old descriptors and points both at a temporary file; Stop, or else the destructor,
 * puts them back, reads the file and removes it.
 */
#include "tests/jni/JniTestVm.h"

#include "engine/java/JavaInterop.h"
#include "engine/java/jni/EmbeddedJvm.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace JniTest {

Engine::JavaMessageQueue& Messages() {
    return Engine::JavaInterop::Messages();
}

Engine::JniInterop& Interop() {
    static std::shared_ptr<Engine::JniInterop> interop = [] {
        JavaVM* vm = Engine::EmbeddedJvm::Start(
            {{MR_JAVA_CLASS_PATH}, {"-Xcheck:jni", "-Xmx128m", "-XX:+UseSerialGC", "-Xss1m"}});
        return std::make_shared<Engine::JniInterop>(vm, Messages());
    }();
    // The static is built once, but the installed interop can change between calls, so it is
    // compared by address and put back if it differs.
    if (!Engine::JavaInterop::IsInstalled() || &Engine::JavaInterop::Get() != interop.get())
        Engine::JavaInterop::Install(interop);
    return *interop;
}

OutputCapture::OutputCapture() {
    char path[] = "/tmp/jni-capture-XXXXXX";
    const int fd = mkstemp(path);
    m_path = path;
    // Text still buffered from before the capture must reach the old descriptors, not the file.
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = dup(1);
    m_savedErr = dup(2);
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
}

OutputCapture::~OutputCapture() {
    Stop();
}

std::string OutputCapture::Stop() {
    // Minus one marks a finished capture, so the destructor does nothing after an explicit Stop.
    if (m_savedOut < 0) {
        return {};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(m_savedOut, 1);
    dup2(m_savedErr, 2);
    close(m_savedOut);
    close(m_savedErr);
    m_savedOut = m_savedErr = -1;
    std::ifstream in(m_path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(m_path.c_str());
    return text.str();
}

} // namespace JniTest

#pragma once
// Where the layers above find the program's Java interop and its message queue.
//
// The application installs one implementation at start-up: JniInterop on the phone, or a
// SimulatedJavaInterop with the in-process plug-in on the desktop; tests install their own.
// The message queue is the one the frame loop pumps; implementations post Java's messages to it.
#include "engine/java/IJavaInterop.h"
#include "engine/java/JavaMessageQueue.h"

#include <memory>

namespace Engine {

class JavaInterop {
public:
    // The installed implementation; throws std::logic_error when none is installed.
    static IJavaInterop& Get();
    static bool IsInstalled();
    // Replaces the installed implementation (null uninstalls). Main thread, at start-up or in tests.
    static void Install(std::shared_ptr<IJavaInterop> interop);

    // The process's queue of Java messages (main thread; other threads post through the
    // reference). Each access makes sure the queue is pumped once per frame by the engine's frame
    // systems (EarlyUpdate, order 150: before the UI event pump, so that what a message raises
    // is seen in the same frame).
    static JavaMessageQueue& Messages();
};

} // namespace Engine

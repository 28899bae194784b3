#pragma once
// The runtime's unhandled-exception event: an exception that nothing caught is about to end the
// process (std::terminate, on whichever thread it escaped). Listeners get the exception, if
// there is one, on that thread, before the process goes down; they must not count on the main
// thread's state being consistent. Exceptions escaping component hooks never get here: the
// frame loop catches those and logs them as exception entries (Debug::LogException).
//
// InstallTerminateHandler puts the event in front of the terminate handler that was installed
// before (by default the C++ runtime's, which prints the exception and aborts); that one still
// runs afterwards, so the process ends exactly as it would have. A terminate raised while the
// listeners run skips them and goes straight to the earlier handler.
#include "engine/core/Delegate.h"

#include <exception>

namespace Engine {

class UnhandledExceptions {
public:
    using Listener = Delegate<void(std::exception_ptr exception)>;

    // Listeners (compared by target and method; adding an equal one twice keeps one). Any thread.
    static void AddListener(const Listener& listener);
    static void RemoveListener(const Listener& listener);
    static int ListenerCount();

    // Once per process; later calls do nothing.
    static void InstallTerminateHandler();
    static bool TerminateHandlerInstalled();

    // Delivers to every listener on the calling thread; a listener's own failure is swallowed,
    // since nothing could report it. The terminate handler calls this; tests may too.
    static void Raise(std::exception_ptr exception);
};

} // namespace Engine

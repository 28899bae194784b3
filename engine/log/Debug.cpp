/*
 * Sends a message to stderr at once and to the listeners on the main thread. The log functions
 * prepare the text and, where wanted, a trace, then meet in Emit, which writes the console line
 * and either delivers directly or queues a copy for DispatchQueuedMessages. The mutex covers the
 * queue and the console write. The listener list has no lock and belongs to the main thread, so
 * adding, removing and dispatching have to happen there.
 */
#include "engine/log/Debug.h"

#include "engine/log/Exception.h"
#include "engine/log/StackTrace.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

namespace {

// Owns its strings, because the caller's views may be gone by the time the message is delivered.
struct QueuedMessage {
    std::string message;
    std::string stackTrace;
    LogType type;
};

struct LogState {
    std::mutex mutex; // guards queue and console writes from other threads
    std::vector<QueuedMessage> queue;
    std::vector<Debug::LogMessageListener> listeners;
    // Starts as the thread that first calls State(). Atomic because other threads read it while
    // logging.
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
    std::atomic<bool> console{true};
    bool dispatching = false;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Tag(LogType type) {
    switch (type) {
    case LogType::Log:
        return "info";
    case LogType::Warning:
        return "warning";
    case LogType::Error:
        return "error";
    case LogType::Exception:
        return "exception";
    case LogType::Assert:
        return "assert";
    }
    return "info";
}

// Console lines longer than this are cut (a message may quote outside text of any size).
constexpr std::size_t kConsoleLineBytes = 16 * 1024;

void WriteConsole(LogType type, std::string_view message) {
    LogState& state = State();
    if (!state.console.load(std::memory_order_relaxed))
        return;
    // A NUL would end the line early in most readers of the console; a huge line floods it.
    std::string cleaned;
    // An ordinary message is printed from the caller's memory; a copy is made just for a long one
    // or one with a NUL.
    if (message.size() > kConsoleLineBytes || message.find('\0') != std::string_view::npos) {
        const std::string_view kept = message.substr(0, kConsoleLineBytes);
        // The extra 32 bytes leave room for the length suffix; "... (20000 bytes)" takes 17.
        // Escaped NULs may still make the string grow.
        cleaned.reserve(kept.size() + 32);
        for (const char c : kept) {
            if (c == '\0')
                cleaned += "\\0";
            else
                cleaned += c;
        }
        if (kept.size() < message.size())
            cleaned += "... (" + std::to_string(message.size()) + " bytes)";
        // The view now points into cleaned, which is declared outside this block so that it lives
        // until the write below.
        message = cleaned;
    }
    // Held for the whole write so that lines of different threads do not mix. The mutex is not
    // recursive: callers must not hold it when they come here.
    std::lock_guard lock(state.mutex);
    // The view need not end in a NUL, so its length is passed as the precision; the cut above
    // keeps that well within an int.
    std::fprintf(stderr, "[%s] %.*s\n", Tag(type), static_cast<int>(message.size()), message.data());
}

// Calls the listeners with no lock held, so they may log themselves. A message logged by a
// listener on the main thread is delivered to it again inside its own call, so a listener must not
// log unconditionally.
void Deliver(std::string_view message, std::string_view stackTrace, LogType type) {
    LogState& state = State();
    if (state.listeners.empty())
        return;
    // A listener may add or remove listeners; call a snapshot.
    const std::vector<Debug::LogMessageListener> listeners = state.listeners;
    const bool outer = !state.dispatching;
    state.dispatching = true;
    for (const auto& listener : listeners) {
        // Both handlers keep the failure here, so the remaining listeners still get the message
        // and the code that logged sees no exception.
        try {
            listener(message, stackTrace, type);
        } catch (const std::exception& e) {
            WriteConsole(LogType::Error, std::string("log listener failed: ") + e.what());
        } catch (...) {
            WriteConsole(LogType::Error, "log listener failed");
        }
    }
    if (outer)
        state.dispatching = false;
}

void Emit(LogType type, std::string_view message, std::string stackTrace) {
    WriteConsole(type, message);
    LogState& state = State();
    if (std::this_thread::get_id() == state.mainThread.load()) {
        Deliver(message, stackTrace, type);
        return;
    }
    // WriteConsole has released the mutex by now; locking around both steps would lock it twice on
    // one thread.
    std::lock_guard lock(state.mutex);
    state.queue.push_back({std::string(message), std::move(stackTrace), type});
}

// Other threads must not look at the listener list (it belongs to the main thread); their
// messages are queued with a trace in case someone listens when they are delivered.
bool WantsTrace() {
    if (std::this_thread::get_id() != State().mainThread.load())
        return true;
    return !State().listeners.empty();
}

} // namespace

void Debug::Log(std::string_view message) {
    Emit(LogType::Log, message, {});
}
void Debug::LogWarning(std::string_view message) {
    Emit(LogType::Warning, message, {});
}

void Debug::LogError(std::string_view message) {
    // Capture leaves out its own frame, and the 1 leaves out this function, so the trace starts at
    // the caller. On the main thread without listeners the capture is skipped.
    Emit(LogType::Error, message, WantsTrace() ? StackTrace::Capture(1).ToString() : std::string());
}

void Debug::LogAssertion(std::string_view message) {
    Emit(LogType::Assert, message, WantsTrace() ? StackTrace::Capture(1).ToString() : std::string());
}

void Debug::LogException(const std::exception& exception) {
    std::string message = Exception::TypeName(exception) + ": " + exception.what();
    std::string trace;
    // An Engine::Exception brings the trace of the place where it was made. For other types the
    // stack is already unwound, so the trace shows who called LogException.
    if (const auto* own = dynamic_cast<const Exception*>(&exception))
        trace = own->StackTraceText();
    else if (WantsTrace())
        trace = StackTrace::Capture(1).ToString();
    Emit(LogType::Exception, message, std::move(trace));
}

void Debug::AddLogMessageListener(const LogMessageListener& listener) {
    auto& listeners = State().listeners;
    for (const auto& existing : listeners)
        if (existing == listener)
            return;
    listeners.push_back(listener);
}

void Debug::RemoveLogMessageListener(const LogMessageListener& listener) {
    auto& listeners = State().listeners;
    for (auto it = listeners.begin(); it != listeners.end(); ++it)
        if (*it == listener) {
            listeners.erase(it);
            return;
        }
}

// Swaps the queue out under the lock and delivers after releasing it: a listener that logs takes
// the same mutex and would deadlock otherwise. Messages queued during delivery wait for the next
// call.
void Debug::DispatchQueuedMessages() {
    LogState& state = State();
    std::vector<QueuedMessage> pending;
    {
        std::lock_guard lock(state.mutex);
        if (state.queue.empty())
            return;
        pending.swap(state.queue);
    }
    for (const auto& entry : pending)
        Deliver(entry.message, entry.stackTrace, entry.type);
}

// From here on, messages of the previous main thread are queued instead of delivered during the
// call.
void Debug::SetMainThread() {
    State().mainThread.store(std::this_thread::get_id());
}
bool Debug::IsMainThread() {
    return std::this_thread::get_id() == State().mainThread.load();
}
void Debug::SetConsoleEnabled(bool enabled) {
    State().console.store(enabled, std::memory_order_relaxed);
}

} // namespace Engine

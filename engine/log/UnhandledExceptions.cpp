/*
 * Holds one process-wide listener list behind a mutex and a terminate hook that hands the current
 * exception to those listeners. Once installed, the hook runs Raise for the first terminate, then
 * passes control to the handler it replaced.
 */
#include "engine/log/UnhandledExceptions.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Engine {

namespace {

struct State {
    std::mutex mutex;
    std::vector<UnhandledExceptions::Listener> listeners;
    std::terminate_handler previous = nullptr;
    std::atomic<bool> installed{false};
    std::atomic<bool> terminating{false};
};

State& Get() {
    static State* state = new State; // outlives static destruction: terminate may come after it
    return *state;
}

[[noreturn]] void OnTerminate() {
    State& state = Get();
    // exchange returns the old value, so one terminate alone delivers; a second one, from a
    // listener or another thread, finds true and skips ahead.
    if (!state.terminating.exchange(true))
        UnhandledExceptions::Raise(std::current_exception());
    if (state.previous != nullptr)
        state.previous();
    // Reached when there was no earlier handler or it returned; a terminate handler must not
    // return.
    std::abort();
}

} // namespace

void UnhandledExceptions::AddListener(const Listener& listener) {
    State& state = Get();
    std::lock_guard lock(state.mutex);
    for (const auto& existing : state.listeners)
        if (existing == listener)
            return;
    state.listeners.push_back(listener);
}

void UnhandledExceptions::RemoveListener(const Listener& listener) {
    State& state = Get();
    std::lock_guard lock(state.mutex);
    for (auto it = state.listeners.begin(); it != state.listeners.end(); ++it)
        if (*it == listener) {
            state.listeners.erase(it);
            return;
        }
}

int UnhandledExceptions::ListenerCount() {
    State& state = Get();
    std::lock_guard lock(state.mutex);
    return static_cast<int>(state.listeners.size());
}

void UnhandledExceptions::InstallTerminateHandler() {
    State& state = Get();
    // A second set_terminate would return OnTerminate itself as previous, and the hook would then
    // call itself forever.
    if (state.installed.exchange(true))
        return;
    state.previous = std::set_terminate(&OnTerminate);
}

bool UnhandledExceptions::TerminateHandlerInstalled() {
    return Get().installed.load();
}

void UnhandledExceptions::Raise(std::exception_ptr exception) {
    State& state = Get();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(state.mutex);
        // Listeners run on a copy with the mutex released, so they may add or remove listeners
        // without deadlocking; such changes count from the next Raise.
        listeners = state.listeners;
    }
    for (const auto& listener : listeners) {
        try {
            listener(exception);
        } catch (...) {
        }
    }
}

} // namespace Engine

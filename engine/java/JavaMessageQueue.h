#pragma once
// Messages from the Java side to named engine objects: (object name, method name, payload).
//
// The Java plug-in may send from any of its threads; the engine delivers on the main thread,
// once per frame, in the order the messages were posted. A message posted while the queue is
// being pumped - including by a receiver that is handling one - waits for the next pump, so a
// frame never runs away delivering an endless chain of answers.
//
// Receivers are registered by object name on the main thread. A message for a name with no
// receiver, or a receiver that throws, is logged as an error and the pump goes on with the
// next message: what the plug-in sends never stops the game.
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class JavaMessageQueue {
public:
    using Handler = std::function<void(std::string_view method, std::string_view payload)>;

    // Receivers (main thread). Registering a taken name replaces its receiver.
    void Register(std::string objectName, Handler handler);
    void Unregister(std::string_view objectName);
    bool IsRegistered(std::string_view objectName) const;

    // Any thread: queues one message for the next pump.
    void Post(std::string_view objectName, std::string_view methodName, std::string_view payload);

    // Main thread, once per frame: delivers every message posted before the call, in order.
    // Returns how many were delivered to a receiver. A nested call from a receiver does nothing.
    std::size_t Pump();

    // Messages waiting for the next pump, and dropping them (tests start from a clean queue).
    std::size_t Pending() const;
    std::size_t DiscardPending();

private:
    struct Message {
        std::string object;
        std::string method;
        std::string payload;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    mutable std::mutex m_mutex;      // guards m_incoming only
    std::vector<Message> m_incoming; // posted, not yet taken by a pump
    std::vector<Message> m_delivering;
    bool m_pumping = false;
    // Shared so that a receiver may unregister itself while it is being called.
    std::unordered_map<std::string, std::shared_ptr<Handler>, NameHash, std::equal_to<>> m_receivers;
};

} // namespace Engine

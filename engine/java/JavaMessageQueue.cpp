/*
 * Passes messages from posting threads to receivers in two stages. Post appends to m_incoming
 * under the mutex; Pump swaps that batch into m_delivering and calls the handlers with the mutex
 * free, so a handler may call Post without deadlock.
 */
#include "engine/java/JavaMessageQueue.h"

#include "engine/log/Debug.h"

#include <exception>
#include <string>

namespace Engine {

void JavaMessageQueue::Register(std::string objectName, Handler handler) {
    auto shared = std::make_shared<Handler>(std::move(handler));
    auto it = m_receivers.find(objectName);
    if (it != m_receivers.end()) {
        it->second = std::move(shared);
    } else {
        m_receivers.emplace(std::move(objectName), std::move(shared));
    }
}

void JavaMessageQueue::Unregister(std::string_view objectName) {
    auto it = m_receivers.find(objectName);
    if (it != m_receivers.end()) {
        m_receivers.erase(it);
    }
}

bool JavaMessageQueue::IsRegistered(std::string_view objectName) const {
    return m_receivers.find(objectName) != m_receivers.end();
}

void JavaMessageQueue::Post(std::string_view objectName, std::string_view methodName,
                            std::string_view payload) {
    // Copies the text before locking, which keeps the lock short and lets the caller's views
    // expire on return.
    Message message{std::string(objectName), std::string(methodName), std::string(payload)};
    std::lock_guard lock(m_mutex);
    m_incoming.push_back(std::move(message));
}

std::size_t JavaMessageQueue::Pump() {
    // A nested pump would swap m_delivering while the outer loop is iterating over it.
    if (m_pumping) {
        return 0;
    }
    {
        std::lock_guard lock(m_mutex);
        if (m_incoming.empty()) {
            return 0;
        }
        // m_delivering is empty here, since PumpScope cleared it, so the swap gives m_incoming an
        // empty vector whose capacity is reused.
        m_delivering.swap(m_incoming);
    }
    // Reset even if logging itself throws, so later frames still deliver.
    struct PumpScope {
        JavaMessageQueue& queue;
        explicit PumpScope(JavaMessageQueue& q) : queue(q) { queue.m_pumping = true; }
        ~PumpScope() {
            queue.m_delivering.clear();
            queue.m_pumping = false;
        }
    } scope(*this);
    std::size_t delivered = 0;
    for (const Message& message : m_delivering) {
        // Looked up at delivery, so a handler can register or remove the receiver of a later
        // message in the same batch.
        auto it = m_receivers.find(message.object);
        if (it == m_receivers.end()) {
            Debug::LogError("Java message for unknown object '" + message.object + "' (method '" +
                            message.method + "') dropped");
            continue;
        }
        // This share keeps the running handler alive if it unregisters or replaces itself.
        std::shared_ptr<Handler> handler = it->second;
        try {
            (*handler)(message.method, message.payload);
            // Reached only when the handler returns: a batch of one handled, one unknown and one
            // throwing message yields 1.
            ++delivered;
        } catch (const std::exception& e) {
            Debug::LogError("Java message " + message.object + "." + message.method + " failed: " + e.what());
        } catch (...) {
            Debug::LogError("Java message " + message.object + "." + message.method + " failed");
        }
    }
    return delivered;
}

std::size_t JavaMessageQueue::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_incoming.size();
}

std::size_t JavaMessageQueue::DiscardPending() {
    std::lock_guard lock(m_mutex);
    const std::size_t dropped = m_incoming.size();
    m_incoming.clear();
    return dropped;
}

} // namespace Engine

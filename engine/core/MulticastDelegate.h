#pragma once
// An ordered list of listeners invoked together: the callback lists of the event buses.
//
// Listeners may add or remove listeners (themselves included) and may invoke the list again
// while it is being invoked. A listener removed during an invocation is not called afterwards in
// that invocation; a listener added during one is first called by the next. The listener that is
// running stays alive until the invocation returns, so a lambda may remove itself and still use
// its captures. Invoking allocates nothing; the list's storage only grows when it gets longer.
//
// Duplicates are allowed; Remove takes out the most recently added equal listener.
#include "engine/core/Delegate.h"

#include <cstddef>
#include <vector>

namespace Engine {

template <typename Signature> class MulticastDelegate;

template <typename... Args> class MulticastDelegate<void(Args...)> {
public:
    using Listener = Delegate<void(Args...)>;

    // Listeners. Adding an empty delegate does nothing; Remove reports whether one was found.
    void Add(Listener listener);
    bool Remove(const Listener& listener);
    bool Contains(const Listener& listener) const;
    void Clear();
    std::size_t Count() const;
    bool IsEmpty() const { return Count() == 0; }

    // Calls every listener in the order they were added. A listener's exception stops the
    // invocation and propagates; the list stays consistent.
    void Invoke(Args... args);
    void operator()(Args... args) { Invoke(std::forward<Args>(args)...); }

    MulticastDelegate& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    MulticastDelegate& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

private:
    struct Entry {
        Listener listener;
        bool live = true;
    };

    // Leaves of the outermost invocation: drops removed entries and appends the pending ones.
    void Settle();

    std::vector<Entry> m_Entries;
    std::vector<Listener> m_Pending; // added while an invocation runs
    std::size_t m_Removed = 0;       // dead entries waiting for Settle
    int m_Depth = 0;                 // nested invocations in progress
};

// ---------------------------------------------------------------------------------------------

template <typename... Args> void MulticastDelegate<void(Args...)>::Add(Listener listener) {
    if (listener.IsEmpty()) {
        return;
    }
    if (m_Depth > 0) {
        m_Pending.push_back(std::move(listener));
    } else {
        m_Entries.push_back(Entry{std::move(listener), true});
    }
}

template <typename... Args> bool MulticastDelegate<void(Args...)>::Remove(const Listener& listener) {
    for (std::size_t i = m_Pending.size(); i-- > 0;) {
        if (m_Pending[i] == listener) {
            m_Pending.erase(m_Pending.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    for (std::size_t i = m_Entries.size(); i-- > 0;) {
        Entry& entry = m_Entries[i];
        if (!entry.live || !(entry.listener == listener)) {
            continue;
        }
        if (m_Depth > 0) {
            entry.live = false; // the entry may be the one running: keep it until Settle
            ++m_Removed;
        } else {
            m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return true;
    }
    return false;
}

template <typename... Args> bool MulticastDelegate<void(Args...)>::Contains(const Listener& listener) const {
    for (const Listener& pending : m_Pending) {
        if (pending == listener) {
            return true;
        }
    }
    for (const Entry& entry : m_Entries) {
        if (entry.live && entry.listener == listener) {
            return true;
        }
    }
    return false;
}

template <typename... Args> void MulticastDelegate<void(Args...)>::Clear() {
    m_Pending.clear();
    if (m_Depth > 0) {
        for (Entry& entry : m_Entries) {
            if (entry.live) {
                entry.live = false;
                ++m_Removed;
            }
        }
    } else {
        m_Entries.clear();
        m_Removed = 0;
    }
}

template <typename... Args> std::size_t MulticastDelegate<void(Args...)>::Count() const {
    return m_Entries.size() - m_Removed + m_Pending.size();
}

template <typename... Args> void MulticastDelegate<void(Args...)>::Invoke(Args... args) {
    struct DepthGuard {
        MulticastDelegate& list;
        explicit DepthGuard(MulticastDelegate& l) : list(l) { ++list.m_Depth; }
        ~DepthGuard() {
            if (--list.m_Depth == 0) {
                list.Settle();
            }
        }
    } guard(*this);
    // The entry vector neither grows nor shrinks while m_Depth > 0, so indices stay valid.
    const std::size_t count = m_Entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_Entries[i].live) {
            m_Entries[i].listener(args...);
        }
    }
}

template <typename... Args> void MulticastDelegate<void(Args...)>::Settle() {
    if (m_Removed > 0) {
        std::erase_if(m_Entries, [](const Entry& entry) { return !entry.live; });
        m_Removed = 0;
    }
    for (Listener& listener : m_Pending) {
        m_Entries.push_back(Entry{std::move(listener), true});
    }
    m_Pending.clear();
}

} // namespace Engine

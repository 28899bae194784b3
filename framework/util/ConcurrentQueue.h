#pragma once
// ConcurrentQueue<T>: a first-in first-out queue that any number of threads may use at once. One
// mutex guards the items: the queue carries small handles between threads at a modest rate, where
// a short critical section is cheaper and far easier to trust than a lock-free list. Storage is a
// deque, so a steady flow reuses its blocks instead of allocating a node per item.
// T may be move-only (TryPeek then needs a copyable T).
#include <deque>
#include <mutex>
#include <utility>

namespace Kestrel::Framework::Utility {

template <class T> class ConcurrentQueue {
public:
    ConcurrentQueue() = default;
    ConcurrentQueue(const ConcurrentQueue&) = delete;
    ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;

    // Adds an item at the tail.
    void Enqueue(T item) {
        std::lock_guard lock(mutex);
        items.push_back(std::move(item));
    }
    // Takes the head item; false (item untouched) when empty.
    bool TryDequeue(T& item) {
        std::lock_guard lock(mutex);
        if (items.empty())
            return false;
        item = std::move(items.front());
        items.pop_front();
        return true;
    }
    // Copies the head item without removing it; false (item untouched) when empty.
    bool TryPeek(T& item) const {
        std::lock_guard lock(mutex);
        if (items.empty())
            return false;
        item = items.front();
        return true;
    }
    // Drops every item.
    void Clear() {
        std::deque<T> dropped;
        {
            std::lock_guard lock(mutex);
            dropped.swap(items);
        }
        // Items are destroyed outside the lock: a destructor may itself use the queue.
    }
    // A snapshot: other threads may change it right after.
    int Count() const {
        std::lock_guard lock(mutex);
        return static_cast<int>(items.size());
    }
    bool IsEmpty() const { return Count() == 0; }

private:
    mutable std::mutex mutex;
    std::deque<T> items;
};

} // namespace Kestrel::Framework::Utility

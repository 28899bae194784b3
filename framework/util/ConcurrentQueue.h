#pragma once
// ConcurrentQueue<T>: a first-in first-out queue that any number of threads may use at once. One
// mutex guards the items: the queue carries small handles between threads at a modest rate, where
// a short critical section is cheaper and far easier to trust than a lock-free list. Storage is a
// ring that doubles when full and never shrinks, so once it has grown to the largest backlog
// seen, enqueueing and dequeueing allocate nothing.
// T may be move-only (TryPeek then needs a copyable T).
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace Kestrel::Framework::Utility {

template <class T> class ConcurrentQueue {
public:
    ConcurrentQueue() = default;
    ConcurrentQueue(const ConcurrentQueue&) = delete;
    ConcurrentQueue& operator=(const ConcurrentQueue&) = delete;
    ~ConcurrentQueue() { Ring dropped = Take(); }

    // Adds an item at the tail.
    void Enqueue(T item) {
        std::lock_guard lock(mutex);
        if (ring.count == ring.capacity)
            Grow();
        ::new (static_cast<void*>(ring.At(ring.count))) T(std::move(item));
        ++ring.count;
    }
    // Takes the head item; false (item untouched) when empty.
    bool TryDequeue(T& item) {
        std::lock_guard lock(mutex);
        if (ring.count == 0)
            return false;
        T* head = ring.At(0);
        item = std::move(*head);
        head->~T(); // a moved-from handle: nothing left to free
        ring.head = (ring.head + 1) % ring.capacity;
        --ring.count;
        return true;
    }
    // Copies the head item without removing it; false (item untouched) when empty.
    bool TryPeek(T& item) const {
        std::lock_guard lock(mutex);
        if (ring.count == 0)
            return false;
        item = *ring.At(0);
        return true;
    }
    // Drops every item.
    void Clear() {
        Ring dropped = Take();
        // Items are destroyed outside the lock: a destructor may itself use the queue.
    }
    // A snapshot: other threads may change it right after.
    int Count() const {
        std::lock_guard lock(mutex);
        return static_cast<int>(ring.count);
    }
    bool IsEmpty() const { return Count() == 0; }

private:
    struct Ring {
        T* slots = nullptr;
        std::size_t capacity = 0;
        std::size_t head = 0;
        std::size_t count = 0;

        Ring() = default;
        Ring(Ring&& other) noexcept
            : slots(std::exchange(other.slots, nullptr)), capacity(std::exchange(other.capacity, 0)),
              head(std::exchange(other.head, 0)), count(std::exchange(other.count, 0)) {}
        Ring& operator=(Ring&&) = delete;
        ~Ring() {
            for (std::size_t i = 0; i < count; ++i)
                At(i)->~T();
            if (slots != nullptr)
                std::allocator<T>().deallocate(slots, capacity);
        }
        T* At(std::size_t index) const { return slots + (head + index) % capacity; }
    };

    // The items so far, leaving the queue empty (with no storage) under the lock.
    Ring Take() {
        std::lock_guard lock(mutex);
        return Ring(std::move(ring));
    }
    void Grow() {
        const std::size_t capacity = ring.capacity == 0 ? 16 : ring.capacity * 2;
        Ring grown;
        grown.slots = std::allocator<T>().allocate(capacity);
        grown.capacity = capacity;
        for (std::size_t i = 0; i < ring.count; ++i) {
            ::new (static_cast<void*>(grown.slots + i)) T(std::move(*ring.At(i)));
            ++grown.count;
        }
        std::swap(ring.slots, grown.slots);
        std::swap(ring.capacity, grown.capacity);
        std::swap(ring.head, grown.head);
        std::swap(ring.count, grown.count);
        // grown now holds the old ring's moved-from items and frees them with its storage.
    }

    mutable std::mutex mutex;
    Ring ring;
};

} // namespace Kestrel::Framework::Utility

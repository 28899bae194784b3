#pragma once
// ThreadSafeQueue_SPSC<T>: a bounded ring queue between exactly one producer thread and one
// consumer thread, with no lock and no allocation after construction (the UI event bus's
// asynchronous entry fills it from its worker thread; the main thread drains it once a frame).
//
// Roles: TryEnqueue belongs to the producer; TryDequeue and Clear belong to the consumer.
// _head is the consumer's, _tail the producer's; _size is the one field both sides write, always
// atomically: the producer publishes a filled slot by incrementing it (release), the consumer
// hands an emptied slot back by decrementing it (release). ClearFlag keeps the producer and a
// Clear apart: while a Clear runs, TryEnqueue waits for it and then stores the item, so an item
// reported as queued is really queued. A dequeued slot is reset to T{} so that the queue keeps no
// object alive.
#include "framework/stl/ArgumentException.h"

#include <atomic>
#include <memory>
#include <new>
#include <thread>
#include <utility>

namespace Kestrel::Framework::Utility {

template <class T> class ThreadSafeQueue_SPSC {
public:
    // A ring of `capacity` slots; capacity below 1 raises the argument error "capacity".
    explicit ThreadSafeQueue_SPSC(int capacity);
    ThreadSafeQueue_SPSC(const ThreadSafeQueue_SPSC&) = delete;
    ThreadSafeQueue_SPSC& operator=(const ThreadSafeQueue_SPSC&) = delete;

    // Items queued right now (exact on either side for its own view, a snapshot elsewhere).
    int Count() const { return _size.load(std::memory_order_acquire); }
    int Capacity() const { return capacity; }

    // Producer: stores the item at the tail; false (nothing stored) when the ring is full.
    bool TryEnqueue(T item);
    // Consumer: takes the item at the head; false with item = T{} when the ring is empty.
    bool TryDequeue(T& item);
    // Consumer: drops every queued item.
    void Clear();

private:
    void TakeClearFlag();
    void ReleaseClearFlag() { ClearFlag.store(0, std::memory_order_release); }

    const int capacity;
    std::unique_ptr<T[]> _array;
    alignas(64) int _head = 0;
    alignas(64) int _tail = 0;
    alignas(64) std::atomic<int> _size{0};
    alignas(64) std::atomic<int> ClearFlag{0};
};

template <class T> ThreadSafeQueue_SPSC<T>::ThreadSafeQueue_SPSC(int capacity_) : capacity(capacity_) {
    if (capacity_ < 1)
        throw STL::ArgumentOutOfRangeException("capacity");
    _array.reset(new T[capacity_]());
}

template <class T> bool ThreadSafeQueue_SPSC<T>::TryEnqueue(T item) {
    // Only this side increments _size, so a free slot seen here stays free until it is filled.
    if (_size.load(std::memory_order_acquire) >= capacity)
        return false;
    TakeClearFlag();
    _array[_tail] = std::move(item);
    _tail = (_tail + 1) % capacity;
    _size.fetch_add(1, std::memory_order_acq_rel);
    ReleaseClearFlag();
    return true;
}

template <class T> bool ThreadSafeQueue_SPSC<T>::TryDequeue(T& item) {
    if (_size.load(std::memory_order_acquire) == 0) {
        item = T{};
        return false;
    }
    item = std::move(_array[_head]);
    _array[_head] = T{};
    _head = (_head + 1) % capacity;
    _size.fetch_sub(1, std::memory_order_acq_rel);
    return true;
}

template <class T> void ThreadSafeQueue_SPSC<T>::Clear() {
    TakeClearFlag();
    const int count = _size.load(std::memory_order_acquire);
    for (int i = 0, slot = _head; i < count; ++i, slot = (slot + 1) % capacity)
        _array[slot] = T{};
    _head = 0;
    _tail = 0;
    _size.store(0, std::memory_order_release);
    ReleaseClearFlag();
}

template <class T> void ThreadSafeQueue_SPSC<T>::TakeClearFlag() {
    int expected = 0;
    while (
        !ClearFlag.compare_exchange_weak(expected, 1, std::memory_order_acquire, std::memory_order_relaxed)) {
        expected = 0;
        std::this_thread::yield();
    }
}

} // namespace Kestrel::Framework::Utility

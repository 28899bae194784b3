#pragma once
// TPooledListBase<T>: a slot array whose indices stay valid while other items come and go. The
// event buses keep their listeners here: a listener's slot never moves, so a dispatch that walks
// the slots by index survives listeners being added or removed during the dispatch.
//
// A slot is empty when it equals the list's empty value (T{} for TPooledList, the given default
// for TPooledValueList); an item equal to the empty value is "absent" and never stored.
// Invariants: FreeCount() is the number of empty slots in the whole array; every slot at or
// beyond EndIndex() is empty; size() = Capacity() - FreeCount(). EndIndex() only drops by one
// slot when the last used slot is emptied, even if empty slots lie right below it, so walkers
// may see holes below EndIndex() and must skip them.
//
// Slot errors are logged through Engine::Debug, never raised. Main thread only.
#include "engine/log/Debug.h"
#include "framework/stl/ArgumentException.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

namespace Kestrel::Framework::STL {

template <class T> class TPooledListBase {
public:
    static constexpr int defaultCapacity = 4;

    virtual ~TPooledListBase() = default;
    TPooledListBase(const TPooledListBase&) = delete;
    TPooledListBase& operator=(const TPooledListBase&) = delete;
    // Moving takes the slots; the source is left released (no array, counters 0).
    TPooledListBase(TPooledListBase&& other) noexcept;
    TPooledListBase& operator=(TPooledListBase&& other) noexcept;

    // --- slot operations ---
    // Stores the item in the slot AddItem would choose; an absent item is ignored.
    virtual void Add(const T& item) { AddItem(item); }
    // Stores the item and returns its slot; -1 for an absent item or when no slot is found.
    virtual int AddItem(const T& item);
    // The slot the next AddItem would use, growing the array first when it is full.
    virtual int GetFreeSlotIndex();
    // Stores into a given slot; ignores an absent item and an index above EndIndex().
    virtual void Set(int index, const T& item);
    // Whether a used slot below EndIndex() holds an item equal to this one.
    virtual bool Contains(const T& item) const;
    // Empties the first slot holding an equal item; false when none (or the item is absent).
    virtual bool Remove(const T& item);
    // Empties a slot; an index outside [0, EndIndex()) or an empty slot is ignored.
    virtual void RemoveAt(int index);

    // --- whole list ---
    // Empties every slot and keeps the array.
    void Clear();
    // Drops the array; both counters become 0.
    void Release();

    // --- state ---
    int size() const { return buffer ? capacity - _FreeCount : 0; }
    int FreeCount() const { return _FreeCount; }
    int EndIndex() const { return _EndIndex; }
    int Capacity() const { return capacity; }
    // The item in a slot, or the empty value for an empty slot or an index outside the array.
    const T& Get(int index) const;
    // The slot array itself (nullptr when there is none); valid until the next growth.
    const T* Buffer() const { return buffer.get(); }
    // Whether a value would count as an empty slot.
    bool IsEmptySlot(const T& item) const { return item == emptyValue; }

protected:
    // capacity 0 leaves the list without an array; negative raises the argument error "capacity".
    TPooledListBase(int capacity, T emptyValue);

    // Grows to max(4, 2 * capacity) slots (4 without an array).
    void Grow();
    // Steps 2-4 of the slot choice; -1 when the counters promise a hole that is not there.
    int ChooseSlot();
    void StoreAt(int index, const T& item);
    void EmptyAt(int index);

    std::unique_ptr<T[]> buffer;
    int capacity = 0;
    int _FreeCount = 0;
    int _EndIndex = 0;
    T emptyValue;
};

// ---------------------------------------------------------------------------------------------

template <class T>
TPooledListBase<T>::TPooledListBase(int initialCapacity, T empty) : emptyValue(std::move(empty)) {
    if (initialCapacity < 0)
        throw ArgumentOutOfRangeException("capacity");
    if (initialCapacity > 0) {
        buffer.reset(new T[initialCapacity]);
        std::fill(buffer.get(), buffer.get() + initialCapacity, emptyValue);
        capacity = initialCapacity;
        _FreeCount = initialCapacity;
    }
}

template <class T>
TPooledListBase<T>::TPooledListBase(TPooledListBase&& other) noexcept
    : buffer(std::move(other.buffer)), capacity(other.capacity), _FreeCount(other._FreeCount),
      _EndIndex(other._EndIndex), emptyValue(other.emptyValue) {
    other.Release();
}

template <class T> TPooledListBase<T>& TPooledListBase<T>::operator=(TPooledListBase&& other) noexcept {
    if (this != &other) {
        buffer = std::move(other.buffer);
        capacity = other.capacity;
        _FreeCount = other._FreeCount;
        _EndIndex = other._EndIndex;
        emptyValue = other.emptyValue;
        other.Release();
    }
    return *this;
}

template <class T> int TPooledListBase<T>::AddItem(const T& item) {
    if (IsEmptySlot(item))
        return -1;
    const int index = ChooseSlot();
    if (index < 0) {
        Engine::Debug::LogError(
            fmt::format("PoolList AddItem can't find slot!! Length:{0} FreeCount:{1} EndIndex:{2}", capacity,
                        _FreeCount, _EndIndex));
        return -1;
    }
    StoreAt(index, item);
    return index;
}

template <class T> int TPooledListBase<T>::GetFreeSlotIndex() {
    const int index = ChooseSlot();
    if (index < 0)
        Engine::Debug::LogError(
            fmt::format("PoolList GetFreeSlotIndex can't find slot!! Length:{0} FreeCount:{1} EndIndex:{2}",
                        capacity, _FreeCount, _EndIndex));
    return index;
}

template <class T> void TPooledListBase<T>::Set(int index, const T& item) {
    if (IsEmptySlot(item) || index < 0 || index > _EndIndex)
        return;
    if (!buffer)
        Grow();
    // EndIndex can equal the capacity of a full array; storing there needs room first.
    if (index >= capacity)
        Grow();
    if (IsEmptySlot(buffer[index])) {
        StoreAt(index, item);
    } else {
        buffer[index] = item;
    }
}

template <class T> bool TPooledListBase<T>::Contains(const T& item) const {
    for (int i = 0; i < _EndIndex; ++i)
        if (!IsEmptySlot(buffer[i]) && buffer[i] == item)
            return true;
    return false;
}

template <class T> bool TPooledListBase<T>::Remove(const T& item) {
    if (IsEmptySlot(item))
        return false;
    for (int i = 0; i < _EndIndex; ++i) {
        if (buffer[i] == item) {
            EmptyAt(i);
            return true;
        }
    }
    return false;
}

template <class T> void TPooledListBase<T>::RemoveAt(int index) {
    if (index < 0 || index >= _EndIndex || IsEmptySlot(buffer[index]))
        return;
    EmptyAt(index);
}

template <class T> void TPooledListBase<T>::Clear() {
    if (buffer)
        std::fill(buffer.get(), buffer.get() + capacity, emptyValue);
    _FreeCount = capacity;
    _EndIndex = 0;
}

template <class T> void TPooledListBase<T>::Release() {
    buffer.reset();
    capacity = 0;
    _FreeCount = 0;
    _EndIndex = 0;
}

template <class T> const T& TPooledListBase<T>::Get(int index) const {
    if (index < 0 || index >= capacity)
        return emptyValue;
    return buffer[index];
}

template <class T> void TPooledListBase<T>::Grow() {
    const int grown = buffer ? std::max(defaultCapacity, capacity * 2) : defaultCapacity;
    std::unique_ptr<T[]> next(new T[grown]);
    std::move(buffer.get(), buffer.get() + capacity, next.get());
    std::fill(next.get() + capacity, next.get() + grown, emptyValue);
    _FreeCount += grown - capacity;
    buffer = std::move(next);
    capacity = grown;
}

template <class T> int TPooledListBase<T>::ChooseSlot() {
    if (!buffer || _FreeCount <= 0) {
        Grow();
        return _EndIndex;
    }
    if (_FreeCount + _EndIndex == capacity)
        return _EndIndex;
    for (int i = 0; i < _EndIndex; ++i)
        if (IsEmptySlot(buffer[i]))
            return i;
    return -1;
}

template <class T> void TPooledListBase<T>::StoreAt(int index, const T& item) {
    buffer[index] = item;
    --_FreeCount;
    if (index == _EndIndex)
        ++_EndIndex;
}

template <class T> void TPooledListBase<T>::EmptyAt(int index) {
    buffer[index] = emptyValue;
    ++_FreeCount;
    if (index == _EndIndex - 1)
        --_EndIndex;
}

} // namespace Kestrel::Framework::STL

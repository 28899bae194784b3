#pragma once
// TBetterList<T>: a growable array list that doubles as a stack and never gives memory back on
// Clear, so that per-frame code can fill and empty it without allocating.
//
// Invariants: the first size() slots of Buffer() hold the items; every slot from size() to
// Capacity() holds a default T (removal resets the slots it frees, so no stale object is kept
// alive by the list). Growth: with no array, 4 slots; else max(4, capacity + addPlace), or
// max(4, capacity * 2) when addPlace is 0, and never less than one slot more than before.
//
// Misuse raises the framework's argument errors (framework/stl/ArgumentException.h). T must be
// default-constructible and copyable; Contains/IndexOf/Remove need operator==, Sort() operator<.
// The enumerator and Buffer() do not notice changes made while they are in use. Main thread only.
#include "framework/stl/ArgumentException.h"
#include "framework/stl/FunctorComparer.h"
#include "framework/stl/IMatch.h"
#include "framework/stl/IPool.h"
#include "framework/stl/ISortable.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace Kestrel::Framework::STL {

template <class T> class TBetterList : public IPool<T>, public IMatch<T>, public ISortable<T> {
public:
    static constexpr int defaultCapacity = 4;

    // Growth step in slots; 0 doubles the capacity.
    int addPlace = 0;

    // Enumerator as a value record: MoveNext() steps, Current() reads the item it stepped onto.
    struct Enumerator {
        const TBetterList* list = nullptr;
        int index = 0;
        T current{};

        bool MoveNext();
        // Raises "InvalidOperation_EnumOpCantHappen" before the first or after the last step.
        const T& Current() const;
        void Reset();
    };

    // --- construction ---
    TBetterList() = default;
    // Reserves `capacity` slots (none for 0); negative raises "ArgumentOutOfRange_NeedNonNegNum".
    explicit TBetterList(int capacity);
    TBetterList(std::initializer_list<T> items);
    TBetterList(const TBetterList& other);
    TBetterList& operator=(const TBetterList& other);
    TBetterList(TBetterList&& other) noexcept;
    TBetterList& operator=(TBetterList&& other) noexcept;
    ~TBetterList() override = default;

    // --- size and storage ---
    int Count() const { return _size; }
    int size() const { return _size; }
    int Capacity() const { return capacity; }
    // The backing array itself (nullptr when there is none); valid until the next growth.
    T* Buffer() { return buffer.get(); }
    const T* Buffer() const { return buffer.get(); }

    // --- item access ("ArgumentOutOfRange_Index" outside [0, size)) ---
    T& operator[](int index);
    const T& operator[](int index) const;

    // --- adding and removing ---
    void Add(T item);
    void Push(T item) override { Add(std::move(item)); }
    // Removes and returns the last item; the default value when empty.
    T Pop() override;
    // The last item; "ArgumentOutOfRange_Index" when empty.
    T Peek() override;
    // index in [0, size]; the tail moves up by one.
    void Insert(int index, T item);
    // The tail moves down by one and the freed last slot is reset.
    void RemoveAt(int index);
    bool Remove(const T& item);
    // Keeps the array and its contents; only the count drops to 0.
    void Clear() { _size = 0; }

    // --- ranges ---
    void AddRange(std::span<const T> collection) { InsertRange(_size, collection); }
    void AddRange(std::initializer_list<T> collection) { InsertRange(_size, collection); }
    // nullptr raises the missing-argument error "collection".
    void AddRange(const TBetterList* collection) { InsertRange(_size, collection); }
    void InsertRange(int index, std::span<const T> collection);
    void InsertRange(int index, std::initializer_list<T> collection);
    void InsertRange(int index, const TBetterList* collection);
    void RemoveRange(int index, int count);
    // New list with the items [index, index + count).
    TBetterList GetRange(int index, int count) const;
    void Reverse() { Reverse(0, _size); }
    void Reverse(int index, int count);

    // --- search ---
    int IndexOf(const T& item) const;
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    T Find(const Predicate<T>& match) const override;
    T FindLast(const Predicate<T>& match) const override;
    TBetterList FindAll(const Predicate<T>& match) const;
    int FindIndex(int startIndex, int count, const Predicate<T>& match) const override;
    int FindIndex(int startIndex, const Predicate<T>& match) const override;
    int FindIndex(const Predicate<T>& match) const override;
    int FindLastIndex(int startIndex, int count, const Predicate<T>& match) const override;
    int FindLastIndex(int startIndex, const Predicate<T>& match) const override;
    int FindLastIndex(const Predicate<T>& match) const override;
    bool Exists(const Predicate<T>& match) const override { return FindIndex(match) != -1; }
    int RemoveAll(const Predicate<T>& match) override;

    // --- sorting (stable) ---
    // Installs the comparison in the comparer shared by all lists of this element type, then
    // sorts; an empty comparison raises the missing-argument error "comparison".
    void Sort(const Comparison<T>& comparison);
    void Sort(int index, int count, const IComparer<T>* comparer) override;
    void Sort(const IComparer<T>* comparer) override { Sort(0, _size, comparer); }
    void Sort() override { Sort(0, _size, nullptr); }

    // --- storage management ---
    // Shrinks the array to exactly size() slots when 0 < size < capacity.
    void Trim();
    // A new array with the items in order.
    std::vector<T> ToArray() const { return std::vector<T>(buffer.get(), buffer.get() + _size); }
    // On a non-empty list: resets the used slots and drops the array. An empty list is left as is.
    void Dispose();

    // --- enumeration ---
    Enumerator GetEnumerator() const { return Enumerator{this, 0, T{}}; }
    T* begin() { return buffer.get(); }
    T* end() { return buffer.get() + _size; }
    const T* begin() const { return buffer.get(); }
    const T* end() const { return buffer.get() + _size; }

    // Shared by every list of this element type for Sort(comparison).
    static inline FunctorComparer<T> comparer;

private:
    int GrownCapacity() const;
    void Reallocate(int newCapacity);
    void AllocateMore() { Reallocate(GrownCapacity()); }
    void AllocateMore(int minCapacity);
    bool Overlaps(const T* data, std::size_t count) const;
    static bool LessByDefault(const T& x, const T& y);
    // GCC 12 warns of an uninitialised temporary inside its speculative inlining of this virtual
    // call for element types with internal linkage; there is none in the source.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuninitialized"
    struct ComparerLess {
        const IComparer<T>* by;
        bool operator()(const T& x, const T& y) const { return by->Compare(x, y) < 0; }
    };
#pragma GCC diagnostic pop

    std::unique_ptr<T[]> buffer;
    int capacity = 0;
    int _size = 0;
};

// ---------------------------------------------------------------------------------------------

template <class T> bool TBetterList<T>::Enumerator::MoveNext() {
    if (list != nullptr && index < list->_size) {
        current = list->buffer[index];
        ++index;
        return true;
    }
    index = (list != nullptr ? list->_size : 0) + 1;
    current = T{};
    return false;
}

template <class T> const T& TBetterList<T>::Enumerator::Current() const {
    if (list == nullptr || index == 0 || index == list->_size + 1)
        throw InvalidOperationException(ExceptionResource::InvalidOperation_EnumOpCantHappen);
    return current;
}

template <class T> void TBetterList<T>::Enumerator::Reset() {
    index = 0;
    current = T{};
}

template <class T> TBetterList<T>::TBetterList(int capacity) {
    if (capacity < 0)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (capacity > 0)
        Reallocate(capacity);
}

template <class T> TBetterList<T>::TBetterList(std::initializer_list<T> items) {
    InsertRange(0, items);
}

template <class T> TBetterList<T>::TBetterList(const TBetterList& other) : addPlace(other.addPlace) {
    if (other._size > 0) {
        Reallocate(other._size);
        std::copy(other.buffer.get(), other.buffer.get() + other._size, buffer.get());
        _size = other._size;
    }
}

template <class T> TBetterList<T>& TBetterList<T>::operator=(const TBetterList& other) {
    if (this != &other) {
        TBetterList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

template <class T>
TBetterList<T>::TBetterList(TBetterList&& other) noexcept
    : addPlace(other.addPlace), buffer(std::move(other.buffer)), capacity(other.capacity),
      _size(other._size) {
    other.capacity = 0;
    other._size = 0;
}

template <class T> TBetterList<T>& TBetterList<T>::operator=(TBetterList&& other) noexcept {
    if (this != &other) {
        addPlace = other.addPlace;
        buffer = std::move(other.buffer);
        capacity = other.capacity;
        _size = other._size;
        other.capacity = 0;
        other._size = 0;
    }
    return *this;
}

template <class T> T& TBetterList<T>::operator[](int index) {
    if (index < 0 || index >= _size)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    return buffer[index];
}

template <class T> const T& TBetterList<T>::operator[](int index) const {
    if (index < 0 || index >= _size)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    return buffer[index];
}

template <class T> void TBetterList<T>::Add(T item) {
    // The item is a copy already, so growing cannot invalidate it even if it came from this list.
    if (_size == capacity)
        AllocateMore();
    buffer[_size++] = std::move(item);
}

template <class T> T TBetterList<T>::Pop() {
    if (_size == 0)
        return T{};
    --_size;
    T item = std::move(buffer[_size]);
    buffer[_size] = T{};
    return item;
}

template <class T> T TBetterList<T>::Peek() {
    if (_size == 0)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    return buffer[_size - 1];
}

template <class T> void TBetterList<T>::Insert(int index, T item) {
    if (index < 0 || index > _size)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    if (_size == capacity)
        AllocateMore();
    std::move_backward(buffer.get() + index, buffer.get() + _size, buffer.get() + _size + 1);
    buffer[index] = std::move(item);
    ++_size;
}

template <class T> void TBetterList<T>::RemoveAt(int index) {
    if (index < 0 || index >= _size)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    std::move(buffer.get() + index + 1, buffer.get() + _size, buffer.get() + index);
    --_size;
    buffer[_size] = T{};
}

template <class T> bool TBetterList<T>::Remove(const T& item) {
    int index = IndexOf(item);
    if (index < 0)
        return false;
    RemoveAt(index);
    return true;
}

template <class T> void TBetterList<T>::InsertRange(int index, std::span<const T> collection) {
    if (index < 0 || index > _size)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    if (collection.empty())
        return;
    // Inserting (part of) this list into itself: take a copy before the array moves.
    if (Overlaps(collection.data(), collection.size())) {
        std::vector<T> copy(collection.begin(), collection.end());
        InsertRange(index, std::span<const T>(copy));
        return;
    }
    const int count = static_cast<int>(collection.size());
    AllocateMore(_size + count);
    std::move_backward(buffer.get() + index, buffer.get() + _size, buffer.get() + _size + count);
    std::copy(collection.begin(), collection.end(), buffer.get() + index);
    _size += count;
}

template <class T> void TBetterList<T>::InsertRange(int index, std::initializer_list<T> collection) {
    InsertRange(index, std::span<const T>(collection.begin(), collection.size()));
}

template <class T> void TBetterList<T>::InsertRange(int index, const TBetterList* collection) {
    if (collection == nullptr)
        throw ArgumentNullException("collection");
    InsertRange(index, std::span<const T>(collection->buffer.get(), collection->_size));
}

template <class T> void TBetterList<T>::RemoveRange(int index, int count) {
    if (index < 0 || count < 0)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (_size - index < count)
        throw ArgumentException(ExceptionResource::Argument_InvalidOffLen);
    if (count == 0)
        return;
    std::move(buffer.get() + index + count, buffer.get() + _size, buffer.get() + index);
    std::fill(buffer.get() + _size - count, buffer.get() + _size, T{});
    _size -= count;
}

template <class T> TBetterList<T> TBetterList<T>::GetRange(int index, int count) const {
    if (index < 0 || count < 0)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (_size - index < count)
        throw ArgumentException(ExceptionResource::Argument_InvalidOffLen);
    TBetterList range(count);
    std::copy(buffer.get() + index, buffer.get() + index + count, range.buffer.get());
    range._size = count;
    return range;
}

template <class T> void TBetterList<T>::Reverse(int index, int count) {
    if (index < 0 || count < 0)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (_size - index < count)
        throw ArgumentException(ExceptionResource::Argument_InvalidOffLen);
    std::reverse(buffer.get() + index, buffer.get() + index + count);
}

template <class T> int TBetterList<T>::IndexOf(const T& item) const {
    for (int i = 0; i < _size; ++i)
        if (buffer[i] == item)
            return i;
    return -1;
}

template <class T> T TBetterList<T>::Find(const Predicate<T>& match) const {
    if (!match)
        throw ArgumentNullException("match");
    for (int i = 0; i < _size; ++i)
        if (match(buffer[i]))
            return buffer[i];
    return T{};
}

template <class T> T TBetterList<T>::FindLast(const Predicate<T>& match) const {
    if (!match)
        throw ArgumentNullException("match");
    for (int i = _size - 1; i >= 0; --i)
        if (match(buffer[i]))
            return buffer[i];
    return T{};
}

template <class T> TBetterList<T> TBetterList<T>::FindAll(const Predicate<T>& match) const {
    if (!match)
        throw ArgumentNullException("match");
    TBetterList found;
    for (int i = 0; i < _size; ++i)
        if (match(buffer[i]))
            found.Add(buffer[i]);
    return found;
}

template <class T> int TBetterList<T>::FindIndex(int startIndex, int count, const Predicate<T>& match) const {
    if (startIndex < 0 || startIndex > _size)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    if (count < 0 || startIndex > _size - count)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Count);
    if (!match)
        throw ArgumentNullException("match");
    for (int i = startIndex; i < startIndex + count; ++i)
        if (match(buffer[i]))
            return i;
    return -1;
}

template <class T> int TBetterList<T>::FindIndex(int startIndex, const Predicate<T>& match) const {
    return FindIndex(startIndex, _size - startIndex, match);
}

template <class T> int TBetterList<T>::FindIndex(const Predicate<T>& match) const {
    return FindIndex(0, _size, match);
}

template <class T>
int TBetterList<T>::FindLastIndex(int startIndex, int count, const Predicate<T>& match) const {
    if (!match)
        throw ArgumentNullException("match");
    if (_size == 0) {
        // An empty list accepts only the "before the start" position that FindLastIndex(match) passes.
        if (startIndex != -1)
            throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    } else if (startIndex < 0 || startIndex >= _size) {
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Index);
    }
    if (count < 0 || startIndex - count + 1 < 0)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_Count);
    for (int i = startIndex; i > startIndex - count; --i)
        if (match(buffer[i]))
            return i;
    return -1;
}

template <class T> int TBetterList<T>::FindLastIndex(int startIndex, const Predicate<T>& match) const {
    return FindLastIndex(startIndex, startIndex + 1, match);
}

template <class T> int TBetterList<T>::FindLastIndex(const Predicate<T>& match) const {
    return FindLastIndex(_size - 1, _size, match);
}

template <class T> int TBetterList<T>::RemoveAll(const Predicate<T>& match) {
    if (!match)
        throw ArgumentNullException("match");
    int kept = 0;
    for (int i = 0; i < _size; ++i) {
        if (match(buffer[i]))
            continue;
        if (kept != i)
            buffer[kept] = std::move(buffer[i]);
        ++kept;
    }
    const int removed = _size - kept;
    std::fill(buffer.get() + kept, buffer.get() + _size, T{});
    _size = kept;
    return removed;
}

template <class T> void TBetterList<T>::Sort(const Comparison<T>& comparison) {
    if (!comparison)
        throw ArgumentNullException("comparison");
    if (_size == 0)
        return;
    comparer.SetComparison(comparison);
    Sort(0, _size, &comparer);
}

template <class T> void TBetterList<T>::Sort(int index, int count, const IComparer<T>* by) {
    if (index < 0 || count < 0)
        throw ArgumentOutOfRangeException(ExceptionResource::ArgumentOutOfRange_NeedNonNegNum);
    if (_size - index < count)
        throw ArgumentException(ExceptionResource::Argument_InvalidOffLen);
    if (count < 2)
        return;
    // Stable sort: a comparison that is not a strict weak order gives a strange order, never a
    // read outside the array.
    T* first = buffer.get() + index;
    if (by != nullptr)
        std::stable_sort(first, first + count, ComparerLess{by});
    else
        std::stable_sort(first, first + count, &TBetterList::LessByDefault);
}

template <class T> void TBetterList<T>::Trim() {
    if (_size > 0 && _size < capacity)
        Reallocate(_size);
}

template <class T> void TBetterList<T>::Dispose() {
    if (_size == 0)
        return;
    buffer.reset();
    capacity = 0;
    _size = 0;
}

template <class T> int TBetterList<T>::GrownCapacity() const {
    if (!buffer)
        return defaultCapacity;
    const int next = addPlace != 0 ? capacity + addPlace : capacity * 2;
    // A negative step must still make room for the item that triggered the growth.
    return std::max({defaultCapacity, next, capacity + 1});
}

template <class T> void TBetterList<T>::Reallocate(int newCapacity) {
    std::unique_ptr<T[]> grown(new T[newCapacity]());
    std::move(buffer.get(), buffer.get() + _size, grown.get());
    buffer = std::move(grown);
    capacity = newCapacity;
}

template <class T> void TBetterList<T>::AllocateMore(int minCapacity) {
    if (capacity >= minCapacity)
        return;
    Reallocate(std::max(minCapacity, GrownCapacity()));
}

template <class T> bool TBetterList<T>::Overlaps(const T* data, std::size_t count) const {
    if (!buffer || data == nullptr || count == 0)
        return false;
    std::less<const T*> before;
    const T* first = buffer.get();
    const T* last = buffer.get() + capacity;
    return !before(data, first) && before(data, last);
}

template <class T> bool TBetterList<T>::LessByDefault(const T& x, const T& y) {
    if constexpr (requires { static_cast<bool>(x < y); })
        return x < y;
    else
        throw InvalidOperationException(ExceptionResource::InvalidOperation_IComparerFailed);
}

} // namespace Kestrel::Framework::STL

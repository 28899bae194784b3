#pragma once
// TPooledList<T>: the slot-stable list for reference-like elements. T is a nullable handle: a raw
// pointer, a std::shared_ptr, or a delegate type whose default value is "no target"; T{} marks an
// empty slot and an item equal to T{} counts as absent. So TPooledList<Listener*> holds pointers
// (nullptr = empty slot), TPooledList<std::shared_ptr<X>> shares ownership with the slots.
// T must be default-constructible, copyable and equality-comparable. See TPooledListBase.
#include "framework/stl/TPooledListBase.h"

namespace Kestrel::Framework::STL {

template <class T> class TPooledList : public TPooledListBase<T> {
public:
    // Four empty slots.
    TPooledList() : TPooledListBase<T>(TPooledListBase<T>::defaultCapacity, T{}) {}
    // `capacity` empty slots; 0 allocates nothing; negative raises the argument error "capacity".
    explicit TPooledList(int capacity) : TPooledListBase<T>(capacity, T{}) {}
};

} // namespace Kestrel::Framework::STL

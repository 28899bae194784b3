#pragma once
// TPooledValueList<T>: the slot-stable list for plain values. An empty slot holds the list's
// defaultValue, fixed at construction; that value itself therefore cannot be stored (it counts as
// absent and is ignored, as null is by TPooledList). See TPooledListBase.
#include "framework/stl/TPooledListBase.h"

#include <utility>

namespace Kestrel::Framework::STL {

template <class T> class TPooledValueList : public TPooledListBase<T> {
public:
    // `capacity` slots holding defaultValue; 0 allocates nothing; negative raises "capacity".
    TPooledValueList(int capacity, T defaultValue) : TPooledListBase<T>(capacity, std::move(defaultValue)) {}

    // The value an empty slot holds.
    const T& defaultValue() const { return this->emptyValue; }
};

} // namespace Kestrel::Framework::STL

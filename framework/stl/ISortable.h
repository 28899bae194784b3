#pragma once
// In-place sorting of a container. A comparer returns a negative number, zero or a positive
// number as x orders before, with or after y; an absent comparer means the element type's own
// ordering (operator<).
#include <functional>

namespace Kestrel::Framework::STL {

template <class T> using Comparison = std::function<int(const T&, const T&)>;

// An ordering object, the counterpart of a Comparison that can be passed by pointer.
template <class T> class IComparer {
public:
    virtual ~IComparer() = default;
    virtual int Compare(const T& x, const T& y) const = 0;
};

template <class T> class ISortable {
public:
    virtual ~ISortable() = default;

    // Sorts [index, index + count); nullptr sorts by operator<.
    virtual void Sort(int index, int count, const IComparer<T>* comparer) = 0;
    // Sorts all items; nullptr sorts by operator<.
    virtual void Sort(const IComparer<T>* comparer) = 0;
    // Sorts all items by operator<.
    virtual void Sort() = 0;
};

} // namespace Kestrel::Framework::STL

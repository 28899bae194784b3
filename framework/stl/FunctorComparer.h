#pragma once
// Adapts a comparison function to the IComparer interface, so that code taking a comparer object
// can be given a lambda. The function can be swapped, which lets one comparer be reused without
// allocating a new adapter for every sort.
#include "framework/stl/ArgumentException.h"
#include "framework/stl/ISortable.h"

#include <utility>

namespace Kestrel::Framework::STL {

template <class T> class FunctorComparer : public IComparer<T> {
public:
    FunctorComparer() = default;
    explicit FunctorComparer(Comparison<T> value) { SetComparison(std::move(value)); }

    // Calls the held function; with none held it raises the missing-argument error "comparison".
    int Compare(const T& x, const T& y) const override { return comparison(x, y); }
    // Replaces the held function; an empty one leaves the comparer without a comparison.
    void SetComparison(Comparison<T> value) {
        if (value)
            comparison = std::move(value);
        else
            comparison = &FunctorComparer::NoComparison;
    }

private:
    static int NoComparison(const T&, const T&) { throw ArgumentNullException("comparison"); }

    // Never empty, so that Compare has no "empty function" path of its own.
    Comparison<T> comparison = &FunctorComparer::NoComparison;
};

} // namespace Kestrel::Framework::STL

#pragma once
// Searches by predicate. A predicate that is empty is a programming error ("match"); ranges are
// (startIndex, count) pairs, searched forwards by FindIndex and backwards by FindLastIndex.
#include <functional>

namespace Kestrel::Framework::STL {

template <class T> using Predicate = std::function<bool(const T&)>;

template <class T> class IMatch {
public:
    virtual ~IMatch() = default;

    // First / last item the predicate accepts, or the default value.
    virtual T Find(const Predicate<T>& match) const = 0;
    virtual T FindLast(const Predicate<T>& match) const = 0;

    // Index of the first accepted item in [startIndex, startIndex + count), or -1.
    virtual int FindIndex(int startIndex, int count, const Predicate<T>& match) const = 0;
    virtual int FindIndex(int startIndex, const Predicate<T>& match) const = 0;
    virtual int FindIndex(const Predicate<T>& match) const = 0;

    // Index of the last accepted item in (startIndex - count, startIndex], or -1.
    virtual int FindLastIndex(int startIndex, int count, const Predicate<T>& match) const = 0;
    virtual int FindLastIndex(int startIndex, const Predicate<T>& match) const = 0;
    virtual int FindLastIndex(const Predicate<T>& match) const = 0;

    // Whether any item is accepted.
    virtual bool Exists(const Predicate<T>& match) const = 0;
    // Removes every accepted item, keeping the order of the rest; returns how many went.
    virtual int RemoveAll(const Predicate<T>& match) = 0;
};

} // namespace Kestrel::Framework::STL

#pragma once
// Stack access to a container: what the free lists and the growable list share.

namespace Kestrel::Framework::STL {

template <class T> class IPool {
public:
    virtual ~IPool() = default;

    // Puts an item on top.
    virtual void Push(T item) = 0;
    // Removes and returns the top item.
    virtual T Pop() = 0;
    // Returns the top item without removing it.
    virtual T Peek() = 0;
};

} // namespace Kestrel::Framework::STL

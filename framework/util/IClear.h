#pragma once
// A record that can be reset to its freshly made state, so that a pool can hand it out again.

namespace Kestrel::Framework::Utility {

class IClear {
public:
    virtual ~IClear() = default;
    // Resets every field to the value a new object has.
    virtual void Clear() = 0;
};

} // namespace Kestrel::Framework::Utility

#pragma once
// A front's operations given as a struct of delegates (the board controller's operations, a
// test's listeners), installed on Front<Ops> for as long as the holder lives. The operations
// live on the heap so that the holder can move (into a member) without the front losing them.
#include "framework/interface/Front.h"

#include <memory>
#include <utility>

template <class Ops> class InstalledOperations {
public:
    using Front = Kestrel::Framework::Interface::Front<Ops>;

    InstalledOperations() = default;
    explicit InstalledOperations(Ops operations)
        : m_Operations(std::make_unique<Ops>(std::move(operations))), m_Token(Front::Install(*m_Operations)) {
    }

    // Uninstalls now.
    void Reset() {
        m_Token.Reset();
        m_Operations.reset();
    }
    bool IsInstalled() const { return m_Token.IsInstalled(); }

private:
    std::unique_ptr<Ops> m_Operations;
    typename Front::Token m_Token; // after the operations: uninstalled before they go
};

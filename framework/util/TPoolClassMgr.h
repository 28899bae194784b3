#pragma once
// TPoolClassMgr: the registry of every record pool's ClearPool, so that memory held by idle
// pooled records can be given back in one call (DoClear), e.g. on a low-memory warning.
//
// Registration may come from any thread (a thread-safe pool sets itself up wherever it is first
// used), so the list is guarded; DoClear runs the callbacks outside the guard, on a snapshot, so
// a callback may register or remove callbacks. A function registered twice is kept once.
#include "framework/util/TSingleton.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Kestrel::Framework::Utility {

class TPoolClassMgr : public TSingleton<TPoolClassMgr> {
public:
    using ClearFunction = void (*)();

    // Adds a callback at the end; nullptr and a callback already registered are ignored.
    void RegisterClearFunction(ClearFunction callback);
    // Removes a callback; an unknown one is ignored.
    void UnRegisterClearFunction(ClearFunction callback);
    // Calls every registered callback once, in registration order.
    void DoClear();
    // How many callbacks are registered.
    int Count() const;

private:
    mutable std::mutex mutex;
    std::shared_ptr<const std::vector<ClearFunction>> callbacks =
        std::make_shared<std::vector<ClearFunction>>();
};

} // namespace Kestrel::Framework::Utility

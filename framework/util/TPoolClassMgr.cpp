/*
 * Keeps the callback list as a vector that is never edited in place: registering and removing copy
 * it, change the copy and swap the pointer under the mutex. DoClear therefore holds the lock just
 * long enough to copy the pointer.
 */
#include "framework/util/TPoolClassMgr.h"

#include <algorithm>

namespace Kestrel::Framework::Utility {

void TPoolClassMgr::RegisterClearFunction(ClearFunction callback) {
    if (callback == nullptr)
        return;
    std::lock_guard lock(mutex);
    if (std::find(callbacks->begin(), callbacks->end(), callback) != callbacks->end())
        return;
    auto next = std::make_shared<std::vector<ClearFunction>>(*callbacks);
    next->push_back(callback);
    callbacks = std::move(next);
}

void TPoolClassMgr::UnRegisterClearFunction(ClearFunction callback) {
    std::lock_guard lock(mutex);
    auto found = std::find(callbacks->begin(), callbacks->end(), callback);
    if (found == callbacks->end())
        return;
    auto next = std::make_shared<std::vector<ClearFunction>>(*callbacks);
    // The index found in the old vector also fits the copy, as the lock is still held.
    next->erase(next->begin() + (found - callbacks->begin()));
    callbacks = std::move(next);
}

void TPoolClassMgr::DoClear() {
    std::shared_ptr<const std::vector<ClearFunction>> snapshot;
    {
        std::lock_guard lock(mutex);
        snapshot = callbacks;
    }
    // A callback removed during this loop still runs in this pass.
    for (ClearFunction callback : *snapshot)
        callback();
}

int TPoolClassMgr::Count() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(callbacks->size());
}

} // namespace Kestrel::Framework::Utility

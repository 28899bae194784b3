/*
 * Runs a completion callback at once or stores it; empty ones are dropped, since calling one would
 * throw.
 */
#include "engine/scene/AsyncOperation.h"

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
    if (!callback)
        return;
    if (m_Done) {
        callback(*this);
        return;
    }
    m_Completed.push_back(std::move(callback));
}

} // namespace Engine

/*
 * Keeps the installed interop and the message queue in function-local statics, built on first use.
 * An implementation has to be installed before Get is called, while Messages works without one.
 */
#include "engine/java/JavaInterop.h"

#include "engine/app/FrameSystem.h"

#include <stdexcept>

namespace Engine {

namespace {
std::shared_ptr<IJavaInterop>& Installed() {
    static std::shared_ptr<IJavaInterop> installed;
    return installed;
}
} // namespace

IJavaInterop& JavaInterop::Get() {
    auto& installed = Installed();
    if (!installed) {
        throw std::logic_error("JavaInterop: no Java interop installed");
    }
    return *installed;
}

bool JavaInterop::IsInstalled() {
    return Installed() != nullptr;
}

void JavaInterop::Install(std::shared_ptr<IJavaInterop> interop) {
    // Drops the previous share; a reference from Get does not keep the old implementation alive.
    Installed() = std::move(interop);
}

JavaMessageQueue& JavaInterop::Messages() {
    static JavaMessageQueue queue;
    // Lives until the process ends, like the queue, so it never has to unregister.
    struct Pump final : IFrameSystem {
        void Tick(float, float) override { queue.Pump(); }
    };
    static Pump pump;
    // Tested on each call, so a pump that is no longer registered gets registered again.
    if (!FrameSystems::IsRegistered(pump)) {
        FrameSystems::Register(pump, FramePhase::EarlyUpdate, 150);
    }
    return queue;
}

} // namespace Engine

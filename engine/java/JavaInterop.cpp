#include "engine/java/JavaInterop.h"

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
    Installed() = std::move(interop);
}

JavaMessageQueue& JavaInterop::Messages() {
    static JavaMessageQueue queue;
    return queue;
}

} // namespace Engine

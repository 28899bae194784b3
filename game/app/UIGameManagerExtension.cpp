#include "game/app/UIGameManagerExtension.h"

namespace {

struct Installed {
    const void* owner = nullptr;
    UIGameManagerExtension::Operations operations;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

void Call(Engine::Delegate<void()> UIGameManagerExtension::Operations::*operation) {
    const Engine::Delegate<void()> call = Current().operations.*operation;
    if (call)
        call();
}

} // namespace

void UIGameManagerExtension::Install(const void* owner, Operations operations) {
    Current() = Installed{owner, std::move(operations)};
}

void UIGameManagerExtension::Uninstall(const void* owner) {
    if (Current().owner == owner)
        Current() = Installed{};
}

bool UIGameManagerExtension::IsInstalled() {
    return Current().owner != nullptr;
}

void UIGameManagerExtension::UpdateTextExp() {
    Call(&Operations::UpdateTextExp);
}

void UIGameManagerExtension::UpdateTextLevel() {
    Call(&Operations::UpdateTextLevel);
}

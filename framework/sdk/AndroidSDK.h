#pragma once
// The base SDK role of the phone build: "setLogLevel" (int) and "exitGame" on the SDK plug-in.
// Each call is one instance call on the SDK plug-in object (AndroidHelper::GetSDKPlugin, copied at
// construction) through the engine's Java interop; Java's results come back unchanged and its
// errors reach the caller. Without a plug-in object both calls are skipped.
#include "engine/java/JavaObject.h"
#include "framework/sdk/ISDK.h"

namespace Kestrel::Framework::SDK {

class AndroidSDK : public Interface::ISDK {
public:
    AndroidSDK();
    void SetLogLevel(int minLevel) override;
    void ExitGame() override;

    Engine::JavaObject plugin;
};

} // namespace Kestrel::Framework::SDK

#pragma once
// The base SDK role without a native SDK: there is no native log level to set and quitting is
// the application's business, so both calls do nothing.
#include "framework/sdk/ISDK.h"

namespace Kestrel::Framework::SDK {

class StandaloneSDK : public Interface::ISDK {
public:
    void SetLogLevel(int minLevel) override { (void)minLevel; }
    void ExitGame() override {}
};

} // namespace Kestrel::Framework::SDK

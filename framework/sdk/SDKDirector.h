#pragma once
// The fixed construction sequence of an SDK bundle: base, channel, user, log, ad, crash log,
// share, always all seven and in this order, whatever a builder does in each step. The
// director keeps nothing; the caller takes the bundle from the builder.
#include "framework/sdk/ISDKBuilder.h"

namespace Kestrel::Framework::SDK {

class SDKDirector {
public:
    SDKDirector() = delete;
    static void Construct(Interface::ISDKBuilder& builder);
};

} // namespace Kestrel::Framework::SDK

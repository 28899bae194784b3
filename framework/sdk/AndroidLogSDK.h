#pragma once
// The analytics role of the phone build: "getSubChannel" (String, null kept), "setUserUniqueID",
// "onEventRegister", "onGameAddiction", "onEventPurchase" and the three ad-event reports.
// Each call is one instance call on the SDK plug-in object (AndroidHelper::GetSDKPlugin, copied at
// construction) through the engine's Java interop; Java's results come back unchanged and its
// errors reach the caller.
// Without a plug-in object calls do nothing and GetSubChannel gives no string.
#include "engine/java/JavaObject.h"
#include "framework/sdk/ILogSDK.h"

namespace Kestrel::Framework::SDK {

class AndroidLogSDK : public Interface::ILogSDK {
public:
    AndroidLogSDK();
    std::optional<std::string> GetSubChannel() override;
    void SetUserUniqueID(std::string_view uuid) override;
    void OnEventRegister(std::string_view method, bool suc) override;
    void OnGameAddiction(std::string_view eventName, std::string_view jsonParams) override;
    void OnEventPurchase(std::string_view productType, std::string_view prodcutName,
                         std::string_view productId, int productNum, std::string_view productChannel,
                         std::string_view productCoinType, int productCoin, bool suc) override;
    void AdButtonClick(std::string_view ad_type, std::string_view ad_position_type,
                       std::string_view ad_position) override;
    void AdShow(std::string_view ad_type, std::string_view ad_position_type,
                std::string_view ad_position) override;
    void AdShowEnd(std::string_view ad_type, std::string_view ad_position_type, std::string_view ad_position,
                   std::string_view result) override;

    Engine::JavaObject plugin;
};

} // namespace Kestrel::Framework::SDK

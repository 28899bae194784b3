/*
 * Abstract analytics role that AnySDK's analytics calls go through. Apart from one query the calls
 * return nothing, so a caller gets no result to check. Texts arrive as views, so an implementation
 * must copy whatever it keeps after the call returns.
 */
#pragma once
// Analytics events of the native SDK. GetSubChannel is nullopt for Java null, and the facade
// keeps it that way.
#include <optional>
#include <string>
#include <string_view>

namespace Kestrel::Framework::Interface {

class ILogSDK {
public:
    virtual ~ILogSDK() = default;
    virtual std::optional<std::string> GetSubChannel() = 0;
    virtual void SetUserUniqueID(std::string_view uuid) = 0;
    // After the first login AnySDKReceiver sends this through the facade, following
    // SetUserUniqueID.
    virtual void OnEventRegister(std::string_view method, bool suc) = 0;
    virtual void OnGameAddiction(std::string_view eventName, std::string_view jsonParams) = 0;
    // Neighbouring parameters share a type, so swapped arguments still compile; check the order at
    // each call.
    virtual void OnEventPurchase(std::string_view productType, std::string_view prodcutName,
                                 std::string_view productId, int productNum, std::string_view productChannel,
                                 std::string_view productCoinType, int productCoin, bool suc) = 0;
    virtual void AdButtonClick(std::string_view ad_type, std::string_view ad_position_type,
                               std::string_view ad_position) = 0;
    virtual void AdShow(std::string_view ad_type, std::string_view ad_position_type,
                        std::string_view ad_position) = 0;
    virtual void AdShowEnd(std::string_view ad_type, std::string_view ad_position_type,
                           std::string_view ad_position, std::string_view result) = 0;
};

} // namespace Kestrel::Framework::Interface

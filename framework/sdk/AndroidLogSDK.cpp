/*
 * Passes analytics events to the Java plug-in as they happen, one Java call per event, with
 * nothing queued or retried here. The methods share the plug-in object fetched by the constructor
 * and test it before calling. Values travel by position in the braced lists, so the order there is
 * the contract with the Java side.
 */
#include "framework/sdk/AndroidLogSDK.h"

#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

namespace Kestrel::Framework::SDK {

AndroidLogSDK::AndroidLogSDK() : plugin(AndroidHelper::GetSDKPlugin()) {}

std::optional<std::string> AndroidLogSDK::GetSubChannel() {
    // The one method here that returns something. A missing plug-in and a Java null both come back
    // as an empty optional.
    return plugin.IsNull() ? std::nullopt : Engine::JavaInterop::Get().CallString(plugin, "getSubChannel");
}

void AndroidLogSDK::SetUserUniqueID(std::string_view uuid) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "setUserUniqueID", {uuid});
}

void AndroidLogSDK::OnEventRegister(std::string_view method, bool suc) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "onEventRegister", {method, suc});
}

// jsonParams goes over as plain text; it is neither parsed nor checked here.
void AndroidLogSDK::OnGameAddiction(std::string_view eventName, std::string_view jsonParams) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "onGameAddiction", {eventName, jsonParams});
}

void AndroidLogSDK::OnEventPurchase(std::string_view productType, std::string_view prodcutName,
                                    std::string_view productId, int productNum,
                                    std::string_view productChannel, std::string_view productCoinType,
                                    int productCoin, bool suc) {
    // The order is three strings, a number, two strings, a number and a flag. Swapping two
    // neighbouring strings would still compile, so keep this list in step with the Java method
    // when changing either.
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "onEventPurchase",
                                            {productType, prodcutName, productId, productNum, productChannel,
                                             productCoinType, productCoin, suc});
}

void AndroidLogSDK::AdButtonClick(std::string_view ad_type, std::string_view ad_position_type,
                                  std::string_view ad_position) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "adButtonClick",
                                            {ad_type, ad_position_type, ad_position});
}

void AndroidLogSDK::AdShow(std::string_view ad_type, std::string_view ad_position_type,
                           std::string_view ad_position) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "adShow", {ad_type, ad_position_type, ad_position});
}

// Takes the same three strings as AdShow, in the same order, followed by the result, which is also
// passed on unchecked.
void AndroidLogSDK::AdShowEnd(std::string_view ad_type, std::string_view ad_position_type,
                              std::string_view ad_position, std::string_view result) {
    if (!plugin.IsNull())
        Engine::JavaInterop::Get().CallVoid(plugin, "adShowEnd",
                                            {ad_type, ad_position_type, ad_position, result});
}

} // namespace Kestrel::Framework::SDK

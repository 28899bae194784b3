/*
 * Turns a share request into JSON text and hands it, with the platform number, to the Java
 * plug-in, whose yes or no becomes the result. The conversion is static and uses no plug-in
 * object, so it can run without the Java bridge.
 */
#include "framework/sdk/AndroidShareSDK.h"

#include "engine/java/JavaInterop.h"
#include "framework/sdk/AndroidHelper.h"

#include <nlohmann/json.hpp>

namespace GameUtil::SDK {

using Kestrel::Framework::SDK::AnySDKDefine;

AndroidShareSDK::AndroidShareSDK() : plugin(Kestrel::Framework::SDK::AndroidHelper::GetSDKPlugin()) {}

std::string AndroidShareSDK::ConvertShareContent(const Kestrel::Framework::SDK::ShareContent& content) {
    std::string text;
    std::string comment;
    std::string title;
    switch (content.ShareContentType()) {
    case AnySDKDefine::SDK_SHARE_CONTENT_TYPE_TEXT:
        text = content.Text();
        break;
    case AnySDKDefine::SDK_SHARE_CONTENT_TYPE_IMAGE:
        // A local path wins over the URL when both are set; when both are empty, the content is an
        // empty string.
        text = !content.ImagePath().empty() ? content.ImagePath() : content.ImageUrl();
        comment = content.Text();
        break;
    case AnySDKDefine::SDK_SHARE_CONTENT_TYPE_MUSIC:
        text = content.MusicUrl();
        comment = content.Text();
        break;
    // A video sends its URL alone; its text and title are not passed on.
    case AnySDKDefine::SDK_SHARE_CONTENT_TYPE_VIDEO:
        text = content.Url();
        break;
    case AnySDKDefine::SDK_SHARE_CONTENT_TYPE_WEB:
        text = content.Url();
        comment = content.Text();
        title = content.Title();
        break;
    // An unknown kind is not refused: its number still goes over as the type, with the other three
    // strings empty.
    default:
        break;
    }
    // ordered_json keeps the order of insertion, so these assignments fix the key order; plain
    // nlohmann::json would sort the keys. Unused fields are written as empty strings, so the four
    // keys are present for every kind.
    nlohmann::ordered_json json;
    json[std::string(AnySDKDefine::SDK_Share_Key_Type)] = std::to_string(content.ShareContentType());
    json[std::string(AnySDKDefine::SDK_Share_Key_Content)] = text;
    json[std::string(AnySDKDefine::SDK_Share_Key_Comment)] = comment;
    json[std::string(AnySDKDefine::SDK_Share_Key_Title)] = title;
    // Replace, not throw, on bad UTF-8 in a field: a share never fails on its text.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AndroidShareSDK::ShareContent(SharePlatormType platform,
                                   const Kestrel::Framework::SDK::ShareContent& content) {
    if (plugin.IsNull())
        return false;
    const std::string json = ConvertShareContent(content);
    return Engine::JavaInterop::Get().CallBool(plugin, "share", {static_cast<int>(platform), json});
}

bool AndroidShareSDK::IsSupportPlatform(SharePlatormType platform) {
    if (plugin.IsNull())
        return false;
    return Engine::JavaInterop::Get().CallBool(plugin, "isSupportPlatform", {static_cast<int>(platform)});
}

} // namespace GameUtil::SDK

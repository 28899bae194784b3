#pragma once
// What the SDK facade, its roles, the builders and the callback receiver share: the SDK
// function kinds, log levels, share platforms and ad outcomes, the ad result codes carried by
// ad-result messages, the share content kinds and keys, and the pooled result record raised
// on the UI event bus for every login, logout, login-state and ad message.
//
// SDKResultArgs records come from TEventArgs<SDKResultArgs>: the receiver takes one, raises the
// event with the record's pointer as payload, and clears and returns it right after the raise,
// so a listener copies what it needs and never keeps the pointer.
#include "framework/util/IClear.h"

#include <string>
#include <string_view>

namespace Kestrel::Framework::SDK {

class AnySDKDefine {
public:
    AnySDKDefine() = delete;

    // Which SDK function reports; the ad kinds are also the numbers passed to the ad plug-in.
    enum class SdkType : int {
        Unknown = 0,
        UserLogin = 1,
        RewardVideo = 25,
        Interstitial = 26,
        Splash = 27,
        Banner = 28,
        Feed = 29,
    };
    enum class LogLevel : int { All = 0, Debug = 1, Warning = 2, Info = 3, Error = 4, None = 5 };
    // There is no 8.
    enum class SharePlatormType : int {
        Unknown = 0,
        WeChat = 1,
        WeChatTimeline = 2,
        QQ = 3,
        QZone = 4,
        SinaWeiBo = 5,
        Moment = 6,
        Bili = 7,
        System = 9,
    };
    enum class AdResult : int { Success = 0, NoAd = 1, Error = 2, Interrupt = 3 };

    static constexpr int SDK_Result_Unknown = -12;

    // Ad result codes, the "code" of an ad-result message.
    static constexpr int SDK_AD_RESULT_UNKNOWN = -1;
    static constexpr int SDK_AD_RESULT_SUCCESS = 0;
    static constexpr int SDK_AD_RESULT_LOAD = 1;
    static constexpr int SDK_AD_RESULT_SHOW = 2;
    static constexpr int SDK_AD_RESULT_ERROR = 3;
    static constexpr int SDK_AD_RESULT_CLICK = 4;
    static constexpr int SDK_AD_RESULT_CACHE = 5;
    static constexpr int SDK_AD_RESULT_FINISH = 6;
    static constexpr int SDK_AD_RESULT_SKIP = 7;
    static constexpr int SDK_AD_RESULT_CLOSE = 8;
    static constexpr int SDK_AD_RESULT_REWARD = 9;

    // Share content kinds (ShareContent::ShareContentType) and share keys.
    static constexpr int SDK_SHARE_CONTENT_TYPE_TEXT = 1;
    static constexpr int SDK_SHARE_CONTENT_TYPE_IMAGE = 2;
    static constexpr int SDK_SHARE_CONTENT_TYPE_MUSIC = 3;
    static constexpr int SDK_SHARE_CONTENT_TYPE_VIDEO = 4;
    static constexpr int SDK_SHARE_CONTENT_TYPE_WEB = 5;
    static constexpr std::string_view SDK_Share_Key_Title = "title";
    static constexpr std::string_view SDK_Share_Key_Content = "content";
    static constexpr std::string_view SDK_Share_Key_Comment = "comment";
    static constexpr std::string_view SDK_Share_Key_Type = "type";

    // The result of one SDK message: which function, its code, and the native SDK's own code and
    // message as text.
    class SDKResultArgs : public Utility::IClear {
    public:
        SdkType type = SdkType::Unknown;
        int Code = 0;
        std::string SdkCode;
        std::string SdkMsg;

        void Clear() override {
            type = SdkType::Unknown;
            Code = 0;
            SdkCode.clear();
            SdkMsg.clear();
        }
    };

    // An event record with one code; unknown until set.
    class SDKCodeArgs : public Utility::IClear {
    public:
        int code = SDK_Result_Unknown;

        void Clear() override { code = SDK_Result_Unknown; }
    };
};

} // namespace Kestrel::Framework::SDK

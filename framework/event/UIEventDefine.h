#pragma once
// The ids of the UI event bus. NormalEvent: the SDK layer's results and the exception report
// entry (1000-1006); AdEvent: what the ad manager tells the ad views (1999-2006). The payload
// each event carries is named beside it; "none" events are raised with an empty std::any.
namespace Kestrel::Framework::Event {

class UIEventDefine {
public:
    class NormalEvent {
    public:
        static constexpr int SDK_LOGIN = 1000;              // SDKResultArgs*
        static constexpr int SDK_LOGIN_STATE_CHANGE = 1001; // SDKResultArgs*
        static constexpr int SDK_LOGOUT = 1002;             // SDKResultArgs*
        static constexpr int SDK_INIT_SUCCEED = 1003;       // none
        static constexpr int SDK_AD_RESULT = 1004;          // SDKResultArgs*
        static constexpr int SDK_LOG_ADDITION_1 = 1005;     // reserved
        static constexpr int REPORT_EXCEPTION = 1006;       // ReportExceptionArgs*, raised asynchronously
    };

    class AdEvent {
    public:
        static constexpr int AD_Banner_Load = 1999;
        static constexpr int AD_Banner_Show = 2000;
        static constexpr int AD_Banner_Hide = 2001;
        static constexpr int AD_Draw_Show = 2002;
        static constexpr int AD_Draw_Hide = 2003;
        static constexpr int AD_Draw_Request = 2004;
        static constexpr int AD_Splash_Show = 2005;
        static constexpr int AD_Splash_Hide = 2006;
    };
};

} // namespace Kestrel::Framework::Event

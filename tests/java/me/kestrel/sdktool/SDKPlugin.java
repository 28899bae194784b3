package me.kestrel.sdktool;

import java.util.HashMap;
import java.util.Map;

/**
 * Test stand-in for the makers' SDK plug-in: every method of its table, each recording its call
 * and answering like the plug-in - results at once, login and ad progress later as messages to
 * the engine's SDK receiver, sent from a Java thread in the order they happen.
 *
 * Answers are set with {@link #setAnswer}: "channelId", "channelAppId", "channelName",
 * "channelCustomParams", "sid", "uid", "loginParams", "subChannel", "isLogin", "share",
 * "supportPlatform" (values as text; {@link #setNullAnswer} for a null string);
 * "login" = "code|sdkCode|sdkMsg"; "ad.&lt;type&gt;" = "fill", "nofill" or "error|sdkCode|sdkMsg";
 * "fail.&lt;method&gt;" = a message: the method then throws IllegalStateException with it.
 */
public final class SDKPlugin {
    private static final Map<String, String> DEFAULTS = new HashMap<>();
    static {
        DEFAULTS.put("receiver", "AnySDKReceiver");
        DEFAULTS.put("channelId", "7");
        DEFAULTS.put("channelAppId", "app-7");
        DEFAULTS.put("channelName", "TestChannel");
        DEFAULTS.put("channelCustomParams", "{\"from\":\"test\"}");
        DEFAULTS.put("sid", "sid-1");
        DEFAULTS.put("uid", "uid-1");
        DEFAULTS.put("loginParams", "{\"token\":\"t\"}");
        DEFAULTS.put("subChannel", "sub-1");
        DEFAULTS.put("isLogin", "false");
        DEFAULTS.put("share", "true");
        DEFAULTS.put("supportPlatform", "true");
        DEFAULTS.put("login", "0|0|login ok");
    }
    private static final TestSupport support = new TestSupport(DEFAULTS);
    private static SDKPlugin instance;

    private SDKPlugin() {}

    public static synchronized SDKPlugin getInstance() {
        support.record("getInstance");
        if (instance == null) instance = new SDKPlugin();
        return instance;
    }

    // Test controls.
    public static int callCount() { return support.callCount(); }
    public static String call(int index) { return support.call(index); }
    public static String lastCall() { return support.lastCall(); }
    public static String allCalls() { return support.allCalls(); }
    public static void reset() { support.reset(); }
    public static void setAnswer(String key, String value) { support.setAnswer(key, value); }
    public static void setNullAnswer(String key) { support.setAnswer(key, null); }
    public static void awaitAnswers() throws Exception { TestSupport.awaitAnswers(); }
    public static void sendInitSucceed() { TestSupport.sendLater(support.answer("receiver"), "onSDKInitSucceed", ""); }

    // Base.
    public void setLogLevel(int minLevel) { support.record("setLogLevel", minLevel); }
    public void exitGame() { support.record("exitGame"); }

    // Channel.
    public int getChannelID() { support.record("getChannelID"); return support.intAnswer("channelId"); }
    public String getChannelAppId() { support.record("getChannelAppId"); return support.answer("channelAppId"); }
    public String getChannelName() { support.record("getChannelName"); return support.answer("channelName"); }
    public String getChannelCustomParams() { support.record("getChannelCustomParams"); return support.answer("channelCustomParams"); }

    // User.
    public void login() { support.record("login"); answerLogin("onLoginResult", support.answer("login")); }
    public void loginWithoutRealnameAuth() { support.record("loginWithoutRealnameAuth"); answerLogin("onLoginResult", support.answer("login")); }
    public void logout() {
        support.record("logout");
        support.setAnswer("isLogin", "false");
        answerLogin("onLogoutResult", "0|0|logout ok");
    }
    public boolean isLogin() { support.record("isLogin"); return support.boolAnswer("isLogin"); }
    public String getSid() { support.record("getSid"); return support.answer("sid"); }
    public void saveSid(String sid) { support.record("saveSid", sid); support.setAnswer("sid", sid); }
    public String getUid() { support.record("getUid"); return support.answer("uid"); }
    public void saveUid(String uid) { support.record("saveUid", uid); support.setAnswer("uid", uid); }
    public String getChannelLoginParams() { support.record("getChannelLoginParams"); return support.answer("loginParams"); }
    public void showAgreementWithLicence() { support.record("showAgreementWithLicence"); }
    public void showAgreementWithPrivacy() { support.record("showAgreementWithPrivacy"); }

    // Analytics.
    public String getSubChannel() { support.record("getSubChannel"); return support.answer("subChannel"); }
    public void setUserUniqueID(String uuid) { support.record("setUserUniqueID", uuid); }
    public void onEventRegister(String method, boolean suc) { support.record("onEventRegister", method, suc); }
    public void onGameAddiction(String eventName, String jsonParams) { support.record("onGameAddiction", eventName, jsonParams); }
    public void onEventPurchase(String productType, String prodcutName, String productId, int productNum,
                                String productChannel, String productCoinType, int productCoin, boolean suc) {
        support.record("onEventPurchase", productType, prodcutName, productId, productNum, productChannel,
                       productCoinType, productCoin, suc);
    }
    public void adButtonClick(String adType, String adPositionType, String adPosition) { support.record("adButtonClick", adType, adPositionType, adPosition); }
    public void adShow(String adType, String adPositionType, String adPosition) { support.record("adShow", adType, adPositionType, adPosition); }
    public void adShowEnd(String adType, String adPositionType, String adPosition, String result) {
        support.record("adShowEnd", adType, adPositionType, adPosition, result);
    }

    // Ads: the codes of each step, in the order the plug-in reports them.
    public void loadAd(int adType, String jsonData, int extraParam) {
        support.record("loadAd", adType, jsonData, extraParam);
        answerAd(adType, adType == 25 ? new int[] {1, 5} : new int[] {1});
    }
    public void hideAd(int adType) {
        support.record("hideAd", adType);
        String outcome = support.answer("ad." + adType);
        if ((adType == 28 || adType == 29) && (outcome == null || outcome.equals("fill"))) answerAd(adType, new int[] {8});
    }
    public void showAd(int adType) {
        support.record("showAd", adType);
        answerAd(adType, adType == 25 ? new int[] {2, 9, 8} : adType == 26 || adType == 27 ? new int[] {2, 8} : new int[] {2});
    }
    public void loadAndShowAd(int adType, String jsonData, int extraParam) {
        support.record("loadAndShowAd", adType, jsonData, extraParam);
        int[] codes = adType == 25 ? new int[] {1, 5, 2, 9, 8}
                    : adType == 26 || adType == 27 ? new int[] {1, 2, 8}
                    : new int[] {1, 2};
        answerAd(adType, codes);
    }

    // Crash reports and sharing.
    public void reportException(int type, String name, String reason, String stackTrace, boolean quitProgram) {
        support.record("reportException", type, name, reason, stackTrace, quitProgram);
    }
    public boolean share(int platform, String contentJson) { support.record("share", platform, contentJson); return support.boolAnswer("share"); }
    public boolean isSupportPlatform(int platform) { support.record("isSupportPlatform", platform); return support.boolAnswer("supportPlatform"); }

    private static void answerLogin(String method, String outcome) {
        String[] parts = outcome.split("\\|", 3);
        if (method.equals("onLoginResult") && parts[0].equals("0")) support.setAnswer("isLogin", "true");
        String payload = "{\"code\":" + parts[0] + ",\"sdkCode\":" + TestSupport.quote(parts[1]) + ",\"sdkMsg\":" + TestSupport.quote(parts[2]) + "}";
        TestSupport.sendLater(support.answer("receiver"), method, payload);
    }

    private static void answerAd(int adType, int[] codes) {
        String outcome = support.answer("ad." + adType);
        if (outcome == null) outcome = "fill";
        if (!outcome.equals("fill")) {
            String[] parts = outcome.equals("nofill") ? new String[] {"error", "99_20001", "no fill"} : outcome.split("\\|", 3);
            sendAd(adType, 3, parts[1], parts[2]);
            return;
        }
        for (int code : codes) sendAd(adType, code, "0", "");
    }

    private static void sendAd(int adType, int code, String sdkCode, String sdkMsg) {
        String payload = "{\"type\":" + adType + ",\"code\":" + code + ",\"sdkCode\":" + TestSupport.quote(sdkCode)
                       + ",\"sdkMsg\":" + TestSupport.quote(sdkMsg) + "}";
        TestSupport.sendLater(support.answer("receiver"), "onAdResult", payload);
    }
}

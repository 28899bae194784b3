package me.kestrel.sdktool;

import java.util.HashMap;
import java.util.Map;

/**
 * Test stand-in for the makers' device plug-in: the instance and its context, and every static
 * method of the device table, each recording its call. The native key-value store is a map;
 * permissions are a granted bit set that "requestPermission" extends when the answer
 * "grantOnRequest" is true. Device events go to the engine's device receiver from a Java thread.
 */
public final class EnginePlugin {
    /** What "getContext" hands out in place of an Android activity. */
    public static final class Context {
        public String describe() { return "test-context"; }
    }

    private static final Map<String, String> DEFAULTS = new HashMap<>();
    static {
        DEFAULTS.put("receiver", "DeviceReceiver");
        DEFAULTS.put("versionCode", "321");
        DEFAULTS.put("versionName", "3.2.1");
        DEFAULTS.put("jumpToAppMarket", "true");
        DEFAULTS.put("isNewVersion", "false");
        DEFAULTS.put("resetApp", "true");
        DEFAULTS.put("granted", "0");
        DEFAULTS.put("grantOnRequest", "true");
    }
    private static final TestSupport support = new TestSupport(DEFAULTS);
    private static final Map<String, Integer> store = new HashMap<>();
    private static EnginePlugin instance;
    private final Context context = new Context();

    private EnginePlugin() {}

    public static synchronized EnginePlugin instance() {
        support.record("instance");
        if (instance == null) instance = new EnginePlugin();
        return instance;
    }

    public Context getContext() { support.record("getContext"); return context; }

    // Test controls.
    public static int callCount() { return support.callCount(); }
    public static String call(int index) { return support.call(index); }
    public static String lastCall() { return support.lastCall(); }
    public static String allCalls() { return support.allCalls(); }
    public static synchronized void reset() { support.reset(); store.clear(); }
    public static void setAnswer(String key, String value) { support.setAnswer(key, value); }
    public static void awaitAnswers() throws Exception { TestSupport.awaitAnswers(); }
    public static void sendDeviceEvent(String event) {
        TestSupport.sendLater(support.answer("receiver"), "OnDeviceEvent",
                              "{\"type\":\"device\",\"event\":" + TestSupport.quote(event) + "}");
    }

    // The device table.
    public static synchronized void saveData(String key, int value) { support.record("saveData", key, value); store.put(key, value); }
    public static synchronized int readData(String key) { support.record("readData", key); return store.getOrDefault(key, 0); }
    public static synchronized void eraseData(String key) { support.record("eraseData", key); store.remove(key); }
    public static void vibrate(long time) { support.record("vibrate", time); }
    public static int getVersionCode() { support.record("getVersionCode"); return support.intAnswer("versionCode"); }
    public static String getVersionName() { support.record("getVersionName"); return support.answer("versionName"); }
    public static void gameStart() { support.record("gameStart"); }
    public static void restartApp() { support.record("restartApp"); }
    public static boolean jumpToAppMarket(String marketPackageName) { support.record("jumpToAppMarket", marketPackageName); return support.boolAnswer("jumpToAppMarket"); }
    public static boolean isNewVersion() { support.record("isNewVersion"); return support.boolAnswer("isNewVersion"); }
    public static boolean checkPermission(int type) {
        support.record("checkPermission", type);
        int granted = support.intAnswer("granted");
        return (granted & type) == type;
    }
    public static void requestPermission(int type, int code) {
        support.record("requestPermission", type, code);
        if (support.boolAnswer("grantOnRequest")) support.setAnswer("granted", Integer.toString(support.intAnswer("granted") | type));
    }
    public static void gotoPermissionSetting(int type, int code) { support.record("gotoPermissionSetting", type, code); }
    public static boolean resetApp() { support.record("resetApp"); return support.boolAnswer("resetApp"); }
}

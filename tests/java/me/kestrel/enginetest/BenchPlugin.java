package me.kestrel.enginetest;

/**
 * A plug-in object that does next to nothing, so that a benchmark of the bridge measures the
 * crossing and not the plug-in: the SDK plug-in's "getChannelID" and "loadAd" signatures.
 */
public final class BenchPlugin {
    private int lastLength;
    private int calls;

    public static BenchPlugin getInstance() { return new BenchPlugin(); }

    public int getChannelID() { return 31; }

    public void loadAd(int adType, String jsonData, int extraParam) {
        lastLength = jsonData.length() + adType + extraParam;
        calls++;
    }

    public int calls() { return calls; }
    public int lastLength() { return lastLength; }
}

package me.kestrel.enginetest;

import me.kestrel.engine.NativeBridge;

/**
 * What the engine's JNI tests call: echoes of every argument and result kind, overloads,
 * exceptions, objects, arrays and messages sent to the engine from Java threads.
 */
public final class Probe {
    private final String name;
    private static int counter;

    public Probe(String name) { this.name = name; }
    public Probe(int number) { this.name = "#" + number; }

    public String getName() { return name; }
    public int nameLength() { return name == null ? -1 : name.length(); }
    public Probe renamed(String suffix) { return new Probe(name + suffix); }

    public static Probe create(String name) { return new Probe(name); }
    public static Object nothing() { return null; }
    public static String nullString() { return null; }

    // Echoes.
    public static int echoInt(int v) { return v; }
    public static long echoLong(long v) { return v; }
    public static boolean not(boolean v) { return !v; }
    public static String echoString(String s) { return s; }
    public static int utf16Length(String s) { return s == null ? -1 : s.length(); }
    public static String describe(int a, long b, boolean c, String d) { return a + "," + b + "," + c + "," + d; }
    public static String codePoints(String s) {
        StringBuilder out = new StringBuilder();
        s.codePoints().forEach(cp -> out.append(out.length() == 0 ? "" : " ").append(Integer.toHexString(cp)));
        return out.toString();
    }
    public static String fromCodePoints(int a, int b) { return new String(Character.toChars(a)) + new String(Character.toChars(b)); }
    public static float half(int v) { return v / 2.0f; }

    // Overloads: which one a call lands on.
    public static String pick(String s) { return "String"; }
    public static String pick(Object o) { return "Object"; }
    public static String pick(int v) { return "int"; }
    public static String pick(long v) { return "long"; }
    public static String kindOf(Object o) { return o == null ? "null" : o.getClass().getName(); }

    // Arrays.
    public static int sum(int[] values) {
        int total = 0;
        for (int v : values) total += v;
        return total;
    }
    public static long sumLongs(long[] values) {
        long total = 0;
        for (long v : values) total += v;
        return total;
    }
    public static int countTrue(boolean[] values) {
        int n = 0;
        for (boolean v : values) if (v) n++;
        return n;
    }
    public static String join(String[] values) { return String.join(",", java.util.Arrays.asList(values).stream().map(String::valueOf).toArray(String[]::new)); }
    public static String names(Probe[] values) {
        StringBuilder out = new StringBuilder();
        for (Probe p : values) out.append(out.length() == 0 ? "" : ",").append(p == null ? "null" : p.name);
        return out.toString();
    }

    // Exceptions.
    public static void fail(String kind, String message) throws Exception {
        switch (kind) {
            case "state": throw new IllegalStateException(message);
            case "io": throw new java.io.IOException(message);
            case "plain": throw new RuntimeException();
            default: throw new IllegalArgumentException(message);
        }
    }
    public static int failingInt(String message) { throw new UnsupportedOperationException(message); }

    // State, to see that a call really ran.
    public static void bump() { counter++; }
    public static int counter() { return counter; }

    // Threads.
    public static String currentThreadName() { return Thread.currentThread().getName(); }
    public static int liveThreads() { return Thread.activeCount(); }

    /** Posts {@code count} messages with payloads "0", "1", ... from a new Java thread; returns when all are posted. */
    public static void sendFromThread(String object, String method, int count) throws InterruptedException {
        Thread sender = new Thread(() -> {
            for (int i = 0; i < count; i++) NativeBridge.sendMessage(object, method, Integer.toString(i));
        }, "probe-sender");
        sender.start();
        sender.join();
    }

    /** Two threads posting at once, each numbering its own messages: "a0", "a1"..., "b0", "b1"... */
    public static void sendFromTwoThreads(String object, String method, int count) throws InterruptedException {
        Thread a = new Thread(() -> { for (int i = 0; i < count; i++) NativeBridge.sendMessage(object, method, "a" + i); });
        Thread b = new Thread(() -> { for (int i = 0; i < count; i++) NativeBridge.sendMessage(object, method, "b" + i); });
        a.start();
        b.start();
        a.join();
        b.join();
    }

    public static void sendNow(String object, String method, String payload) { NativeBridge.sendMessage(object, method, payload); }
}

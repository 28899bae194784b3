package me.kestrel.sdktool;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import me.kestrel.engine.NativeBridge;

/**
 * What the two plug-in stand-ins share: a call log in the engine's text form
 * ({@code loadAd(25, "{}", 0)}), configurable answers, and one answering thread, so that the
 * messages of successive calls reach the engine in the order of the calls, from a Java thread,
 * as the real plug-in's callbacks do.
 */
final class TestSupport {
    private final List<String> calls = new ArrayList<>();
    private final Map<String, String> answers = new HashMap<>();
    private final Map<String, String> defaults;
    private static final ExecutorService answering = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "plugin-answers");
        t.setDaemon(true);
        return t;
    });

    TestSupport(Map<String, String> defaults) {
        this.defaults = defaults;
        answers.putAll(defaults);
    }

    synchronized void record(String method, Object... args) {
        StringBuilder text = new StringBuilder(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) text.append(", ");
            Object a = args[i];
            if (a == null) text.append("null");
            else if (a instanceof String) text.append('"').append(a).append('"');
            else text.append(a);
        }
        calls.add(text.append(')').toString());
        String failure = answers.get("fail." + method);
        if (failure != null) throw new IllegalStateException(failure);
    }

    synchronized int callCount() { return calls.size(); }
    synchronized String call(int index) { return index >= 0 && index < calls.size() ? calls.get(index) : null; }
    synchronized String lastCall() { return calls.isEmpty() ? null : calls.get(calls.size() - 1); }
    synchronized String allCalls() { return String.join("\n", calls); }
    synchronized void reset() {
        calls.clear();
        answers.clear();
        answers.putAll(defaults);
    }

    synchronized void setAnswer(String key, String value) { answers.put(key, value); }
    synchronized String answer(String key) { return answers.get(key); }
    int intAnswer(String key) { return Integer.parseInt(answer(key)); }
    boolean boolAnswer(String key) { return Boolean.parseBoolean(answer(key)); }

    static void sendLater(String object, String method, String payload) {
        answering.execute(() -> NativeBridge.sendMessage(object, method, payload));
    }

    /** Returns once every message handed to the answering thread so far has been sent. */
    static void awaitAnswers() throws Exception {
        answering.submit(() -> {}).get();
    }

    static String quote(String s) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : s.toCharArray()) {
            if (c == '"' || c == '\\') out.append('\\');
            out.append(c);
        }
        return out.append('"').toString();
    }
}

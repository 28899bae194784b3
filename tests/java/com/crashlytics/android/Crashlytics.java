package com.crashlytics.android;

import java.util.ArrayList;
import java.util.List;

/**
 * Test stand-in of the crash SDK's entry point reached by the direct report path: it keeps what
 * {@code logException} received, as text: the throwable's class and message, then one line per
 * stack element ({@code class|method|file|line}).
 */
public final class Crashlytics {
    private static final List<String> reports = new ArrayList<>();

    private Crashlytics() {}

    public static synchronized void logException(Throwable throwable) {
        StringBuilder text = new StringBuilder(throwable.getClass().getName())
                .append(": ").append(throwable.getMessage());
        for (StackTraceElement e : throwable.getStackTrace()) {
            text.append('\n').append(e.getClassName()).append('|').append(e.getMethodName())
                .append('|').append(e.getFileName()).append('|').append(e.getLineNumber());
        }
        reports.add(text.toString());
    }

    public static synchronized int reportCount() { return reports.size(); }
    public static synchronized String lastReport() { return reports.isEmpty() ? null : reports.get(reports.size() - 1); }
    public static synchronized void reset() { reports.clear(); }
}

package me.kestrel.engine;

/**
 * The engine's entry for messages from Java. A plug-in calls {@link #sendMessage} from any thread;
 * the engine queues the message and delivers it on its main thread in the next frame, in the
 * order of the calls. The native side is registered by the engine when it starts its Java interop.
 */
public final class NativeBridge {
    private NativeBridge() {}

    /**
     * Queues {@code payload} for the method {@code methodName} of the engine object named
     * {@code objectName}. Returns at once; nothing is delivered on the calling thread.
     */
    public static native void sendMessage(String objectName, String methodName, String payload);
}

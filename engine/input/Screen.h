#pragma once
// The screen (window) the game draws on: size in pixels, set by the back end; a portrait phone
// size until then. sleepTimeout is the screen sleep setting (NeverSleep keeps it on); the
// window back end honours it where the platform can.
namespace Engine {

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int width();
    static int height();
    static void SetResolution(int widthPixels, int heightPixels); // sizes below 1 are ignored

    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static void Reset(); // back to the default size and setting (tests)
};

} // namespace Engine

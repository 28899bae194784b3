/*
 * Holds the pixel size and sleep setting in file-local variables that the static accessors read
 * and write without a lock.
 */
#include "engine/input/Screen.h"

namespace Engine {

namespace {
constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;
int g_Width = kDefaultWidth;
int g_Height = kDefaultHeight;
int g_SleepTimeout = Screen::SystemSetting;
} // namespace

int Screen::width() {
    return g_Width;
}
int Screen::height() {
    return g_Height;
}

void Screen::SetResolution(int widthPixels, int heightPixels) {
    // One bad dimension rejects the pair: (0, 1920) changes neither value, so both sizes stay at
    // least 1.
    if (widthPixels < 1 || heightPixels < 1)
        return;
    g_Width = widthPixels;
    g_Height = heightPixels;
}

int Screen::sleepTimeout() {
    return g_SleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    g_SleepTimeout = value;
}

void Screen::Reset() {
    g_Width = kDefaultWidth;
    g_Height = kDefaultHeight;
    g_SleepTimeout = SystemSetting;
}

} // namespace Engine

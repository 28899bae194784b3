/*
 * Stores the sound and music switches in the player preferences as 1 or 0 under separate keys,
 * holding no copy here.
 */
#include "game/core/Contains.h"

#include "engine/store/PlayerPrefs.h"

namespace {

constexpr int kOn = 1;
constexpr int kOff = 0;

// On is the default passed for a key with no stored value; any stored number other than 1 reads as
// off.
bool ReadSwitch(std::string_view key) {
    return Engine::PlayerPrefs::GetInt(key, kOn) == kOn;
}

void WriteSwitch(std::string_view key, bool value) {
    Engine::PlayerPrefs::SetInt(key, value ? kOn : kOff);
}

} // namespace

bool Contains::IsSoundOn() {
    return ReadSwitch(KeyIsSoundOn);
}

void Contains::IsSoundOn(bool value) {
    WriteSwitch(KeyIsSoundOn, value);
}

bool Contains::IsMusicOn() {
    return ReadSwitch(KeyIsMusicOn);
}

void Contains::IsMusicOn(bool value) {
    WriteSwitch(KeyIsMusicOn, value);
}

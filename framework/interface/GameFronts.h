#pragma once
// The game's services that the layers below it (ads, login, exception reports) need, declared
// here so that those layers build without the game. The game installs each one from its scene
// at start-up (Front<I>::Install); in a run without the game (tests of the lower layers, tools)
// every call does nothing, as each front's neutral default.
#include "framework/interface/Front.h"

#include <string_view>

namespace Kestrel::Framework::Interface {

// The game's short message toast ("latest text wins").
class IGameToast {
public:
    virtual ~IGameToast() = default;
    virtual void ShowToast(std::string_view message) = 0;
};
using GameToastFront = Front<IGameToast>;

// Whether the player bought the removal of advertisements (neutral: false).
class IRemoveAdsFlag {
public:
    virtual ~IRemoveAdsFlag() = default;
    virtual bool IsRemoveAds() const = 0;
};
using RemoveAdsFront = Front<IRemoveAdsFlag>;

// Holding the game still under a full-screen advertisement: Hold sets the time scale to 0 and
// remembers the one in force; Restore puts it back. Restore without a Hold does nothing.
class ITimeScaleHold {
public:
    virtual ~ITimeScaleHold() = default;
    virtual void HoldTimeScale() = 0;
    virtual void RestoreTimeScale() = 0;
    virtual bool IsTimeScaleHeld() const = 0;
};
using TimeScaleFront = Front<ITimeScaleHold>;

// Muting the game's music and effects while something else plays sound (a video advertisement)
// or the app is in the background.
class ISoundPause {
public:
    virtual ~ISoundPause() = default;
    virtual void PauseSound(bool paused) = 0;
};
using SoundPauseFront = Front<ISoundPause>;

} // namespace Kestrel::Framework::Interface

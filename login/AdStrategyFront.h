#pragma once
// The two switches of the ad strategy that the login side sets (the ad strategy lives in the
// ad layer, above this one): ads on or off, and the account ban. The ad layer installs its
// strategy here; with nothing installed the calls do nothing.
#include "framework/interface/Front.h"

class IAdStrategySwitch {
public:
    virtual ~IAdStrategySwitch() = default;
    virtual void SetAdEnable(bool enable) = 0; // the strategy's m_bEnableAd
    virtual void SetBan(bool banned) = 0;      // the strategy's m_bBan
};
using AdStrategyFront = Kestrel::Framework::Interface::Front<IAdStrategySwitch>;

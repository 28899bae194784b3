/*
 * Takes a snapshot of the ad side from AdManager, StrategyManager and the engine's time scale,
 * then writes it as JSON. Current() copies the values, so a state does not follow later changes,
 * and ToJson() reads only that copy. The JSON type keeps insertion order, so the order of the
 * assignments is the order of the keys.
 */
#include "ads/AdsState.h"

#include "ads/AdManager.h"
#include "ads/StrategyManager.h"
#include "engine/time/Time.h"

namespace {
// There is no default case, so a compiler with switch warnings can point out a newly added type;
// until it is handled it reads as "None".
const char* CoolTypeName(AdCoolType type) {
    switch (type) {
    case AdCoolType::Limit:
        return "Limit";
    case AdCoolType::Ad:
        return "Ad";
    case AdCoolType::None:
        break;
    }
    return "None";
}
} // namespace

AdsState AdsState::Current() {
    AdsState state;
    if (const AdManager* ads = AdManager::Instance) {
        state.rewarded = ads->RewardedState();
        state.interstitial = ads->InterstitialState();
        state.banner = ads->BannerState();
        state.feed = ads->FeedState();
        state.splash = ads->SplashState();
        state.errorTip = ads->ADErrorTip();
    } else {
        state.rewarded = state.interstitial = state.feed = state.splash = "idle";
        state.banner = "hidden";
    }
    const StrategyManager& strategy = StrategyManager::Instance();
    // Both cool-down values depend on IsAdCool, so outside a cool-down they read 0 and "None"
    // whatever the strategy's other getters return.
    state.coolDownSeconds = strategy.IsAdCool() ? strategy.AdCoolTime() : 0;
    state.coolDownType = CoolTypeName(strategy.IsAdCool() ? strategy.GetAdCoolType() : AdCoolType::None);
    state.leftRewardedToday = strategy.LeftRVTimes();
    state.banned = strategy.IsBan();
    state.timeScale = Engine::Time::timeScale();
    return state;
}

nlohmann::ordered_json AdsState::ToJson() const {
    nlohmann::ordered_json json;
    json["rewarded"] = rewarded;
    json["interstitial"] = interstitial;
    json["banner"] = banner;
    json["feed"] = feed;
    json["splash"] = splash;
    json["coolDown"] = {{"seconds", coolDownSeconds}, {"type", coolDownType}};
    json["errorTip"] = errorTip;
    json["leftRewardedToday"] = leftRewardedToday;
    json["banned"] = banned;
    json["timeScale"] = timeScale;
    return json;
}

#pragma once
// The ad side's state as the game's state file shows it ("ads"):
//   {"rewarded":"idle","interstitial":"idle","banner":"hidden","feed":"idle","splash":"idle",
//    "coolDown":{"seconds":0,"type":"None"},"errorTip":"","leftRewardedToday":5,"banned":false,
//    "timeScale":1}
// Kind states are the words of AdManager's *State(); the cool-down type is None, Limit or Ad.
// Without an ad manager the kinds read as idle / hidden.
#include <nlohmann/json.hpp>

#include <string>

struct AdsState {
    std::string rewarded;
    std::string interstitial;
    std::string banner;
    std::string feed;
    std::string splash;
    int coolDownSeconds = 0;
    std::string coolDownType;
    std::string errorTip;
    int leftRewardedToday = 0;
    bool banned = false;
    float timeScale = 1.0f;

    // What holds now.
    static AdsState Current();
    nlohmann::ordered_json ToJson() const;
};

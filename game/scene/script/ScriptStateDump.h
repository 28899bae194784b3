#pragma once
// The state of a game as one JSON object, written when a scripted run ends (--dump-state) so
// that tests and bug reports can read what the player would see. Keys, in this order:
//
//   scene                  the active scene's name ("Scene-Init", "Scene-Loading", "Scene-Game")
//   login                  {"step": where the login sequence is (SceneLoader::StepName: ...,
//                          "login-panel", "permissions", "login", "splash", "done"), "panels":
//                          {"login", "check", "confirm", "permission": shown}, "agreed",
//                          "autoLogin", "userLogin", "network"}, or null without a login scene
//   coins, coca            {"value": number, "unit": int, "text": the HUD's text}
//   diamonds, level, exp, expNeedReach, lastLevelUnlocked
//   board                  {"columns", "rows", "usable", "cells": [one per usable cell, column by
//                          column: {"col", "row", "kind": "empty" | "item" | "box" | "racing",
//                          "level": int or null, "box": the box kind's name ("RandomBox",
//                          "RewardBox", "ShopBox", told by the box's picture) or null}]}
//   line                   {"count": racers on the line, "capacity"}
//   racers                 racers running on the track
//   profitPerSec           the earning rate's display text
//   buyCounts              shop buy count per item level (index = level)
//   dialog                 class name of the open dialog, or null
//   toasts                 {"message", "notice"}: the text shown, or null
//   ads                    the ad side (ads/AdsState.h): per kind "rewarded", "interstitial",
//                          "banner", "feed", "splash" its state word; "coolDown" {"seconds",
//                          "type"}; "errorTip", "leftRewardedToday", "banned", "timeScale"
//   bonus                  {"offer": the kind on offer ("X5RewardCoins", "RandomBox",
//                          "FreeDiamonds") or null before the first opening, "car": "hidden" |
//                          "shown" | "open" (its panel), "multiCoinsSeconds": the seconds of
//                          multiplied coins granted, PlayerData's total}, or null
//   widgets                by scripted name, for those that exist: {"x", "y", "width", "height"
//                          (canvas pixels, origin at the canvas's bottom-left), "shown",
//                          "interactable", "text" (its label, if it has one)}
//   paused, frame          in the background; frames run since the script began (since start-up
//                          for a script that plays from the login scene)
//
// Parts that are not in the loaded scenes give null (board, line, racers, profitPerSec).
#include <nlohmann/json.hpp>

#include <string>

class ScriptStateDump {
public:
    static nlohmann::ordered_json Capture();
    // The frame count at which the script began (frames before it are not counted).
    static void SetFrameOrigin(int frame);
    // Writes Capture() to the file (replaced whole); false and the reason when it cannot.
    static bool Write(const std::string& path, std::string& error);
};

// make_save DIR SPEC.json: writes a save into DIR (the folder --save-dir takes) from a short
// description, so that a scripted session can start in mid game. For screenshots and bug
// reports; nothing here is part of the game.
//
//   {"level": 11, "exp": 0, "coins": [48250, 1], "coca": [1500, 0], "diamonds": 124,
//    "unlocked": 12, "language": "ru", "tutorialsDone": true, "bonusCollected": true,
//    "cells": [[col, row, level], ...], "racing": [[col, row], ...]}
//
// Every key is optional. "racing" names cells of "cells" whose cars are out on the race line;
// "bonusCollected" keeps the bonus car away for its two minutes.
#include "engine/store/PlayerPrefs.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/core/TutorialEnums.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {
int Fail(const std::string& message) {
    std::fprintf(stderr, "make_save: %s\n", message.c_str());
    return 1;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return Fail("usage: make_save DIR SPEC.json");
    std::ifstream in(argv[2]);
    const nlohmann::json spec = nlohmann::json::parse(in, nullptr, false);
    if (!spec.is_object())
        return Fail(std::string(argv[2]) + ": not a JSON object");
    std::filesystem::create_directories(argv[1]);
    Engine::PlayerPrefs::Open(argv[1]);
    PlayerData::Load();
    try {
        PlayerData::Level = spec.value("level", PlayerData::Level);
        PlayerData::Exp = spec.value("exp", PlayerData::Exp);
        PlayerData::Diamonds = spec.value("diamonds", PlayerData::Diamonds);
        PlayerData::LastLevelUnlocked = spec.value("unlocked", PlayerData::LastLevelUnlocked);
        if (spec.contains("coins")) {
            PlayerData::Coins = spec["coins"][0].get<double>();
            PlayerData::CoinUnit = spec["coins"][1].get<int>();
        }
        if (spec.contains("coca")) {
            PlayerData::Coca = spec["coca"][0].get<double>();
            PlayerData::CocaUnit = spec["coca"][1].get<int>();
        }
        PlayerData::Save();
        if (spec.contains("language")) {
            PlayerData::DefaultLanguage = spec["language"].get<std::string>();
            PlayerData::SaveDefaultLanguage();
        }
        if (spec.value("tutorialsDone", true))
            for (int id = 1; id < TutorialEnums::GetSizeTutorial(); ++id)
                PlayerData::SaveTutorial(static_cast<TutorialEnums::TutorialId>(id), true);
        if (spec.value("bonusCollected", false)) {
            PlayerData::_LastTimeAppearBonusReward = Helper::GetUtcTimeString();
            PlayerData::SaveLastTimeAppearBonusReward();
        }
        for (const auto& cell : spec.value("cells", nlohmann::json::array()))
            PlayerData::SaveItemStatic(cell[2].get<int>(), cell[0].get<int>(), cell[1].get<int>());
        int racing = 0;
        for (const auto& cell : spec.value("racing", nlohmann::json::array())) {
            PlayerData::SaveItemMoving(1, cell[0].get<int>(), cell[1].get<int>());
            ++racing;
        }
        PlayerData::SaveTotalItemMoving(racing);
    } catch (const nlohmann::json::exception& error) {
        Engine::PlayerPrefs::Close();
        return Fail(std::string(argv[2]) + ": " + error.what());
    }
    Engine::PlayerPrefs::Close();
    return 0;
}

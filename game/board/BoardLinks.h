#pragma once
// The board's calls into parts of the game scene that are built on their own and are not in
// the game yet: the tutorial, the missions, the banner advertisement, the unlock screen, the
// offline earnings, the HUD's texts and experience gauge, and the equipment colour.
// Each call answers as the part's front answers when the part is absent from the scene --
// nothing, or the neutral value -- which is how the board must behave in a scene without them
// anyway. When a part joins the game, its call here forwards to it; the board's code does not
// change.
#include "engine/core/Vector3.h"
#include "engine/render/Color.h"
#include "game/core/MissionEnums.h"
#include "game/core/TutorialEnums.h"

#include <cstdint>

class BoardLinks {
public:
    // Tutorial: completion is the saved flag; the running tutorial hears about taps and steps.
    static bool IsTutorialCompleted(TutorialEnums::TutorialId id);
    static void ExecuteTutorial(TutorialEnums::TutorialId id);
    static void PostTapAnyWhere();
    static void PostCompletedTutorial(const void* owner, TutorialEnums::TutorialId id);

    // Missions: progress reports (payload: an item level, or -1 for none), to MissionManagerExtension.
    static void PostMissionEvent(const void* owner, MissionEnums::MissionId id, std::int32_t payload = -1);

    // Banner advertisement under the board.
    static void ExecuteBanner();
    static void DisableBanner();

    // Unlock screen for a newly reached item level.
    static void UnlockItemLevel(std::int32_t level);

    // Offline earnings at the rate of the racers restored at start-up.
    static void EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit);

    // HUD: texts to redraw, and where the experience gauge is (fallback when there is no HUD).
    static void UpdateTextProfitPerSec();
    static void UpdateTextCoins(bool isAnimation);
    static Engine::Vector3 GetPositionHubExp(Engine::Vector3 fallback);

    // Equipment colour of the race-line slots and the finish marker.
    static Engine::Color GetEquipmentColor();
};

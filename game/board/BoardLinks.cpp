/*
 * Gives the board one place to call other game parts through. The HUD calls go on to
 * UIGameManagerExtension, mission reports to MissionManagerExtension and the tutorial flag to
 * PlayerData; the remaining calls do nothing or return a fixed value. No state is kept here, so
 * the calls need no order.
 */
#include "game/board/BoardLinks.h"

#include "game/core/UIGameManagerExtension.h"
#include "game/core/MissionManagerExtension.h"
#include "game/core/PlayerData.h"

bool BoardLinks::IsTutorialCompleted(TutorialEnums::TutorialId id) {
    return PlayerData::IsTutorialCompleted(id);
}

void BoardLinks::ExecuteTutorial(TutorialEnums::TutorialId id) {
    (void)id;
}

void BoardLinks::PostTapAnyWhere() {}

void BoardLinks::PostCompletedTutorial(const void* owner, TutorialEnums::TutorialId id) {
    (void)owner;
    (void)id;
}

void BoardLinks::PostMissionEvent(const void* owner, MissionEnums::MissionId id, std::int32_t payload) {
    // Turns the negative "none" value into an empty optional: -1 arrives as nullopt, while 0 is
    // passed on as a real payload.
    MissionManagerExtension::PostMissionEvent(
        owner, id, payload >= 0 ? std::optional<std::int32_t>(payload) : std::nullopt);
}

void BoardLinks::ExecuteBanner() {}

void BoardLinks::DisableBanner() {}

void BoardLinks::UnlockItemLevel(std::int32_t level) {
    (void)level;
}

void BoardLinks::EnableOfflineProfit(double profitPerSec, std::int32_t profitUnit) {
    (void)profitPerSec;
    (void)profitUnit;
}

void BoardLinks::UpdateTextProfitPerSec() {
    UIGameManagerExtension::UpdateTextProfitPerSec();
}

void BoardLinks::UpdateTextCoins(bool isAnimation) {
    UIGameManagerExtension::UpdateTextCoins(isAnimation);
}

Engine::Vector3 BoardLinks::GetPositionHubExp(Engine::Vector3 fallback) {
    return UIGameManagerExtension::GetPositionHubExp(fallback);
}

Engine::Color BoardLinks::GetEquipmentColor() {
    // Opaque white leaves a picture unchanged when it is tinted by multiplication.
    return Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

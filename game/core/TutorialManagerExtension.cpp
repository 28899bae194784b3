/*
 * Splits tutorial calls between saved state and the running feature: completion is read from
 * PlayerData, while starts, reports and touches go to the installed ITutorialManager.
 */
#include "game/core/TutorialManagerExtension.h"

#include "game/core/PlayerData.h"

void TutorialManagerExtension::ExecuteTutorial(const void* owner, TutorialEnums::TutorialId id) {
    (void)owner;
    TutorialFront::Call(&ITutorialManager::ExecuteTutorial, id);
}

bool TutorialManagerExtension::IsTutorialCompleted(const void* owner, TutorialEnums::TutorialId id) {
    (void)owner;
    return PlayerData::IsTutorialCompleted(id);
}

void TutorialManagerExtension::SetStateTutorial(const void* owner, TutorialEnums::TutorialId id,
                                                bool isCompleted) {
    (void)owner;
    // The flag is saved first, so a tutorial reacting to the call already finds the new state.
    // Only the state is passed on; the id serves the saved flag alone.
    PlayerData::SaveTutorial(id, isCompleted);
    TutorialFront::Call(&ITutorialManager::SetStateCompleted, isCompleted);
}

void TutorialManagerExtension::PostCompletedTutorial(const void* owner, TutorialEnums::TutorialId id) {
    (void)owner;
    TutorialFront::Call(&ITutorialManager::PostCompleted, id);
}

void TutorialManagerExtension::PostTapAnyWhere(const void* owner) {
    (void)owner;
    TutorialFront::Call(&ITutorialManager::PostTapAnyWhere);
}

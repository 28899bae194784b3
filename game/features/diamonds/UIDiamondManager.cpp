/*
 * Carries out what DiamondManager decides on the shop's widgets: visibility, locks, count-down and
 * translated labels. Opening goes through EnableHud, which also refreshes what may have changed
 * while the shop was closed. The close button takes the opposite way, from Close to the controller
 * and back to DisableHud. Widget pointers are tested before use, so a partly filled screen works.
 */
#include "game/features/diamonds/UIDiamondManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/PlayerData.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/diamonds/DiamondItemView.h"
#include "game/features/diamonds/DiamondManager.h"
#include "game/services/ApplicationLanguage.h"

#include <string>

using ActionID = ActionEnums::ActionID;

void UIDiamondManager::Awake() {
    // m_Bound keeps a repeated Awake from adding the handler twice, which would make one tap close
    // and sound twice.
    if (_ButtonClose != nullptr && !m_Bound) {
        _ButtonClose->onClick += Engine::Delegate<void()>(this, &UIDiamondManager::Close);
        m_Bound = true;
    }
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLanguage>(
        this, &UIDiamondManager::RefreshLanguage);
}

void UIDiamondManager::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLanguage>(this,
                                                                         &UIDiamondManager::RefreshLanguage);
}

void UIDiamondManager::Init() {
    for (DiamondItemView* view : _ItemViews) {
        if (view == nullptr)
            continue;
        view->Init();
        view->SetStateUnLock(true);
    }
    if (_ItemViewFree != nullptr) {
        _ItemViewFree->Init();
        _ItemViewFree->SetStateUnLock(true);
    }
    if (_ItemViewNoAds != nullptr)
        _ItemViewNoAds->Init();
    UpdateRemoveAds();
}

void UIDiamondManager::UpdateRemoveAds() {
    if (_ItemViewNoAds != nullptr)
        _ItemViewNoAds->SetStateUnLock(!PlayerData::IsRemoveAds());
}

// The count-down object's own active flag remembers the last state, so ticks from 120 down to 1
// switch the lock once and then change just the text. activeSelf is used because activeInHierarchy
// would also be false whenever the shop is closed.
void UIDiamondManager::UpdateTime(bool counting, std::string_view text) {
    if (_TextNextTimeViewFree == nullptr)
        return;
    Engine::GameObject* countDown = _TextNextTimeViewFree->gameObject();
    if (countDown->activeSelf() != counting) {
        countDown->SetActive(counting);
        if (_ItemViewFree != nullptr)
            _ItemViewFree->SetStateUnLock(!counting);
    }
    _TextNextTimeViewFree->SetText(std::string(text));
}

void UIDiamondManager::EnableHud() {
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    UpdateRemoveAds();
    RefreshLanguage();
}

void UIDiamondManager::DisableHud() {
    if (_Hud != nullptr)
        _Hud->SetActive(false);
}

void UIDiamondManager::RefreshLanguage() {
    if (_LabelDiamondShop != nullptr)
        _LabelDiamondShop->SetText(ApplicationLanguage::Text_label_diamond_shop);
    if (_LabelFree != nullptr)
        _LabelFree->SetText(ApplicationLanguage::Text_label_free);
    if (_LabelRemoveAds != nullptr)
        _LabelRemoveAds->SetText(ApplicationLanguage::Text_label_remove_ads);
}

// Goes through the controller so that its own closing work is done too; without one, the screen
// merely hides itself.
void UIDiamondManager::Close() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (DiamondManager* shop = DiamondManager::InstanceLookup())
        shop->DisableHud();
    else
        DisableHud();
}

bool UIDiamondManager::IsShown() const {
    return _Hud != nullptr && _Hud->activeInHierarchy();
}

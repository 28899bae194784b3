/*
 * Shows the offline amount, redraws its labels and hands button presses on to the OfflineManager
 * singleton. Init and Awake may both run, in either order, and whichever comes first binds the
 * buttons. After that the controller drives the panel through EnableHud, UpdateTextRevenue,
 * EnableWatchAds, DisableWatchAds and Close. No amount is kept or paid here.
 */
#include "game/features/offline/UIOfflineManager.h"

#include "ads/AdManagerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/offline/OfflineManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

// m_Bound and _IsWatchAds are left out and start false, so the copy binds its own buttons and its
// doubling stays off until EnableWatchAds. The copied pointers still name the source's widgets
// until OnCloned remaps them.
UIOfflineManager::UIOfflineManager(const UIOfflineManager& other)
    : Engine::Component(other), _TransformBonusHud(other._TransformBonusHud),
      _TextRevenue(other._TextRevenue), _TextCollect(other._TextCollect), _Collect(other._Collect),
      _WatchAds(other._WatchAds), _GroupWatchAds(other._GroupWatchAds),
      _LabelOfflineEarning(other._LabelOfflineEarning), _LabelGetDoubleReward(other._LabelGetDoubleReward),
      _LabelEarned(other._LabelEarned) {}

void UIOfflineManager::OnCloned(const Engine::CloneMap& map) {
    _TransformBonusHud = map.Map(_TransformBonusHud);
    _TextRevenue = map.MapComponent(_TextRevenue);
    _TextCollect = map.MapComponent(_TextCollect);
    _Collect = map.MapComponent(_Collect);
    _WatchAds = map.MapComponent(_WatchAds);
    _GroupWatchAds = map.MapComponent(_GroupWatchAds);
    _LabelOfflineEarning = map.MapComponent(_LabelOfflineEarning);
    _LabelGetDoubleReward = map.MapComponent(_LabelGetDoubleReward);
    _LabelEarned = map.MapComponent(_LabelEarned);
}

void UIOfflineManager::Awake() {
    BindButtons();
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshLanguage>(
        this, &UIOfflineManager::RefreshLanguage);
}

void UIOfflineManager::OnDestroy() {
    // Must name the same object and method as the registration in Awake, or a later language
    // change would still call this panel after it is gone.
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshLanguage>(
        this, &UIOfflineManager::RefreshLanguage);
}

void UIOfflineManager::BindButtons() {
    if (m_Bound)
        return;
    // Without this flag, Init followed by Awake would add each handler twice, and one press would
    // then call Collect twice.
    m_Bound = true;
    if (_Collect != nullptr)
        _Collect->onClick += Engine::Delegate<void()>(this, &UIOfflineManager::Collect);
    if (_WatchAds != nullptr)
        _WatchAds->onClick += Engine::Delegate<void()>(this, &UIOfflineManager::WatchAdsForX2);
}

void UIOfflineManager::Init() {
    BindButtons();
}

void UIOfflineManager::EnableHud() {
    if (_TransformBonusHud != nullptr)
        _TransformBonusHud->SetActive(true);
    RefreshLanguage();
}

void UIOfflineManager::Close() {
    if (_TransformBonusHud != nullptr)
        _TransformBonusHud->SetActive(false);
}

bool UIOfflineManager::IsShown() const {
    // Looks at the whole hierarchy, so a panel that is active itself still counts as hidden while
    // a parent is inactive.
    return _TransformBonusHud != nullptr && _TransformBonusHud->activeInHierarchy();
}

void UIOfflineManager::UpdateTextRevenue(const std::string& text) {
    if (_TextRevenue != nullptr)
        _TextRevenue->SetText(text);
    if (_TextCollect != nullptr)
        _TextCollect->SetText(text);
}

void UIOfflineManager::EnableWatchAds() {
    if (_GroupWatchAds != nullptr)
        _GroupWatchAds->SetAlpha(1.0f);
    if (_WatchAds != nullptr)
        _WatchAds->SetInteractable(true);
    _IsWatchAds = true;
}

void UIOfflineManager::DisableWatchAds() {
    if (_GroupWatchAds != nullptr)
        _GroupWatchAds->SetAlpha(0.5f);
    if (_WatchAds != nullptr)
        _WatchAds->SetInteractable(false);
    // WatchAdsForX2 tests this flag as well as the button being non-interactable, so the refusal
    // holds even when no button widget is linked.
    _IsWatchAds = false;
}

void UIOfflineManager::RefreshLanguage() {
    if (_LabelOfflineEarning != nullptr)
        _LabelOfflineEarning->SetText(ApplicationLanguage::Text_label_offline_earning);
    if (_LabelEarned != nullptr)
        _LabelEarned->SetText(ApplicationLanguage::Text_description_you_earned);
    if (_LabelGetDoubleReward != nullptr)
        _LabelGetDoubleReward->SetText(ApplicationLanguage::Text_label_get_double_reward);
}

void UIOfflineManager::Collect() {
    if (OfflineManager* offline = OfflineManager::InstanceLookup())
        offline->DisableOfflineManager();
}

void UIOfflineManager::WatchAdsForX2() {
    if (!_IsWatchAds)
        return;
    // Availability is asked at the press, not at opening, since it can change while the panel is
    // open. With no advertisement ready the controller is not called, so the amount and the button
    // stay as they were and the player only gets the alert.
    if (AdManagerExtension::IsRewardVideoAvailable(this)) {
        if (OfflineManager* offline = OfflineManager::InstanceLookup())
            offline->WatchAdsForRevenue();
        SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    } else if (ApplicationManager* application = ApplicationManager::InstanceLookup()) {
        application->AlertNoAdsAvailable();
    }
}

/*
 * Shows and hides the bonus panel and passes its two button clicks on to the BonusManager looked
 * up at the moment of the click. Awake and Init both lead to BindButtons, so the buttons work
 * whichever of them runs first. A cloned panel goes through the copy constructor and OnCloned
 * before it can use widgets of its own.
 */
#include "game/features/bonus/UIBonusManager.h"

#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/services/ApplicationLanguage.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/bonus/BonusManager.h"

#include <string>

// m_Bound is left out, so it starts false in the copy: the handlers are tied to one panel through
// this, and the copy has to add its own.
UIBonusManager::UIBonusManager(const UIBonusManager& other)
    : Engine::Component(other), _Hud(other._Hud), _ImageIcon(other._ImageIcon),
      _TextAmount(other._TextAmount), _TextFree(other._TextFree), _TextTitle(other._TextTitle),
      _ButtonWatch(other._ButtonWatch), _ButtonClose(other._ButtonClose) {}

// The copied pointers still name the source panel's objects until the map exchanges them for the
// clone's.
void UIBonusManager::OnCloned(const Engine::CloneMap& map) {
    _Hud = map.Map(_Hud);
    _ImageIcon = map.MapComponent(_ImageIcon);
    _TextAmount = map.MapComponent(_TextAmount);
    _TextFree = map.MapComponent(_TextFree);
    _TextTitle = map.MapComponent(_TextTitle);
    _ButtonWatch = map.MapComponent(_ButtonWatch);
    _ButtonClose = map.MapComponent(_ButtonClose);
}

void UIBonusManager::Awake() {
    BindButtons();
}

void UIBonusManager::BindButtons() {
    // Each += adds another handler, so binding twice would forward one click twice.
    if (m_Bound)
        return;
    m_Bound = true;
    if (_ButtonWatch != nullptr)
        _ButtonWatch->onClick += Engine::Delegate<void()>(this, &UIBonusManager::WatchAdsForReward);
    if (_ButtonClose != nullptr)
        _ButtonClose->onClick += Engine::Delegate<void()>(this, &UIBonusManager::CloseBonus);
}

void UIBonusManager::Init() {
    BindButtons();
    Close();
}

void UIBonusManager::EnableHud() {
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    if (_TextFree != nullptr)
        _TextFree->SetText(ApplicationLanguage::Text_label_free);
    if (_TextTitle != nullptr)
        _TextTitle->SetText(ApplicationLanguage::Text_label_bonus_reward);
}

void UIBonusManager::SetAmount(std::string_view text) {
    if (_TextAmount == nullptr)
        return;
    _TextAmount->SetText(std::string(text));
    // An empty text switches the whole text object off, and the next non-empty one switches it on
    // again.
    _TextAmount->gameObject()->SetActive(!text.empty());
}

void UIBonusManager::SetIcon(std::string_view spriteName) {
    if (_ImageIcon == nullptr)
        return;
    // An empty name skips the lookup and takes the same path as a name without a sprite.
    const Engine::Sprite* sprite = spriteName.empty() ? nullptr : Engine::Sprites::Get(spriteName);
    _ImageIcon->SetSprite(sprite);
    // No picture: nothing drawn rather than a plain square.
    _ImageIcon->SetEnabled(sprite != nullptr);
}

void UIBonusManager::Close() {
    if (_Hud != nullptr)
        _Hud->SetActive(false);
}

bool UIBonusManager::IsShown() const {
    return _Hud != nullptr && _Hud->activeInHierarchy();
}

void UIBonusManager::WatchAdsForReward() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (BonusManager* bonus = BonusManager::InstanceLookup())
        bonus->WatchAdsForReward();
}

void UIBonusManager::CloseBonus() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (BonusManager* bonus = BonusManager::InstanceLookup())
        bonus->DisableBonusManager();
}

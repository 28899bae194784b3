/*
 * Shows the unlocked car's details in widgets assigned from outside, each checked for null so that
 * a screen may lack some of them. UnlockManager fills it through SetLevel and Init, then opens it
 * with EnableHud. Taps travel the other way: the button handlers look up UnlockManager and ask it
 * to act, and its DisableHud comes back here through Hide.
 */
#include "game/features/unlock/UIUnlockManager.h"

#include "engine/anim/TimedSystems.h"
#include "engine/anim/TweenManager.h"
#include "engine/graphics/Sprites.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/unlock/UnlockManager.h"
#include "game/services/ApplicationLanguage.h"

#include <algorithm>
#include <string>

namespace {
constexpr float kGrowSeconds = 0.2f;
}

using ActionID = ActionEnums::ActionID;

void UIUnlockManager::Awake() {
    // onClick accumulates handlers, so without this flag a second Awake would make one tap run
    // Close or ShareFacebook twice. Buttons assigned after the first Awake are not bound.
    if (!m_Bound) {
        if (_ButtonClose != nullptr)
            _ButtonClose->onClick += Engine::Delegate<void()>(this, &UIUnlockManager::Close);
        if (_ButtonShare != nullptr)
            _ButtonShare->onClick += Engine::Delegate<void()>(this, &UIUnlockManager::ShareFacebook);
        m_Bound = true;
    }
    ActionManagerExtension::RegisterActionEvent<ActionID::RefreshLanguage>(this,
                                                                           &UIUnlockManager::RefreshLanguage);
}

void UIUnlockManager::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent<ActionID::RefreshLanguage>(this,
                                                                         &UIUnlockManager::RefreshLanguage);
}

void UIUnlockManager::Init(std::string_view icon, float speed, float earning, std::string_view name_item) {
    if (_ImageIcon != nullptr)
        _ImageIcon->SetSprite(icon.empty() ? nullptr : Engine::Sprites::Get(icon));
    // The fills are limited to 0..1: an earning of 1.3 shows a full bar and -0.2 an empty one.
    if (_ImageEarning != nullptr)
        _ImageEarning->SetFillAmount(std::clamp(earning, 0.0f, 1.0f));
    if (_ImageSpeed != nullptr)
        _ImageSpeed->SetFillAmount(std::clamp(speed, 0.0f, 1.0f));
    if (_TextName != nullptr)
        _TextName->SetText(std::string(name_item));
}

void UIUnlockManager::SetLevel(int level) {
    if (_TextLevel != nullptr)
        _TextLevel->SetText(std::to_string(level));
}

void UIUnlockManager::EnableHud() {
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    if (_ImageIcon != nullptr) {
        Engine::Transform& picture = _ImageIcon->gameObject()->transform();
        Engine::TweenManager& tweens = Engine::Tweens();
        // Growth from an earlier opening may still be running. Finishing it first keeps it from
        // writing to the scale after the reset to zero.
        tweens.Complete(&picture);
        picture.SetLocalScale({0.0f, 0.0f, 1.0f});
        tweens.Scale(picture, 1.0f, kGrowSeconds)->SetEase(Engine::Ease::OutBack);
    }
    // The fixed labels are filled on opening as well as on the language event, so the first
    // opening doesn't depend on that event having been raised.
    RefreshLanguage();
}

void UIUnlockManager::RefreshLanguage() {
    if (_LabelEarning != nullptr)
        _LabelEarning->SetText(ApplicationLanguage::Text_label_earning);
    if (_LabelSpeed != nullptr)
        _LabelSpeed->SetText(ApplicationLanguage::Text_label_speed);
    if (_LabelUnlocked != nullptr)
        _LabelUnlocked->SetText(ApplicationLanguage::Text_label_unlocked);
}

void UIUnlockManager::ShareFacebook() {
    if (UnlockManager* unlock = UnlockManager::InstanceLookup())
        unlock->Share();
}

void UIUnlockManager::Close() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    // Going through UnlockManager also clears its open flag, unregisters the dialog and gives
    // touches back to the board. Hiding directly is the fallback when no manager exists.
    if (UnlockManager* unlock = UnlockManager::InstanceLookup())
        unlock->DisableHud();
    else
        Hide();
}

void UIUnlockManager::Hide() {
    if (_Hud != nullptr)
        _Hud->SetActive(false);
}

bool UIUnlockManager::IsShown() const {
    return _Hud != nullptr && _Hud->activeInHierarchy();
}

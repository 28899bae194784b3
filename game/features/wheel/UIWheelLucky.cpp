/*
 * Displays the lucky wheel, turns it and plays the reward's appearance, leaving the decisions to
 * WheelLuckyManager. The manager's requests come in as calls that set texts, start a rotation or
 * open the reward panel, and button taps go back to it through its instance lookup. A spin runs
 * from SetRotation through Update, which advances the angle, to LateUpdate, which applies it and
 * reports the stop. The reward is a timed sequence held by m_RewardHandle, so that it can be
 * stopped when replaced, closed or destroyed.
 */
#include "game/features/wheel/UIWheelLucky.h"

#include "engine/anim/TimedSystems.h"
#include "engine/graphics/Sprites.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/WheelLuckyData.h"
#include "game/features/wheel/WheelLuckyManager.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"

#include <cmath>

// Copies the widget references only. The bound flag, the rotation state and the reward sequence's
// handle are left out: a copied m_Bound set to true would keep the clone from binding its own
// buttons. A new widget field has to be added here and in OnCloned.
UIWheelLucky::UIWheelLucky(const UIWheelLucky& other)
    : Engine::Component(other), _Hud(other._Hud), _TransformWheel(other._TransformWheel),
      _IconSectors(other._IconSectors), _TextSectors(other._TextSectors), _TimeSpin(other._TimeSpin),
      _TextTimeSpin(other._TextTimeSpin), _TextNumberSpin(other._TextNumberSpin),
      _LabelFree(other._LabelFree), _LabelTitle(other._LabelTitle), _LabelTapToClose(other._LabelTapToClose),
      _TextPrice(other._TextPrice), _ButtonSpinAds(other._ButtonSpinAds),
      _ButtonSpinDiamonds(other._ButtonSpinDiamonds), _ButtonClose(other._ButtonClose),
      _ButtonReward(other._ButtonReward), _RewardBackdrop(other._RewardBackdrop),
      _RewardImage(other._RewardImage), _RewardAmount(other._RewardAmount), _RewardGlow(other._RewardGlow) {}

// After the copy, the pointers still refer to the source's widgets. Each is replaced through the
// map with its counterpart in the clone; a field missed here would leave the clone driving the
// original's widget.
void UIWheelLucky::OnCloned(const Engine::CloneMap& map) {
    _Hud = map.Map(_Hud);
    _TransformWheel = map.Map(_TransformWheel);
    for (Engine::UIImage*& icon : _IconSectors)
        icon = map.MapComponent(icon);
    for (Engine::Text*& text : _TextSectors)
        text = map.MapComponent(text);
    _TimeSpin = map.Map(_TimeSpin);
    _TextTimeSpin = map.MapComponent(_TextTimeSpin);
    _TextNumberSpin = map.MapComponent(_TextNumberSpin);
    _LabelFree = map.MapComponent(_LabelFree);
    _LabelTitle = map.MapComponent(_LabelTitle);
    _LabelTapToClose = map.MapComponent(_LabelTapToClose);
    _TextPrice = map.MapComponent(_TextPrice);
    _ButtonSpinAds = map.MapComponent(_ButtonSpinAds);
    _ButtonSpinDiamonds = map.MapComponent(_ButtonSpinDiamonds);
    _ButtonClose = map.MapComponent(_ButtonClose);
    _ButtonReward = map.MapComponent(_ButtonReward);
    _RewardBackdrop = map.MapComponent(_RewardBackdrop);
    _RewardImage = map.MapComponent(_RewardImage);
    _RewardAmount = map.MapComponent(_RewardAmount);
    _RewardGlow = map.Map(_RewardGlow);
}

void UIWheelLucky::Awake() {
    BindButtons();
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshLanguage>(
        this, &UIWheelLucky::RefreshLanguage);
}

void UIWheelLucky::OnDestroy() {
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshLanguage>(
        this, &UIWheelLucky::RefreshLanguage);
    // The sequence works with this object's widgets after each wait, so it must not resume once
    // they are gone.
    Engine::StopSequence(m_RewardHandle);
}

void UIWheelLucky::BindButtons() {
    // Handlers add up on onClick, so binding twice would make one tap count as two.
    if (m_Bound)
        return;
    m_Bound = true;
    if (_ButtonSpinAds != nullptr)
        _ButtonSpinAds->onClick += Engine::Delegate<void()>(this, &UIWheelLucky::SpinAds);
    if (_ButtonSpinDiamonds != nullptr)
        _ButtonSpinDiamonds->onClick += Engine::Delegate<void()>(this, &UIWheelLucky::SpinDiamonds);
    if (_ButtonClose != nullptr)
        _ButtonClose->onClick += Engine::Delegate<void()>(this, &UIWheelLucky::CloseWheel);
    if (_ButtonReward != nullptr)
        _ButtonReward->onClick += Engine::Delegate<void()>(this, &UIWheelLucky::TapReward);
}

// ---- The controller's calls ---------------------------------------------------------------------

void UIWheelLucky::InitIcons(const WheelLuckyData& data) {
    ApplicationManager* application = ApplicationManager::InstanceLookup();
    for (int i = 0; i < data.GetSize(); ++i) {
        // Data with more entries than icon slots is cut off here with a log line; with fewer
        // entries, the remaining slots keep what they had.
        if (i >= static_cast<int>(_IconSectors.size())) {
            Engine::Debug::Log("The Icons size Is smaller than data size");
            return;
        }
        const std::string* icon = data.GetIcon(i);
        Engine::UIImage* image = _IconSectors[static_cast<std::size_t>(i)];
        if (image != nullptr) {
            const Engine::Sprite* sprite = icon != nullptr ? Engine::Sprites::Get(*icon) : nullptr;
            image->SetSprite(sprite);
            // A sector without a sprite has its image switched off rather than drawn empty.
            image->SetEnabled(sprite != nullptr);
        }
        if (i < static_cast<int>(_TextSectors.size()) &&
            _TextSectors[static_cast<std::size_t>(i)] != nullptr) {
            // The quantity goes through the application's unit formatting, or appears as plain
            // digits when there is no application.
            const std::int32_t quantity = data.GetQuantity(i);
            _TextSectors[static_cast<std::size_t>(i)]->SetText(
                application != nullptr ? application->AppendFromUnit(quantity, 0) : std::to_string(quantity));
        }
    }
}

void UIWheelLucky::EnableHud() {
    // Picks up the angle the wheel really has, so the next spin starts from what the player sees.
    if (_TransformWheel != nullptr)
        _AngleRotation.z = _TransformWheel->localAngle();
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    RefreshLanguage();
}

void UIWheelLucky::Close() {
    if (_Hud != nullptr)
        _Hud->SetActive(false);
}

bool UIWheelLucky::IsShown() const {
    return _Hud != nullptr && _Hud->activeInHierarchy();
}

bool UIWheelLucky::IsRewardShown() const {
    // The reward button's object is what EnableAnimationReward and CloseReward switch, so its
    // state stands for the whole panel. Inactive parents also make this false.
    return _ButtonReward != nullptr && _ButtonReward->gameObject()->activeInHierarchy();
}

void UIWheelLucky::RefreshLanguage() {
    if (_LabelFree != nullptr)
        _LabelFree->SetText(ApplicationLanguage::Text_label_free);
    if (_LabelTitle != nullptr)
        _LabelTitle->SetText(ApplicationLanguage::Text_label_wheel_lucky);
    if (_LabelTapToClose != nullptr)
        _LabelTapToClose->SetText(ApplicationLanguage::Text_label_tap_to_close);
}

void UIWheelLucky::RefreshUINumberSpin(int spins, int most) {
    // For example, 3 spins out of 5 reads "3/5".
    if (_TextNumberSpin != nullptr)
        _TextNumberSpin->SetText(std::to_string(spins) + "/" + std::to_string(most));
}

void UIWheelLucky::RefreshTimeSpin(bool shown) {
    if (_TimeSpin != nullptr)
        _TimeSpin->SetActive(shown);
}

void UIWheelLucky::UpdateTimeNextSpin(const std::string& text) {
    if (_TextTimeSpin != nullptr)
        _TextTimeSpin->SetText(text);
}

void UIWheelLucky::SetInteractSpin(bool interactable) {
    // Only the two spin buttons are affected; the close and reward buttons keep responding.
    for (Engine::Button* button : {_ButtonSpinAds, _ButtonSpinDiamonds})
        if (button != nullptr)
            button->SetInteractable(interactable);
}

// ---- Turning ------------------------------------------------------------------------------------

void UIWheelLucky::SetRotation(float stopAngle, float speed) {
    // stopAngle is an absolute angle compared with a start reduced to one turn. To turn forwards
    // it must exceed that start, and full turns are added to it: from 5, a stop at 725 makes two
    // turns. speed is in degrees per Update call, not per second.
    _TargetAngleRotation.z = stopAngle;
    _TargetSpeedRotation = speed;
    // Dropping whole turns from the previous spin keeps the start low. Left at 725, the angle
    // would already be past a new target of 700 and the wheel would jump there.
    _AngleRotation.z = GetAngleRotation();
    IsReadyRotation = true;
}

float UIWheelLucky::GetAngleRotation() const {
    // fmod keeps the sign of its input, so negative angles need a turn added: 725 gives 5, while
    // -90 stays -90 and becomes 270.
    float angle = std::fmod(_AngleRotation.z, 360.0f);
    return angle < 0.0f ? angle + 360.0f : angle;
}

void UIWheelLucky::Update() {
    if (!IsReadyRotation)
        return;
    // From 5 towards 25 at speed 10, two calls give 15 and 25, and the third ends the spin. A
    // speed of zero or less, or a target not ahead of the angle, goes straight to the end.
    if (_AngleRotation.z < _TargetAngleRotation.z && _TargetSpeedRotation > 0.0f) {
        _AngleRotation.z += _TargetSpeedRotation;
    } else {
        // Set exactly to the target, so the resting angle doesn't depend on the step size.
        _AngleRotation.z = _TargetAngleRotation.z;
        IsReadyRotation = false;
        // The stop is only noted here. LateUpdate reports it once the final angle is on the wheel.
        m_Stopped = true;
    }
    IsReadyRenderer = true;
}

void UIWheelLucky::LateUpdate() {
    if (!IsReadyRenderer)
        return;
    // Both flags are cleared before the manager is called, so a new spin started from
    // OnCompletedRotation is not undone afterwards.
    IsReadyRenderer = false;
    if (_TransformWheel != nullptr)
        _TransformWheel->SetLocalAngle(_AngleRotation.z);
    if (m_Stopped) {
        m_Stopped = false;
        if (WheelLuckyManager* wheel = WheelLuckyManager::InstanceLookup())
            wheel->OnCompletedRotation();
    }
}

// ---- The reward panel ---------------------------------------------------------------------------

Engine::Sequence UIWheelLucky::AppearReward(Engine::Transform* label) {
    // Runs in timed steps: the backdrop fades in, the picture and glow pop up with a sound, the
    // label follows after the hold, and the reward is marked ready last. Stopping the sequence
    // early means this run does not set IsReadyToGetReward.
    Engine::UIImage* backdrop = _RewardBackdrop;
    Engine::UIImage* image = _RewardImage;
    Engine::Transform* glow = _RewardGlow;
    Engine::Object* link = this;
    Engine::TweenManager& tweens = Engine::Tweens();
    // Stopping a sequence doesn't end the tweens it has started. Any left from an earlier run are
    // completed first, so they can't overwrite the starting values set below.
    for (Engine::Object* part : {static_cast<Engine::Object*>(backdrop), static_cast<Engine::Object*>(image)})
        if (part != nullptr)
            tweens.Complete(part);
    Engine::Transform* picture = image != nullptr ? &image->gameObject()->transform() : nullptr;
    for (Engine::Transform* part : {picture, label, glow})
        if (part != nullptr) {
            // Scale tweens belong to the transforms, not the images, so they are completed
            // separately before the scale goes to zero.
            tweens.Complete(part);
            part->SetLocalScale(Engine::Vector3::zero());
        }
    if (backdrop != nullptr) {
        const float alpha = 0.8f;
        Engine::Color colour = backdrop->color();
        // Only alpha is reset; the backdrop keeps its colour and fades from 0 to 0.8.
        colour.a = 0.0f;
        backdrop->SetColor(colour);
        tweens.Fade(*backdrop, alpha, UIWheelLucky::kBackdropSeconds)->SetLink(link);
    }
    co_await Engine::Wait(UIWheelLucky::kBackdropSeconds);
    SoundManagerExtension::PlayAudioSound(link, AudioEnums::SoundId::LuckyRewardAppear);
    for (Engine::Transform* part : {picture, glow})
        if (part != nullptr)
            Engine::Tweens()
                .Scale(*part, 1.0f, UIWheelLucky::kPopSeconds)
                ->SetEase(Engine::Ease::OutBack)
                ->SetLink(link);
    co_await Engine::Wait(UIWheelLucky::kHoldSeconds);
    if (label != nullptr)
        Engine::Tweens()
            .Scale(*label, 1.0f, UIWheelLucky::kPopSeconds)
            ->SetEase(Engine::Ease::OutBack)
            ->SetLink(link);
    // Waits until the label has finished growing, so the ready flag comes kBackdropSeconds +
    // kHoldSeconds + kPopSeconds after the fade begins.
    co_await Engine::Wait(UIWheelLucky::kPopSeconds);
    if (WheelLuckyManager* wheel = WheelLuckyManager::InstanceLookup())
        wheel->IsReadyToGetReward = true;
}

void UIWheelLucky::EnableAnimationReward(std::string_view sprite, const std::string& amount) {
    if (_ButtonReward != nullptr)
        _ButtonReward->gameObject()->SetActive(true);
    if (_RewardImage != nullptr) {
        const Engine::Sprite* picture = sprite.empty() ? nullptr : Engine::Sprites::Get(sprite);
        _RewardImage->SetSprite(picture);
        _RewardImage->SetEnabled(picture != nullptr);
    }
    if (_RewardAmount != nullptr)
        _RewardAmount->SetText(amount);
    // A run still in progress is stopped before the new one starts; otherwise both would animate
    // the same widgets and the older one could set the ready flag too soon.
    Engine::StopSequence(m_RewardHandle);
    Engine::Transform* label =
        _LabelTapToClose != nullptr ? &_LabelTapToClose->gameObject()->transform() : nullptr;
    m_RewardHandle = Engine::StartSequence(this, AppearReward(label));
}

void UIWheelLucky::CloseReward() {
    // Stopped first, so that no later step plays its sound or sets the ready flag for a closed
    // panel.
    Engine::StopSequence(m_RewardHandle);
    if (_ButtonReward != nullptr)
        _ButtonReward->gameObject()->SetActive(false);
}

// ---- The buttons --------------------------------------------------------------------------------

void UIWheelLucky::SpinAds() {
    if (WheelLuckyManager* wheel = WheelLuckyManager::InstanceLookup())
        wheel->DoSpinLuckyWheel();
}

void UIWheelLucky::SpinDiamonds() {
    if (WheelLuckyManager* wheel = WheelLuckyManager::InstanceLookup())
        wheel->DoSpinLuckyGem();
}

void UIWheelLucky::CloseWheel() {
    WheelLuckyManager* wheel = WheelLuckyManager::InstanceLookup();
    // The tap sounds only when the wheel isn't busy, but the request to close is passed on either
    // way and the manager decides.
    if (wheel != nullptr && !wheel->IsBusy)
        SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (wheel != nullptr)
        wheel->DisableWheelLuckyManager();
}

void UIWheelLucky::TapReward() {
    if (WheelLuckyManager* wheel = WheelLuckyManager::InstanceLookup())
        wheel->TapToGetReward();
}

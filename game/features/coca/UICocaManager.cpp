/*
 * Draws the fuel exchange dialog and turns its clicks into calls on the CocaManager of the scene.
 * A click on an amount button goes through Forward to the manager, which changes its numbers and
 * comes back with finished strings through UpdateTextExchangeValue and UpdateTextPrice; no amount
 * is kept here. The fixed labels are written on opening and again when the language changes while
 * the dialog is open.
 */
#include "game/features/coca/UICocaManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/coca/CocaManager.h"
#include "game/services/ApplicationLanguage.h"

// m_IsEnable is not copied, so the copy counts as closed until its own EnableHud.
UICocaManager::UICocaManager(const UICocaManager& other)
    : Engine::Component(other), _Hud(other._Hud), _TextExchangeValue(other._TextExchangeValue),
      _TextPrice(other._TextPrice), _TextTitle(other._TextTitle), _TextExchange(other._TextExchange),
      _TextMax(other._TextMax), _TextMin(other._TextMin), _ButtonMin(other._ButtonMin),
      _ButtonMinus(other._ButtonMinus), _ButtonPlus(other._ButtonPlus), _ButtonMax(other._ButtonMax),
      _ButtonExchange(other._ButtonExchange), _ButtonClose(other._ButtonClose) {}

// A new widget needs a line here and in the copy constructor; otherwise the clone would keep
// pointing at the source's widget or have none.
void UICocaManager::OnCloned(const Engine::CloneMap& map) {
    _Hud = map.Map(_Hud);
    _TextExchangeValue = map.MapComponent(_TextExchangeValue);
    _TextPrice = map.MapComponent(_TextPrice);
    _TextTitle = map.MapComponent(_TextTitle);
    _TextExchange = map.MapComponent(_TextExchange);
    _TextMax = map.MapComponent(_TextMax);
    _TextMin = map.MapComponent(_TextMin);
    _ButtonMin = map.MapComponent(_ButtonMin);
    _ButtonMinus = map.MapComponent(_ButtonMinus);
    _ButtonPlus = map.MapComponent(_ButtonPlus);
    _ButtonMax = map.MapComponent(_ButtonMax);
    _ButtonExchange = map.MapComponent(_ButtonExchange);
    _ButtonClose = map.MapComponent(_ButtonClose);
}

void UICocaManager::Awake() {
    // Pairs each button with its handler. The pointers are read once, here, so a button assigned
    // after Awake gets no handler.
    const std::pair<Engine::Button*, void (UICocaManager::*)()> links[] = {
        {_ButtonMin, &UICocaManager::Min},           {_ButtonMinus, &UICocaManager::Minus},
        {_ButtonPlus, &UICocaManager::Plus},         {_ButtonMax, &UICocaManager::Max},
        {_ButtonExchange, &UICocaManager::Exchange}, {_ButtonClose, &UICocaManager::CloseButton}};
    for (const auto& [button, action] : links)
        if (button != nullptr)
            button->onClick += Engine::Delegate<void()>(this, action);
    ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshLanguage>(
        this, &UICocaManager::OnRefreshLanguage);
}

void UICocaManager::OnDestroy() {
    // The registration refers to this object, so it is removed with the same event, object and
    // method before the object goes.
    ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshLanguage>(
        this, &UICocaManager::OnRefreshLanguage);
}

void UICocaManager::EnableHud() {
    m_IsEnable = true;
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    // Needed on each opening, because OnRefreshLanguage ignores changes made while the dialog is
    // closed.
    RefreshTexts();
}

void UICocaManager::Close() {
    // The sound belongs to closing itself, so it is also heard when the manager closes the dialog
    // without a click on the close button.
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    m_IsEnable = false;
    if (_Hud != nullptr)
        _Hud->SetActive(false);
}

void UICocaManager::RefreshTexts() {
    if (_TextTitle != nullptr)
        _TextTitle->SetText(ApplicationLanguage::Text_label_currency_exchange);
    if (_TextExchange != nullptr)
        _TextExchange->SetText(ApplicationLanguage::Text_label_exchange);
    if (_TextMax != nullptr)
        _TextMax->SetText(ApplicationLanguage::Text_label_max);
    if (_TextMin != nullptr)
        _TextMin->SetText(ApplicationLanguage::Text_label_min);
}

void UICocaManager::UpdateTextExchangeValue(const std::string& text, const Engine::Color& color) {
    if (_TextExchangeValue == nullptr)
        return;
    _TextExchangeValue->SetText(text);
    _TextExchangeValue->SetColor(color);
}

void UICocaManager::UpdateTextPrice(const std::string& text) {
    if (_TextPrice != nullptr)
        _TextPrice->SetText(text);
}

void UICocaManager::OnRefreshLanguage() {
    if (m_IsEnable)
        RefreshTexts();
}

namespace {

// The action is a template argument, so each button gets its own small function with the call
// fixed in it. The sound comes before the lookup and is heard even when there is no manager.
template <void (CocaManager::*Action)()> void Forward(const void* owner) {
    SoundManagerExtension::PlayAudioSound(owner, AudioEnums::SoundId::TapOnButton);
    if (CocaManager* manager = CocaManager::InstanceLookup())
        (manager->*Action)();
}

} // namespace

void UICocaManager::Min() {
    Forward<&CocaManager::MinValue>(this);
}
void UICocaManager::Minus() {
    Forward<&CocaManager::MinusValue>(this);
}
void UICocaManager::Plus() {
    Forward<&CocaManager::PlusValue>(this);
}
void UICocaManager::Max() {
    Forward<&CocaManager::MaxValue>(this);
}
// The manager decides whether anything is bought, so a refused exchange still makes the sound.
void UICocaManager::Exchange() {
    Forward<&CocaManager::ExchangeValue>(this);
}

// Does not use Forward: DisableHud ends in Close, which plays the sound, and the click would be
// heard twice.
void UICocaManager::CloseButton() {
    if (CocaManager* manager = CocaManager::InstanceLookup())
        manager->DisableHud(); // which closes the dialog with the button sound
    else
        Close();
}

/*
 * Fills a dialog with one button per supported culture and switches the game's language when one
 * is tapped. CreateButtons gives each copy a closure holding its index, and OnChooseLanguage uses
 * that index to find the code in m_Buttons, change the language and refresh buttons and label.
 * m_Buttons keeps the order of the supported cultures, and m_Current marks the entry whose button
 * is disabled. EnableHud and DisableHud mirror each other step by step.
 */
#include "game/hud/UILanguageManager.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/services/ApplicationLanguage.h"
#include "game/services/ApplicationManager.h"
#include "game/core/AudioEnums.h"
#include "game/services/LanguageIcon.h"
#include "game/core/SoundManagerExtension.h"
#include "game/core/UIGameManagerExtension.h"
#include "game/board/GameManager.h"
#include "game/core/PlayerData.h"

namespace {

// Outlives every call, so GetButtonCode can return a reference to it for an index out of range; a
// local string would leave that reference dangling.
const std::string kNoCode;

// The flag: the first image below the button's own background image, or that one when the
// button has no other.
Engine::UIImage* FlagImage(Engine::GameObject& button) {
    std::vector<Engine::UIImage*> images;
    button.GetComponentsInChildren(images, true);
    if (images.empty())
        return nullptr;
    // Relies on the search listing the button's own background before the images of its children.
    return images.size() > 1 ? images[1] : images[0];
}

} // namespace

// m_Buttons, m_Current and m_IsEnable are left at their defaults: a copy starts closed and makes
// its own buttons when it wakes.
UILanguageManager::UILanguageManager(const UILanguageManager& other)
    : Singleton<UILanguageManager>(other), IDialog(other), _Hud(other._Hud),
      _ButtonTemplate(other._ButtonTemplate), _GroupButtons(other._GroupButtons),
      _LabelLanguage(other._LabelLanguage), _ButtonClose(other._ButtonClose),
      _LanguageIcon(other._LanguageIcon), _ButtonPitch(other._ButtonPitch) {}

// The copied pointers still lead to the source's widgets, so each is mapped to its clone. The flag
// table and the pitch hold no scene pointers and need no mapping.
void UILanguageManager::OnCloned(const Engine::CloneMap& map) {
    _Hud = map.Map(_Hud);
    _ButtonTemplate = map.MapComponent(_ButtonTemplate);
    _GroupButtons = map.Map(_GroupButtons);
    _LabelLanguage = map.MapComponent(_LabelLanguage);
    _ButtonClose = map.MapComponent(_ButtonClose);
}

// --- Creation ------------------------------------------------------------------------------------

void UILanguageManager::Awake() {
    CreateButtons();
    if (_ButtonClose != nullptr)
        _ButtonClose->onClick += Engine::Delegate<void()>(this, &UILanguageManager::Close);
}

void UILanguageManager::CreateButtons() {
    if (_ButtonTemplate == nullptr)
        return;
    Engine::GameObject& templateObject = *_ButtonTemplate->gameObject();
    Engine::Transform* group = _GroupButtons != nullptr ? _GroupButtons : templateObject.transform().parent();
    const auto& cultures = ApplicationLanguage::GetSupportLanguage();
    m_Buttons.reserve(cultures.size());
    const auto* templateRect = templateObject.GetComponent<Engine::RectTransform>();
    const Engine::Vector2 first =
        templateRect != nullptr ? templateRect->anchoredPosition() : Engine::Vector2{};
    // Each copy is placed from the template's position, not from the copy before it: with the
    // template at y 220 and a pitch of 122 the buttons land at 220, 98, -24 and so on.
    for (std::size_t i = 0; i < cultures.size(); ++i) {
        const std::string& code = cultures[i].code;
        Engine::GameObject* copy = Engine::Object::Instantiate(templateObject, group);
        copy->SetName(ButtonNamePrefix + code);
        copy->SetActive(true);
        if (auto* rect = copy->GetComponent<Engine::RectTransform>())
            rect->SetAnchoredPosition({first.x, first.y - _ButtonPitch * static_cast<float>(i)});
        auto* button = copy->GetComponent<Engine::Button>();
        if (auto* flag = FlagImage(*copy))
            flag->SetSprite(_LanguageIcon.GetIcon(LanguageEnums::GetLanguageId(code)));
        if (auto* name = copy->GetComponentInChildren<Engine::Text>(true))
            name->SetText(cultures[i].nativeName);
        // A pointer and an index fill the closure: the delegate stays inline.
        button->onClick += Engine::Delegate<void()>([this, i] { OnChooseLanguage(i); });
        m_Buttons.push_back({code, button});
        // If no supported code equals the stored one, m_Current stays 0 and the first button is
        // the disabled one.
        if (code == PlayerData::DefaultLanguage)
            m_Current = i;
    }
    // Hidden after the loop, once all the copies are made from it.
    templateObject.SetActive(false);
    RefreshButtons();
}

// --- Choosing ------------------------------------------------------------------------------------

void UILanguageManager::OnChooseLanguage(std::size_t index) {
    // The method is public, so an index may come from callers other than the buttons made above.
    if (index >= m_Buttons.size())
        return;
    // Comes before RefreshLabel, which reads Text_label_language and should find the new
    // language's text there.
    ApplicationLanguage::ChangeLanguage(m_Buttons[index].code);
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    m_Current = index;
    RefreshButtons();
    RefreshLabel();
}

void UILanguageManager::RefreshButtons() {
    // The buttons are weak references; one whose widget has been destroyed gives null and is
    // skipped.
    for (std::size_t i = 0; i < m_Buttons.size(); ++i)
        if (Engine::Button* button = m_Buttons[i].button.Get())
            button->SetInteractable(i != m_Current);
}

void UILanguageManager::RefreshLabel() {
    if (_LabelLanguage != nullptr)
        _LabelLanguage->SetText(ApplicationLanguage::Text_label_language);
}

// --- Opening and closing -------------------------------------------------------------------------

void UILanguageManager::EnableHud() {
    // Application and board are looked up and may be absent; the panel still opens without them.
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->SetDialog(this);
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    m_IsEnable = true;
    if (GameManager* board = GameManager::InstanceLookup())
        board->DisableTouch();
    UIGameManagerExtension::EnableHubCoins();
    RefreshLabel();
}

// Every step of EnableHud has its counterpart here, so a step added to one needs its reverse in
// the other.
void UILanguageManager::DisableHud() {
    if (ApplicationManager* application = ApplicationManager::InstanceLookup())
        application->UnSetDialog(this);
    if (_Hud != nullptr)
        _Hud->SetActive(false);
    m_IsEnable = false;
    if (GameManager* board = GameManager::InstanceLookup())
        board->EnableTouch();
    UIGameManagerExtension::EnableHubLevel();
}

void UILanguageManager::Close() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    DisableHud();
}

// --- State ---------------------------------------------------------------------------------------

Engine::Button* UILanguageManager::GetButton(std::size_t index) const {
    return index < m_Buttons.size() ? m_Buttons[index].button.Get() : nullptr;
}

// The reference points into m_Buttons, so it holds while that list is unchanged.
const std::string& UILanguageManager::GetButtonCode(std::size_t index) const {
    return index < m_Buttons.size() ? m_Buttons[index].code : kNoCode;
}

/*
 * Drives the widgets of the speed-up dialog and passes the time text on to listeners outside it.
 * The buttons hold no purchase logic: each click goes to SpeedUpManager, which changes the seconds
 * and calls UpdateTimeProcess here to show them. SpeedUpManager calls Init once before the first
 * update, then EnableHud and DisableHud around each opening. While the dialog is closed its
 * widgets are not redrawn, yet the time event still goes out.
 */
#include "game/features/speedup/UISpeedUpManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/core/ActionManagerExtension.h"
#include "game/core/GameConfig.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/features/speedup/SpeedUpManager.h"
#include "game/services/ApplicationLanguage.h"

#include <string>

namespace {

// Replaces only the first "{0}": "Add another {0} seconds" with 150 gives "Add another 150
// seconds". A pattern without the mark comes back unchanged.
std::string FormatFirst(std::string_view pattern, std::string_view value) {
    std::string out(pattern);
    const std::size_t at = out.find("{0}");
    if (at != std::string::npos)
        out.replace(at, 3, value);
    return out;
}

} // namespace

// The link and open flags are left out, so a clone does not take over the source's state.
UISpeedUpManager::UISpeedUpManager(const UISpeedUpManager& other)
    : Engine::Component(other), _Hud(other._Hud), _ImageProcess(other._ImageProcess),
      _TextTime(other._TextTime), _TextTitle(other._TextTitle),
      _DescriptionAddSeconds(other._DescriptionAddSeconds), _DescriptionSpeedIn(other._DescriptionSpeedIn),
      _TextFree(other._TextFree), _TextDiamondPrice(other._TextDiamondPrice), _ButtonFree(other._ButtonFree),
      _ButtonDiamonds(other._ButtonDiamonds), _ButtonClose(other._ButtonClose) {}

// Each widget pointer copied by the constructor needs its line here, or the clone would go on
// driving the source's widget.
void UISpeedUpManager::OnCloned(const Engine::CloneMap& map) {
    _Hud = map.Map(_Hud);
    _ImageProcess = map.MapComponent(_ImageProcess);
    _TextTime = map.MapComponent(_TextTime);
    _TextTitle = map.MapComponent(_TextTitle);
    _DescriptionAddSeconds = map.MapComponent(_DescriptionAddSeconds);
    _DescriptionSpeedIn = map.MapComponent(_DescriptionSpeedIn);
    _TextFree = map.MapComponent(_TextFree);
    _TextDiamondPrice = map.MapComponent(_TextDiamondPrice);
    _ButtonFree = map.MapComponent(_ButtonFree);
    _ButtonDiamonds = map.MapComponent(_ButtonDiamonds);
    _ButtonClose = map.MapComponent(_ButtonClose);
}

void UISpeedUpManager::Init() {
    // Guards against a second Init: handlers added twice would run twice per click, and one tap
    // could spend the diamonds two times.
    if (!m_IsLinked) {
        m_IsLinked = true;
        if (_ButtonFree != nullptr)
            _ButtonFree->onClick += Engine::Delegate<void()>(this, &UISpeedUpManager::FreeSpeedUp);
        if (_ButtonDiamonds != nullptr)
            _ButtonDiamonds->onClick += Engine::Delegate<void()>(this, &UISpeedUpManager::BuySpeedUpDiamonds);
        if (_ButtonClose != nullptr)
            _ButtonClose->onClick += Engine::Delegate<void()>(this, &UISpeedUpManager::Close);
        ActionManagerExtension::RegisterActionEvent<ActionEnums::ActionID::RefreshLanguage>(
            this, &UISpeedUpManager::OnRefreshLanguage);
    }
    // Fixed English texts that hold until EnableHud calls RefreshTexts, which puts in those of
    // ApplicationLanguage.
    if (_TextFree != nullptr)
        _TextFree->SetText("Free");
    if (_TextDiamondPrice != nullptr)
        _TextDiamondPrice->SetText(std::to_string(GameConfig::_DiamondBuySpeedUp));
    if (_DescriptionAddSeconds != nullptr)
        _DescriptionAddSeconds->SetText(
            FormatFirst("Add another {0} seconds", std::to_string(GameConfig::TimeSpeedUp)));
}

void UISpeedUpManager::OnDestroy() {
    // Registered only by Init, so there is nothing to remove without it; left in place, the action
    // would call a destroyed object.
    if (m_IsLinked)
        ActionManagerExtension::RemoveActionEvent<ActionEnums::ActionID::RefreshLanguage>(
            this, &UISpeedUpManager::OnRefreshLanguage);
}

void UISpeedUpManager::EnableHud() {
    m_IsEnable = true;
    if (_Hud != nullptr)
        _Hud->SetActive(true);
    // Done at every opening, because OnRefreshLanguage skips a closed dialog and its texts may be
    // in the former language.
    RefreshTexts();
}

void UISpeedUpManager::DisableHud() {
    m_IsEnable = false;
    if (_Hud != nullptr)
        _Hud->SetActive(false);
}

void UISpeedUpManager::RefreshTexts() {
    if (_DescriptionAddSeconds != nullptr)
        _DescriptionAddSeconds->SetText(FormatFirst(ApplicationLanguage::Text_description_add_seconds,
                                                    std::to_string(GameConfig::TimeSpeedUp)));
    if (_TextFree != nullptr)
        _TextFree->SetText(ApplicationLanguage::Text_label_free);
    if (_TextTitle != nullptr)
        _TextTitle->SetText(ApplicationLanguage::Text_label_speed_up);
    if (_DescriptionSpeedIn != nullptr)
        _DescriptionSpeedIn->SetText(ApplicationLanguage::Text_description_speed_in);
    if (_TextDiamondPrice != nullptr)
        _TextDiamondPrice->SetText(std::to_string(GameConfig::_DiamondBuySpeedUp));
}

void UISpeedUpManager::UpdateTimeProcess() {
    const std::string& text = Helper::ConvertToTime(PlayerData::TotalTimeSpeedUp);
    if (m_IsEnable) {
        // The cast keeps the division in float: 150 s of 480 s fills 0.3125 of the bar, where
        // whole numbers would give 0.
        if (_ImageProcess != nullptr)
            _ImageProcess->SetFillAmount(static_cast<float>(PlayerData::TotalTimeSpeedUp) /
                                         GameConfig::MaxTimeSpeedUp);
        if (_TextTime != nullptr)
            _TextTime->SetText(text);
    }
    // Outside the test for an open dialog, since the HUD's indicator follows this event while the
    // dialog is closed.
    HandleStateSpeedUpTime.Invoke(text);
}

void UISpeedUpManager::OnRefreshLanguage() {
    if (m_IsEnable)
        RefreshTexts();
}

void UISpeedUpManager::FreeSpeedUp() {
    if (SpeedUpManager* manager = SpeedUpManager::InstanceLookup())
        manager->FreeSpeedUp();
}

void UISpeedUpManager::BuySpeedUpDiamonds() {
    if (SpeedUpManager* manager = SpeedUpManager::InstanceLookup())
        manager->BuySpeedUpDiamonds();
}

// Goes through the manager, whose DisableHud also gives the touches back to the board and
// withdraws the dialog from the application manager, then hides these widgets. They are hidden
// directly only when there is no manager.
void UISpeedUpManager::Close() {
    if (SpeedUpManager* manager = SpeedUpManager::InstanceLookup())
        manager->DisableHud();
    else
        DisableHud();
}

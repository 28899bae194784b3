/*
 * Keeps the HUD's speed-up button in step with SpeedUpManager through two events, one for running
 * or not and one for the time text. Register subscribes and then reads the current values, so it
 * does not depend on events sent earlier. OnEnable and Start both call it, and m_Registered keeps
 * the second call from subscribing twice.
 */
#include "game/features/speedup/UISpeedUpHub.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/Helper.h"
#include "game/core/PlayerData.h"
#include "game/features/speedup/SpeedUpManager.h"

#include <string>

UISpeedUpHub::UISpeedUpHub(const UISpeedUpHub& other)
    : Engine::Component(other), _TimePanel(other._TimePanel), _TextTime(other._TextTime),
      _IconSpeedUp(other._IconSpeedUp) {}

void UISpeedUpHub::OnCloned(const Engine::CloneMap& map) {
    _TimePanel = map.Map(_TimePanel);
    _TextTime = map.MapComponent(_TextTime);
    _IconSpeedUp = map.Map(_IconSpeedUp);
}

void UISpeedUpHub::OnEnable() {
    Register();
}

void UISpeedUpHub::Start() {
    // The HUD may wake before the speed-up manager: a second try once every object is awake.
    Register();
}

void UISpeedUpHub::OnDisable() {
    UnRegisterSpeedHub();
}

void UISpeedUpHub::Register() {
    SpeedUpManager* manager = SpeedUpManager::InstanceLookup();
    if (manager == nullptr)
        return;
    if (!m_Registered) {
        manager->RegisterSpeedUpHub({this, &UISpeedUpHub::SetState});
        manager->RegisterSpeedUpTime({this, &UISpeedUpHub::SetTime});
        m_Registered = true;
    }
    SetState(manager->IsEnableSpeedUp());
    SetTime(Helper::ConvertToTime(PlayerData::TotalTimeSpeedUp));
}

void UISpeedUpHub::UnRegisterSpeedHub() {
    if (!m_Registered)
        return;
    // Cleared even when the manager is already gone, so that the next OnEnable can subscribe to a
    // new one.
    m_Registered = false;
    if (SpeedUpManager* manager = SpeedUpManager::InstanceLookup()) {
        manager->UnRegisterSpeedUpHub({this, &UISpeedUpHub::SetState});
        manager->UnRegisterSpeedUpTime({this, &UISpeedUpHub::SetTime});
    }
}

void UISpeedUpHub::SetState(bool running) {
    if (_TimePanel != nullptr && _TimePanel->activeSelf() != running)
        _TimePanel->SetActive(running);
    // The icon is the panel's opposite, so it is wrong exactly when its active state equals
    // running.
    if (_IconSpeedUp != nullptr && _IconSpeedUp->activeSelf() == running)
        _IconSpeedUp->SetActive(!running);
}

void UISpeedUpHub::SetTime(std::string_view text) {
    if (_TextTime != nullptr && _TextTime->text() != text)
        _TextTime->SetText(std::string(text));
}

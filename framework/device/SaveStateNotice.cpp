/*
 * Polls the preference store and shows a toast while it cannot save. Two timers run side by side:
 * one spaces the checks, the other spaces repeated notices within one stretch of failure.
 */
#include "framework/device/SaveStateNotice.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "framework/interface/GameFronts.h"

namespace Kestrel::Framework::Device {

using Interface::GameToastFront;
using Interface::IGameToast;

void SaveStateNotice::Awake() {
    Engine::Object::DontDestroyOnLoad(gameObject());
}

void SaveStateNotice::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    m_SinceCheck += dt;
    m_SinceNotice += dt;
    if (m_SinceCheck < kCheckSeconds)
        return;
    // Reset before the early returns, so each outcome waits a full interval for the next check.
    m_SinceCheck = 0.0f;
    if (Engine::PlayerPrefs::IsSaving()) {
        // Saving works again, so the next failure is announced without waiting for kRepeatSeconds.
        m_Noticed = false;
        return;
    }
    // Before the game has a toast the notice waits instead of being lost.
    if (!GameToastFront::IsInstalled() || (m_Noticed && m_SinceNotice < kRepeatSeconds))
        return;
    const std::string text = Engine::LocalizationManager::HasText(kTextKey)
                                 ? Engine::LocalizationManager::GetText(kTextKey)
                                 : std::string(kText);
    GameToastFront::Call(&IGameToast::ShowToast, text);
    // With a notice shown at second 10, checks from 11 on stay quiet until about second 70.
    m_Noticed = true;
    m_SinceNotice = 0.0f;
    ++m_Shown;
}

} // namespace Kestrel::Framework::Device

#include "game/scene/GameServiceFronts.h"

#include "ads/AdsManager.h"
#include "engine/time/Time.h"
#include "game/core/PlayerData.h"

using namespace Kestrel::Framework::Interface;

bool GameServiceFronts::IsRemoveAds() const {
    return PlayerData::IsRemoveAds();
}

void GameServiceFronts::HoldTimeScale() {
    if (m_IsHeld)
        return;
    m_HeldScale = Engine::Time::timeScale();
    m_IsHeld = true;
    Engine::Time::SetTimeScale(0.0f);
}

void GameServiceFronts::RestoreTimeScale() {
    if (!m_IsHeld)
        return;
    m_IsHeld = false;
    Engine::Time::SetTimeScale(m_HeldScale);
}

void GameServiceFronts::Awake() {
    m_RemoveAds = RemoveAdsFront::Install(*this);
    m_TimeScale = TimeScaleFront::Install(*this);
    // The ad registry outlives the scenes and read the flag before it was answered.
    if (AdsManager* ads = AdsManager::Instance)
        ads->RefreshRemoveAds();
}

void GameServiceFronts::OnDestroy() {
    // A hold must not outlive the scene that took it.
    RestoreTimeScale();
    m_RemoveAds.Reset();
    m_TimeScale.Reset();
}

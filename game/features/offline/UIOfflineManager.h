#pragma once
// The offline-earnings panel: the title "Text_label_offline_earning", "Text_description_you_earned"
// over the amount, the collect button ("offline.collect": the coin and the amount) and the
// doubling button ("offline.watch": the advertisement's icon and "Text_label_get_double_reward").
// The controller (OfflineManager) decides everything; the panel shows, hides and forwards its
// buttons: collect (OfflineManager::DisableOfflineManager, which closes and pays) and watch
// (WatchAdsForX2). The doubling button is usable (_IsWatchAds, full opacity) until an
// advertisement has doubled the amount, then greyed to half opacity.
//
// The labels are written on every opening and on RefreshLanguage. Missing widgets are skipped.
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
} // namespace Engine

class UIOfflineManager : public Engine::Component {
public:
    UIOfflineManager() = default;
    UIOfflineManager(const UIOfflineManager& other); // the scene data only

    // ---- Scene data ----------------------------------------------------------------------------
    Engine::GameObject* _TransformBonusHud = nullptr; // the panel with its cover, shown while open
    Engine::Text* _TextRevenue = nullptr;             // the amount
    Engine::Text* _TextCollect = nullptr;             // the amount again, on the collect button
    Engine::Button* _Collect = nullptr;
    Engine::Button* _WatchAds = nullptr;
    Engine::CanvasGroup* _GroupWatchAds = nullptr;
    Engine::Text* _LabelOfflineEarning = nullptr;
    Engine::Text* _LabelGetDoubleReward = nullptr;
    Engine::Text* _LabelEarned = nullptr;

    // ---- The controller's calls ----------------------------------------------------------------
    void Init(); // the buttons bound (once); the panel stays as it is
    void EnableHud();
    void Close();
    void UpdateTextRevenue(const std::string& text);
    void EnableWatchAds();
    void DisableWatchAds();
    void RefreshLanguage();

    // ---- The buttons ---------------------------------------------------------------------------
    void Collect();
    void WatchAdsForX2();

    // ---- State (tests and tools) ---------------------------------------------------------------
    bool IsShown() const;
    bool IsWatchAds() const { return _IsWatchAds; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void BindButtons();

    bool _IsWatchAds = false;
    bool m_Bound = false;
};

#pragma once
// The bonus panel: the dialog the bonus car opens, offering one reward for watching a rewarded
// advertisement. It shows the reward's picture with its amount, the title "Text_label_bonus_reward" and, on
// the watch button, "Text_label_free". The bonus controller (BonusManager) decides everything; the panel only
// shows, hides and forwards its two buttons: watch (the button sound, then BonusManager::WatchAdsForReward)
// and close (the button sound, then BonusManager::DisableBonusManager, which closes the dialog without a
// reward). Without a controller in the scene the buttons only make their sound.
//
// The labels are written on every opening, so a language switched while the panel was closed
// shows at once. Missing widgets are skipped.
#include "engine/scene/Component.h"

#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Text;
class UIImage;
} // namespace Engine

class UIBonusManager : public Engine::Component {
public:
    UIBonusManager() = default;
    UIBonusManager(const UIBonusManager& other); // the scene data only

    // Scene data.
    Engine::GameObject* _Hud = nullptr;     // the panel with its cover, shown while open
    Engine::UIImage* _ImageIcon = nullptr;  // the reward's picture
    Engine::Text* _TextAmount = nullptr;    // what it gives: "×5", "×3", "1:00"
    Engine::Text* _TextFree = nullptr;      // on the watch button
    Engine::Text* _TextTitle = nullptr;     // the panel's title
    Engine::Button* _ButtonWatch = nullptr; // "bonus.watch"
    Engine::Button* _ButtonClose = nullptr; // "bonus.close"

    // The controller's calls.
    void Init();                               // hidden (and the buttons bound, once)
    void EnableHud();                          // shown, labels written
    void SetIcon(std::string_view spriteName); // "" or an unknown name: no picture
    void SetAmount(std::string_view text);     // "": no amount shown
    void Close();                              // hidden

    // The buttons.
    void WatchAdsForReward();
    void CloseBonus();

    // State (tests and tools).
    bool IsShown() const;

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void BindButtons();
    bool m_Bound = false;
};

#pragma once
// The speed-up dialog: the title, the bar of the seconds stored (full at 480 s) with the time
// left, "Add another 150 seconds", the free button (a rewarded advertisement) and the diamond
// button with its price, and the close button. Its buttons forward to the manager
// (SpeedUpManager): "speedup.ad" FreeSpeedUp, "speedup.diamonds" BuySpeedUpDiamonds,
// "speedup.close" DisableHud.
//
// Two events tell the HUD's indicator (UISpeedUpHub): HandleStateSpeedUpHub (a speed-up runs or
// not) and HandleStateSpeedUpTime (the time left as text, at every change).
#include "engine/core/MulticastDelegate.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace Engine {
class Button;
class GameObject;
class Text;
class UIImage;
} // namespace Engine

class UISpeedUpManager : public Engine::Component {
public:
    UISpeedUpManager() = default;
    UISpeedUpManager(const UISpeedUpManager& other); // the widgets only

    // ---- Widgets -------------------------------------------------------------------------------
    Engine::GameObject* _Hud = nullptr; // shown while open
    Engine::UIImage* _ImageProcess = nullptr;
    Engine::Text* _TextTime = nullptr;
    Engine::Text* _TextTitle = nullptr;
    Engine::Text* _DescriptionAddSeconds = nullptr;
    Engine::Text* _DescriptionSpeedIn = nullptr;
    Engine::Text* _TextFree = nullptr;
    Engine::Text* _TextDiamondPrice = nullptr;
    Engine::Button* _ButtonFree = nullptr;
    Engine::Button* _ButtonDiamonds = nullptr;
    Engine::Button* _ButtonClose = nullptr;

    // ---- Events --------------------------------------------------------------------------------
    Engine::MulticastDelegate<void(bool)> HandleStateSpeedUpHub;
    Engine::MulticastDelegate<void(std::string_view)> HandleStateSpeedUpTime;

    // ---- Showing -------------------------------------------------------------------------------
    void Init();      // the first texts and the buttons' links
    void EnableHud(); // shown, texts in the current language
    void DisableHud();
    // The time left: the bar and the time text while shown, and HandleStateSpeedUpTime always.
    void UpdateTimeProcess();
    void RefreshTexts();
    bool IsEnable() const { return m_IsEnable; }

    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void FreeSpeedUp();
    void BuySpeedUpDiamonds();
    void Close();
    void OnRefreshLanguage();

    bool m_IsEnable = false;
    bool m_IsLinked = false;
};

#pragma once
// The diamond shop's screen: the purchase offers (_ItemViews), the free offer with its
// count-down text (_ItemViewFree, _TextNextTimeViewFree), the remove-ads offer (_ItemViewNoAds,
// locked once advertisements are removed) and the title. The controller (DiamondManager)
// opens, closes and times it; the screen rewrites its texts on every opening and on
// RefreshLanguage.
//
// Names for scripted input: "diamonds.buy.N" (the offer with IapId N: 0 small, 1 medium, 2 big,
// 3 remove-ads), "diamonds.free", "diamonds.close", "diamonds.title", "diamonds.freeIn".
#include "engine/scene/Component.h"

#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

class DiamondItemView;

class UIDiamondManager : public Engine::Component {
public:
    // Scene data.
    std::vector<DiamondItemView*> _ItemViews;
    DiamondItemView* _ItemViewFree = nullptr;
    DiamondItemView* _ItemViewNoAds = nullptr;
    Engine::Text* _TextNextTimeViewFree = nullptr;
    Engine::Text* _LabelDiamondShop = nullptr;
    Engine::Text* _LabelFree = nullptr;      // "Free" on the free offer's button
    Engine::Text* _LabelRemoveAds = nullptr; // the remove-ads offer's name (Text_label_remove_ads)
    Engine::GameObject* _Hud = nullptr;      // the cover with the panel, shown while open
    Engine::Button* _ButtonClose = nullptr;

    // Texts of every offer; each unlocked, the remove-ads one only while ads are not removed.
    void Init();
    // The free offer's count-down: shown and the offer locked while counting, hidden and
    // unlocked otherwise; text written in both cases.
    void UpdateTime(bool counting, std::string_view text);
    void UpdateRemoveAds();
    void EnableHud();
    void DisableHud();
    void RefreshLanguage();
    void Close(); // the close button

    bool IsShown() const;

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_Bound = false;
};

#pragma once
// One offer of the diamond shop on screen: a card with the offer's picture, its value, its price
// (or "Free" for the advertisement offer), a sale badge shown exactly when the offer has a sale
// text, and a lock overlay shown exactly while it is locked. Its button (DoBuy) plays the tap
// sound and does nothing more while locked; otherwise a paid offer goes to the purchase
// service (IapManager::BuyProductWithID with the product id) and the free offer shows a
// rewarded advertisement, which grants DiamondManager::GetFreeDiamonds when it completes.
#include "ads/IAPData.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class GameObject;
class Text;
} // namespace Engine

class DiamondItemView : public Engine::Component {
public:
    // Scene data.
    IAPData _IapData;
    Engine::Text* _TextPrice = nullptr;
    Engine::Text* _TextValue = nullptr;
    Engine::Text* _TextSale = nullptr;
    Engine::GameObject* _SaleBadge = nullptr;
    Engine::GameObject* _LockOverlay = nullptr;
    Engine::Button* _Button = nullptr;

    bool IsLocked = false;

    // Texts from the offer: price, value in decimal, the sale text and its badge.
    void Init();
    void SetStateUnLock(bool unlocked);
    void DoBuy();

    void Awake() override;

private:
    bool m_Bound = false;
};

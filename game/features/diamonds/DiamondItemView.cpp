/*
 * Fills one card of the diamond shop from its offer and starts the purchase or the advertisement
 * on a click. _IapData has to be filled before Init, which copies it into the texts, and DoBuy
 * reads it again at each click.
 */
#include "game/features/diamonds/DiamondItemView.h"

#include "ads/AdManagerExtension.h"
#include "ads/IapManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioEnums.h"
#include "game/core/SoundManagerExtension.h"
#include "game/features/diamonds/DiamondManager.h"

#include <string>

void DiamondItemView::Awake() {
    // m_Bound is set only when there was a button, so a later Awake can still bind one.
    if (_Button != nullptr && !m_Bound) {
        _Button->onClick += Engine::Delegate<void()>(this, &DiamondItemView::DoBuy);
        m_Bound = true;
    }
}

void DiamondItemView::Init() {
    // The advertisement offer has no price, so the text already on its card stays.
    if (_TextPrice != nullptr && _IapData.TypeIap != IapEnums::TypeIap::FreeAds)
        _TextPrice->SetText(_IapData.PriceOffline);
    if (_TextValue != nullptr)
        _TextValue->SetText(std::to_string(_IapData.Value));
    if (_TextSale != nullptr)
        _TextSale->SetText(_IapData.DescriptionSalePercent);
    if (_SaleBadge != nullptr)
        _SaleBadge->SetActive(!_IapData.DescriptionSalePercent.empty());
}

void DiamondItemView::SetStateUnLock(bool unlocked) {
    IsLocked = !unlocked;
    if (_LockOverlay != nullptr)
        _LockOverlay->SetActive(IsLocked);
}

void DiamondItemView::DoBuy() {
    SoundManagerExtension::PlayAudioSound(this, AudioEnums::SoundId::TapOnButton);
    if (IsLocked)
        return;
    switch (_IapData.TypeIap) {
    // Both paid kinds take the same path; the card only starts the purchase and does not handle
    // its result.
    case IapEnums::TypeIap::Consumable:
    case IapEnums::TypeIap::NonConsumable:
        if (IapManager* store = IapManager::InstanceLookup())
            store->BuyProductWithID(_IapData.IapId);
        break;
    case IapEnums::TypeIap::FreeAds:
        // With no advertisement ready, the click ends after the sound.
        if (AdManagerExtension::IsRewardVideoAvailable(this)) {
            // The grant may come after the shop is gone: it reads only the amount it was given.
            const int value = _IapData.Value;
            AdManagerExtension::ExecuteRewardAds(this, [value] { DiamondManager::GetFreeDiamonds(value); });
        }
        break;
    }
}

/*
 * Both buy methods end in BuyProductID, which looks the toast text up on each call and leaves the
 * offers untouched.
 */
#include "ads/IapManager.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/log/Debug.h"
#include "framework/interface/GameFronts.h"

namespace Fronts = Kestrel::Framework::Interface;

void IapManager::BuyProductWithID(std::string_view id) {
    BuyProductID(id);
}

void IapManager::BuyProductID(std::string_view id) {
    Engine::Debug::Log(id);
    // Kept in a local because the view passed below points into it.
    const std::string text = Engine::LocalizationManager::GetText(NotAvailableKey);
    Fronts::GameToastFront::Call(&Fronts::IGameToast::ShowToast, std::string_view(text));
}

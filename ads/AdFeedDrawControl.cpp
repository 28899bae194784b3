/*
 * Links one screen's panel to the feed-ad events of the UI event bus. OnEnable and OnDisable add
 * and remove the same three handlers, which pass requests on to AdManager and switch the panel's
 * game object on and off.
 */
#include "ads/AdFeedDrawControl.h"

#include "ads/AdManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "framework/event/UIEventDefine.h"
#include "framework/event/UIEventManager.h"

using Kestrel::Framework::Event::UIEventDefine;
using Kestrel::Framework::Event::UIEventManager;
using AdEvent = UIEventDefine::AdEvent;

void AdFeedDrawControl::OnEnable() {
    UIEventManager& bus = UIEventManager::Instance();
    bus.AddEventListener(AdEvent::AD_Draw_Request, this, &AdFeedDrawControl::OnDrawRequest);
    bus.AddEventListener(AdEvent::AD_Draw_Show, this, &AdFeedDrawControl::OnDrawShow);
    bus.AddEventListener(AdEvent::AD_Draw_Hide, this, &AdFeedDrawControl::OnDrawHide);
    m_subscribed = true;
}

void AdFeedDrawControl::OnDisable() {
    // A second disable, or one without an enable before it, finds m_subscribed false and does
    // nothing. HasInstance is asked first so that teardown never calls Instance() on a bus that is
    // already gone.
    if (!m_subscribed || !UIEventManager::HasInstance())
        return;
    UIEventManager& bus = UIEventManager::Instance();
    bus.RemoveEventListener(AdEvent::AD_Draw_Request, this, &AdFeedDrawControl::OnDrawRequest);
    bus.RemoveEventListener(AdEvent::AD_Draw_Show, this, &AdFeedDrawControl::OnDrawShow);
    bus.RemoveEventListener(AdEvent::AD_Draw_Hide, this, &AdFeedDrawControl::OnDrawHide);
    m_subscribed = false;
}

void AdFeedDrawControl::OnDrawRequest(const std::any&) {
    // Without an ad manager the request is simply dropped.
    if (AdManager* ads = AdManager::InstanceLookup())
        ads->requestFeed(drawPanel, canvas);
}

void AdFeedDrawControl::OnDrawShow(const std::any&) {
    // Stands before the panel check, so the banner goes away even on a screen with no panel set.
    if (AdManager* ads = AdManager::InstanceLookup())
        ads->HideBanner();
    if (drawPanel == nullptr)
        return;
    drawPanel->gameObject()->SetActive(true);
    drawPanel->transform()->SetAsLastSibling();
}

void AdFeedDrawControl::OnDrawHide(const std::any&) {
    if (drawPanel != nullptr)
        drawPanel->gameObject()->SetActive(false);
}

#include "ads/simulated/TestAdOverlay.h"

#include "ads/AdManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"

#include <fmt/format.h>

using Engine::Color;
using Engine::UIFactory;
using Engine::UIPlace;
using Engine::Vector2;
using Kestrel::Framework::SDK::SimulatedSDKPlugin;

namespace {
const Color kBacking(0.08f, 0.09f, 0.14f, 0.97f);
const Color kBadge(0.98f, 0.76f, 0.18f, 1.0f);
const Color kButton(0.22f, 0.55f, 0.95f, 1.0f);
const Color kStrip(0.16f, 0.18f, 0.26f, 1.0f);
const Color kFeed(0.93f, 0.94f, 0.97f, 1.0f);
const Color kDark(0.1f, 0.1f, 0.12f, 1.0f);
} // namespace

TestAdOverlay* TestAdOverlay::Create() {
    Engine::Canvas* canvas = UIFactory::CreateCanvas("TestAds", SortingOrder);
    DontDestroyOnLoad(canvas->gameObject());
    return canvas->gameObject()->AddComponent<TestAdOverlay>();
}

int TestAdOverlay::Index(SdkType type) {
    switch (type) {
    case SdkType::RewardVideo:
        return 0;
    case SdkType::Interstitial:
        return 1;
    case SdkType::Splash:
        return 2;
    case SdkType::Banner:
        return 3;
    default:
        return 4;
    }
}

void TestAdOverlay::Awake() {
    m_canvas = GetComponent<Engine::Canvas>();
    if (m_canvas == nullptr)
        m_canvas = gameObject()->AddComponent<Engine::Canvas>();
    Build();
    m_plugin = SimulatedSDKPlugin::Current();
    if (m_plugin != nullptr)
        m_plugin->SetView(this);
}

void TestAdOverlay::OnDestroy() {
    if (m_plugin != nullptr && SimulatedSDKPlugin::Current() == m_plugin && m_plugin->view() == this)
        m_plugin->SetView(nullptr);
    m_plugin = nullptr;
}

TestAdOverlay::Ad TestAdOverlay::BuildFullScreen(const char* name, const char* title, const char* closeLabel,
                                                 SdkType type) {
    Engine::Transform& parent = *m_canvas->transform();
    Ad ad;
    Engine::Panel* cover = UIFactory::CreatePanel(name, parent, nullptr, kBacking);
    ad.root = cover->gameObject();
    Engine::Transform& root = ad.root->transform();
    UIFactory::CreateImage("Badge", root, UIPlace::At({0.5f, 1.0f}, {0.0f, -120.0f}, {360.0f, 80.0f}),
                           nullptr, kBadge);
    UIFactory::CreateText("BadgeText", root, UIPlace::At({0.5f, 1.0f}, {0.0f, -120.0f}, {360.0f, 80.0f}),
                          "TEST AD", 48, kDark);
    UIFactory::CreateText("Title", root, UIPlace::Centre({640.0f, 120.0f}, {0.0f, 140.0f}), title, 44);
    ad.status = UIFactory::CreateText("Status", root, UIPlace::Centre({640.0f, 90.0f}, {0.0f, 0.0f}), "", 34);
    ad.close =
        UIFactory::CreateButton("ad.close", root, UIPlace::At({0.5f, 0.0f}, {0.0f, 200.0f}, {320.0f, 100.0f}),
                                nullptr, closeLabel, 38);
    if (Engine::Graphic* face = ad.close->targetGraphic())
        face->SetColor(kButton);
    ad.close->onClick += [this, type] { OnClose(type); };
    ad.root->SetActive(false);
    return ad;
}

void TestAdOverlay::Build() {
    Of(SdkType::RewardVideo) =
        BuildFullScreen("ad.rewarded", "Rewarded video (test ad)", "Close", SdkType::RewardVideo);
    Of(SdkType::Interstitial) =
        BuildFullScreen("ad.interstitial", "Interstitial (test ad)", "Close", SdkType::Interstitial);
    Of(SdkType::Splash) = BuildFullScreen("ad.splash", "Splash (test ad)", "Skip", SdkType::Splash);

    Engine::Transform& parent = *m_canvas->transform();
    Ad banner;
    Engine::UIImage* strip = UIFactory::CreateImage(
        "ad.banner", parent,
        UIPlace::At({0.5f, 0.0f}, {0.0f, 0.0f}, {Engine::Canvas::kReferenceWidth, BannerStripHeight}),
        nullptr, kStrip);
    banner.root = strip->gameObject();
    UIFactory::CreateText("Text", banner.root->transform(), UIPlace::Fill(8.0f), "TEST AD  ·  Banner", 34);
    banner.root->SetActive(false);
    Of(SdkType::Banner) = banner;

    Ad feed;
    Engine::UIImage* card =
        UIFactory::CreateImage("ad.feed", parent, UIPlace::Centre({600.0f, 300.0f}), nullptr, kFeed);
    feed.root = card->gameObject();
    UIFactory::CreateText("Text", feed.root->transform(), UIPlace::Fill(12.0f), "TEST AD  ·  Feed", 36,
                          kDark);
    feed.root->SetActive(false);
    Of(SdkType::Feed) = feed;
}

void TestAdOverlay::Present(SdkType type, bool closable) {
    Ad& ad = Of(type);
    ad.showing = true;
    ad.closable = closable;
    ad.shownWhole = -1;
    ad.remaining = type == SdkType::RewardVideo ? RewardSeconds
                   : type == SdkType::Splash    ? SplashSeconds
                                                : 0.0f;
    if (ad.close != nullptr)
        ad.close->gameObject()->SetActive(closable);
    if (type == SdkType::Feed)
        PlaceFeed();
    ad.root->SetActive(true);
    ad.root->transform().SetAsLastSibling();
    RefreshStatus(type);
}

void TestAdOverlay::Dismiss(SdkType type) {
    Ad& ad = Of(type);
    ad.showing = false;
    ad.root->SetActive(false);
}

bool TestAdOverlay::IsShowing(SdkType type) const {
    return Of(type).showing;
}

float TestAdOverlay::RemainingSeconds(SdkType type) const {
    return Of(type).remaining;
}

void TestAdOverlay::OnClose(SdkType type) {
    Ad& ad = Of(type);
    if (!ad.showing || !ad.closable)
        return;
    Dismiss(type);
    if (m_plugin != nullptr)
        m_plugin->ViewClosed(type);
}

void TestAdOverlay::PlaceFeed() {
    Engine::RectTransform* rect = Of(SdkType::Feed).root->GetComponent<Engine::RectTransform>();
    const AdManager* ads = AdManager::Instance;
    float screen[4];
    if (rect == nullptr || ads == nullptr || !ads->FeedPanelScreenRect(screen))
        return;
    const Vector2 low = m_canvas->ScreenToCanvasPoint({screen[0], screen[1]});
    const Vector2 high = m_canvas->ScreenToCanvasPoint({screen[0] + screen[2], screen[1] + screen[3]});
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta({high.x - low.x, high.y - low.y});
    rect->transform()->SetLocalPosition({low.x, low.y, 0.0f});
}

void TestAdOverlay::RefreshStatus(SdkType type) {
    Ad& ad = Of(type);
    if (ad.status == nullptr)
        return;
    const int whole = static_cast<int>(ad.remaining + 0.999f);
    if (whole == ad.shownWhole)
        return;
    ad.shownWhole = whole;
    if (!ad.closable) {
        ad.status->SetText("This test ad does not close");
    } else if (type == SdkType::RewardVideo) {
        ad.status->SetText(whole > 0 ? fmt::format("Reward in {} s (closing now gives none)", whole)
                                     : std::string("Reward earned - close the ad"));
    } else if (type == SdkType::Splash) {
        ad.status->SetText(fmt::format("Closes in {} s", whole));
    } else {
        ad.status->SetText("Close the ad to go on");
    }
}

void TestAdOverlay::Update() {
    const float dt = Engine::Time::unscaledDeltaTime();
    Ad& rewarded = Of(SdkType::RewardVideo);
    if (rewarded.showing && rewarded.closable && rewarded.remaining > 0.0f) {
        rewarded.remaining -= dt;
        if (rewarded.remaining <= 0.0f) {
            rewarded.remaining = 0.0f;
            if (m_plugin != nullptr)
                m_plugin->ViewFinished(SdkType::RewardVideo);
        }
        RefreshStatus(SdkType::RewardVideo);
    }
    Ad& splash = Of(SdkType::Splash);
    if (splash.showing && splash.closable) {
        splash.remaining -= dt;
        if (splash.remaining <= 0.0f) {
            splash.remaining = 0.0f;
            OnClose(SdkType::Splash);
        } else {
            RefreshStatus(SdkType::Splash);
        }
    }
}

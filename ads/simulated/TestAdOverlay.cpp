/*
 * Draws the simulated SDK's test ads: three full-screen kinds, a banner strip and a feed card,
 * built once in code without the game's art and then shown and hidden. Awake builds them and hands
 * the overlay to the plugin as its view. Present shows a kind and sets its countdown, and Update
 * runs the countdowns of the rewarded video and the splash. The plugin hears back through
 * ViewFinished when the rewarded time is up and through ViewClosed when OnClose shuts an ad.
 */
#include "ads/simulated/TestAdOverlay.h"

#include "ads/AdManager.h"
#include "engine/graphics/Sprites.h"
#include "engine/render/VectorCanvas.h"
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
const Color kBacking = Color::Hex(0x0E1222);
const Color kHeader = Color::Hex(0x171C33);
const Color kBadge = Color::Hex(0xFFC22E);
const Color kPill = Color::Hex(0x2C355C);
const Color kVideo = Color::Hex(0x24315C);
const Color kTrack = Color::Hex(0x121933);
const Color kCard = Color::Hex(0xF3F5FB);
const Color kIcon = Color::Hex(0xFF8A3D);
const Color kAction = Color::Hex(0x34B95A);
const Color kButton = Color::Hex(0x3A8DF5);
const Color kInk = Color::Hex(0x1B1E3C);
const Color kGrey = Color::Hex(0x6B7190);
const Color kSoft = Color::Hex(0xB9C3E6);
const Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

// The overlay's own pictures (it draws without the game's art): a white rounded plate, tinted
// and nine-sliced, and a play symbol.
constexpr const char* kRoundSprite = "testad.round";
constexpr const char* kPlaySprite = "testad.play";

const Engine::Sprite* RoundSprite() {
    // The picture is drawn and registered on the first call; later calls find it by its key, so
    // the plates share one sprite.
    if (const Engine::Sprite* sprite = Engine::Sprites::Get(kRoundSprite))
        return sprite;
    Engine::VectorCanvas c(64, 64);
    c.RoundedRect(0, 0, 64, 64, 18);
    c.Fill(kWhite);
    Engine::SpriteSettings settings;
    // The border of 22 is wider than the corner radius of 18, so the curves lie wholly in the
    // unstretched corners; 64 - 2 * 22 leaves 20 pixels in the middle to stretch.
    settings.border = {22.0f, 22.0f, 22.0f, 22.0f};
    return Engine::Sprites::Register(kRoundSprite, c.ToImage(), settings);
}

const Engine::Sprite* PlaySprite() {
    if (const Engine::Sprite* sprite = Engine::Sprites::Get(kPlaySprite))
        return sprite;
    Engine::VectorCanvas c(128, 128);
    c.Circle(64, 64, 60);
    c.Fill(Color(1.0f, 1.0f, 1.0f, 0.18f));
    c.Circle(64, 64, 60);
    c.Stroke(kWhite, 5);
    // The corners average to about x 65, y 64, which puts the triangle's weight on the disc's
    // centre at 64. Centring its bounding box, 50 to 94, would make it look shifted to the left.
    const Engine::Point triangle[] = {{50, 38}, {50, 90}, {94, 64}};
    c.Polygon(triangle);
    c.Fill(kWhite);
    return Engine::Sprites::Register(kPlaySprite, c.ToImage());
}

Engine::UIImage* Plate(const char* name, Engine::Transform& parent, const UIPlace& place,
                       const Color& color) {
    Engine::UIImage* image = UIFactory::CreateImage(name, parent, place, RoundSprite(), color);
    // Plates are decoration; as raycast targets they could catch touches meant for what lies
    // behind them.
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* Label(const char* name, Engine::Transform& parent, const UIPlace& place, const char* text,
                    int size, const Color& color, bool bold = false,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    Engine::Text* label = UIFactory::CreateText(name, parent, place, text, size, color);
    if (bold)
        label->SetFontStyle(Engine::FontStyle::Bold);
    label->SetAlignment(alignment);
    // Best fit adapts the text to its box; the limit passed is half the nominal size in whole
    // numbers, 15 for 30 and 13 for 27.
    label->SetBestFit(true, size / 2);
    label->SetRaycastTarget(false);
    return label;
}

void Badge(Engine::Transform& parent, const UIPlace& place, int size) {
    Engine::UIImage* badge = Plate("Badge", parent, place, kBadge);
    Label("BadgeText", badge->gameObject()->transform(), UIPlace::Fill(4.0f), "TEST AD", size, kInk, true);
}

// The sample offer: an icon, a name, a line and its call to action.
void Offer(Engine::Transform& parent, const UIPlace& place, const char* title, const char* line,
           const char* action, float scale) {
    Engine::UIImage* card = Plate("Offer", parent, place, kCard);
    Engine::Transform& root = card->gameObject()->transform();
    // The icon, margins and box heights are fractions of the card's height, while font sizes and
    // the button's width follow scale. Width and height are read from place, so it must carry a
    // fixed size.
    const float h = place.size.y;
    Engine::UIImage* icon =
        Plate("Icon", root, UIPlace::At({0.0f, 0.5f}, {0.14f * h, 0.0f}, {0.7f * h, 0.7f * h}), kIcon);
    Label("IconText", icon->gameObject()->transform(), UIPlace::Fill(), "AD", static_cast<int>(30 * scale),
          kWhite, true);
    const float textLeft = 0.98f * h;
    // What is left between icon and button, less a gap of 16. On the full-screen card, 656 by 180
    // at scale 1, the text starts at 176.4 and gets 656 - 176.4 - 25.2 - 150 - 16 = 288.4, which
    // ends it 16 short of the button at 480.8.
    const float textWidth = place.size.x - textLeft - 0.14f * h - 150.0f * scale - 16.0f;
    // Title and line sit either side of the middle: the title's box ends 0.01 h above it and the
    // line's box begins 0.05 h below it, so the two do not overlap.
    Label("Title", root, UIPlace::At({0.0f, 0.5f}, {textLeft, 0.16f * h}, {textWidth, 0.3f * h}), title,
          static_cast<int>(34 * scale), kInk, true, Engine::TextAnchor::MiddleLeft);
    Label("Line", root, UIPlace::At({0.0f, 0.5f}, {textLeft, -0.17f * h}, {textWidth, 0.24f * h}), line,
          static_cast<int>(24 * scale), kGrey, false, Engine::TextAnchor::MiddleLeft);
    Engine::UIImage* button = Plate(
        "Action", root, UIPlace::At({1.0f, 0.5f}, {-0.14f * h, 0.0f}, {150.0f * scale, 0.4f * h}), kAction);
    Label("ActionText", button->gameObject()->transform(), UIPlace::Fill(4.0f), action,
          static_cast<int>(28 * scale), kWhite, true);
}
} // namespace

TestAdOverlay* TestAdOverlay::Create() {
    Engine::Canvas* canvas = UIFactory::CreateCanvas("TestAds", SortingOrder);
    // Keeps the overlay, with its built ads and running countdowns, through scene changes.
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
    // Feed lands here, and so does any kind without a case of its own.
    default:
        return 4;
    }
}

void TestAdOverlay::Awake() {
    // An overlay made by Create finds the canvas it was added to; the fallback covers a component
    // put on an object without one. Build needs m_canvas, because the ads are parented to it.
    m_canvas = GetComponent<Engine::Canvas>();
    if (m_canvas == nullptr)
        m_canvas = gameObject()->AddComponent<Engine::Canvas>();
    Build();
    // Registering comes after Build, so that a Present from the plugin finds the ads' objects in
    // place. Without a plugin the overlay still works and reports to no one.
    m_plugin = SimulatedSDKPlugin::Current();
    if (m_plugin != nullptr)
        m_plugin->SetView(this);
}

void TestAdOverlay::OnDestroy() {
    // The plugin may have been replaced since Awake, so the pointer is compared with the current
    // one before view() is called through it. The last test leaves alone a view that another
    // overlay has set in the meantime.
    if (m_plugin != nullptr && SimulatedSDKPlugin::Current() == m_plugin && m_plugin->view() == this)
        m_plugin->SetView(nullptr);
    m_plugin = nullptr;
}

// Builds one hidden full-screen ad and returns the handles that Present, RefreshStatus and Update
// work on later. The three kinds share this layout and differ in their words, the kind their close
// button reports and, for the interstitial, the hidden track.
TestAdOverlay::Ad TestAdOverlay::BuildFullScreen(const char* name, const Words& words, SdkType type) {
    Engine::Transform& parent = *m_canvas->transform();
    Ad ad;
    Engine::Panel* cover = UIFactory::CreatePanel(name, parent, nullptr, kBacking);
    ad.root = cover->gameObject();
    Engine::Transform& root = ad.root->transform();

    // The header: the badge, the kind, and the countdown pill.
    Engine::UIImage* header = UIFactory::CreateImage(
        "Header", root, UIPlace::At({0.5f, 1.0f}, {0.0f, 0.0f}, {720.0f, 120.0f}), nullptr, kHeader);
    header->SetRaycastTarget(false);
    Engine::Transform& top = header->gameObject()->transform();
    // Across the 720 wide header the badge takes 24 to 194, the kind 214 to 464 and the pill 480
    // to 696, so widening one means moving its neighbour.
    Badge(top, UIPlace::At({0.0f, 0.5f}, {24.0f, 0.0f}, {170.0f, 58.0f}), 30);
    Label("Kind", top, UIPlace::At({0.0f, 0.5f}, {214.0f, 0.0f}, {250.0f, 58.0f}), words.kind, 30, kWhite,
          true, Engine::TextAnchor::MiddleLeft);
    Engine::UIImage* pill =
        Plate("Pill", top, UIPlace::At({1.0f, 0.5f}, {-24.0f, 0.0f}, {216.0f, 58.0f}), kPill);
    ad.status = Label("Status", pill->gameObject()->transform(), UIPlace::Fill(6.0f), "", 26, kWhite, true);

    // The sample video with its progress.
    Engine::UIImage* video = Plate("Video", root, UIPlace::Centre({656.0f, 420.0f}, {0.0f, 250.0f}), kVideo);
    Engine::Transform& frame = video->gameObject()->transform();
    Engine::UIImage* play =
        UIFactory::CreateImage("Play", frame, UIPlace::Centre({150.0f, 150.0f}, {0.0f, 40.0f}), PlaySprite());
    play->SetRaycastTarget(false);
    Label("Caption", frame, UIPlace::At({0.5f, 0.0f}, {0.0f, 52.0f}, {600.0f, 48.0f}),
          "Sample video  ·  test creative", 28, kSoft);
    Engine::UIImage* track =
        Plate("Track", frame, UIPlace::At({0.5f, 0.0f}, {0.0f, 22.0f}, {600.0f, 16.0f}), kTrack);
    ad.progress = UIFactory::CreateImage("Progress", track->gameObject()->transform(), UIPlace::Fill(),
                                         nullptr, kBadge);
    // A filled image is cut off at its fill amount, so RefreshStatus moves the bar by setting one
    // number instead of resizing it.
    ad.progress->SetType(Engine::UIImage::Type::Filled);
    ad.progress->SetFillMethod(Engine::UIImage::FillMethod::Horizontal);
    ad.progress->SetFillOrigin(Engine::UIImage::FillOrigin::Left);
    ad.progress->SetFillAmount(0.0f);
    ad.progress->SetRaycastTarget(false);
    // An interstitial has no countdown, so its bar would stand at 0 for as long as it shows.
    if (type == SdkType::Interstitial)
        track->gameObject()->SetActive(false);

    // The offer, what the ad asks of the player, and the way out.
    Offer(root, UIPlace::Centre({656.0f, 180.0f}, {0.0f, -100.0f}), "Sample App",
          "Test advertisement  ·  no real offer", words.action, 1.0f);
    ad.hint = Label("Hint", root, UIPlace::Centre({656.0f, 70.0f}, {0.0f, -260.0f}), "", 28, kSoft);
    ad.close =
        UIFactory::CreateButton("ad.close", root, UIPlace::At({0.5f, 0.0f}, {0.0f, 150.0f}, {380.0f, 100.0f}),
                                RoundSprite(), words.close, 38);
    if (Engine::Graphic* face = ad.close->targetGraphic())
        face->SetColor(kButton);
    // Captures the kind and not the local ad, which is gone once this method returns; OnClose
    // looks the ad up again and decides whether the click counts.
    ad.close->onClick += [this, type] { OnClose(type); };
    ad.root->SetActive(false);
    return ad;
}

// Sets only the root: a banner has no close button, status or countdown, which is why Present and
// RefreshStatus test those handles for null.
void TestAdOverlay::BuildBanner() {
    Engine::Transform& parent = *m_canvas->transform();
    Ad banner;
    Engine::UIImage* strip = UIFactory::CreateImage(
        "ad.banner", parent,
        UIPlace::At({0.5f, 0.0f}, {0.0f, 0.0f}, {Engine::Canvas::kReferenceWidth, BannerStripHeight}),
        nullptr, kCard);
    banner.root = strip->gameObject();
    Engine::Transform& root = banner.root->transform();
    Engine::UIImage* edge = UIFactory::CreateImage(
        "Edge", root, UIPlace::At({0.5f, 1.0f}, {0.0f, 0.0f}, {720.0f, 3.0f}), nullptr, kSoft);
    edge->SetRaycastTarget(false);
    // From the left edge the badge covers 14 to 132 and the offer 140 to 710.
    Badge(root, UIPlace::At({0.0f, 0.5f}, {14.0f, 0.0f}, {118.0f, 44.0f}), 22);
    Offer(root, UIPlace::At({0.0f, 0.5f}, {140.0f, 0.0f}, {570.0f, 84.0f}), "Sample banner ad",
          "Test advertisement", "Open", 0.8f);
    banner.root->SetActive(false);
    Of(SdkType::Banner) = banner;
}

void TestAdOverlay::BuildFeed() {
    Engine::Transform& parent = *m_canvas->transform();
    Ad feed;
    // The middle of the screen is only the starting place; PlaceFeed moves and resizes the card to
    // the game's feed panel when that panel's rectangle is known.
    Engine::UIImage* card =
        UIFactory::CreateImage("ad.feed", parent, UIPlace::Centre({600.0f, 300.0f}), RoundSprite(), kCard);
    feed.root = card->gameObject();
    Engine::Transform& root = feed.root->transform();
    Badge(root, UIPlace::At({0.0f, 1.0f}, {14.0f, -14.0f}, {118.0f, 44.0f}), 22);
    Label("Title", root, UIPlace::Centre({560.0f, 60.0f}, {0.0f, 10.0f}), "Sample feed ad", 36, kInk, true);
    Label("Line", root, UIPlace::Centre({560.0f, 40.0f}, {0.0f, -40.0f}),
          "Test advertisement  ·  no real offer", 24, kGrey);
    feed.root->SetActive(false);
    Of(SdkType::Feed) = feed;
}

void TestAdOverlay::Build() {
    RoundSprite();
    PlaySprite();
    Of(SdkType::RewardVideo) =
        BuildFullScreen("ad.rewarded", {"Rewarded video", "Close", "Install"}, SdkType::RewardVideo);
    Of(SdkType::Interstitial) =
        BuildFullScreen("ad.interstitial", {"Interstitial", "Close", "Install"}, SdkType::Interstitial);
    Of(SdkType::Splash) = BuildFullScreen("ad.splash", {"Splash ad", "Skip", "Open"}, SdkType::Splash);
    BuildBanner();
    BuildFeed();
}

// With closable false the close button is hidden and Update leaves the countdown alone, so the ad
// stays up until Dismiss. A second call for a kind already showing starts its countdown afresh.
void TestAdOverlay::Present(SdkType type, bool closable) {
    Ad& ad = Of(type);
    ad.showing = true;
    ad.closable = closable;
    // No countdown value rounds to -1, so RefreshStatus is sure to write its texts, even if the
    // last showing ended on the same number.
    ad.shownWhole = -1;
    ad.remaining = type == SdkType::RewardVideo ? RewardSeconds
                   : type == SdkType::Splash    ? SplashSeconds
                                                : 0.0f;
    if (ad.close != nullptr)
        ad.close->gameObject()->SetActive(closable);
    // Placed before it is switched on, so the card does not first appear in its former place.
    if (type == SdkType::Feed)
        PlaceFeed();
    ad.root->SetActive(true);
    // Puts the ad shown last over any other that is still up.
    ad.root->transform().SetAsLastSibling();
    RefreshStatus(type);
}

// Hides the ad without telling the plugin; OnClose is the path that reports. The time left is not
// cleared, so RemainingSeconds still returns it until the next Present.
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
    // A click on an ad that is already dismissed, or that may not be closed, must not reach the
    // plugin.
    if (!ad.showing || !ad.closable)
        return;
    // The ad is hidden before the plugin hears of it: if ViewClosed led to a new Present of the
    // same kind, a later Dismiss would hide the new ad.
    Dismiss(type);
    if (m_plugin != nullptr)
        m_plugin->ViewClosed(type);
}

void TestAdOverlay::PlaceFeed() {
    Engine::RectTransform* rect = Of(SdkType::Feed).root->GetComponent<Engine::RectTransform>();
    const AdManager* ads = AdManager::Instance;
    float screen[4];
    // The array is filled by FeedPanelScreenRect and read only when that returns true; otherwise
    // the card keeps its present place and size.
    if (rect == nullptr || ads == nullptr || !ads->FeedPanelScreenRect(screen))
        return;
    // The rectangle is x, y, width and height, turned into two corners before conversion: {100,
    // 200, 300, 150} gives (100, 200) and (400, 350).
    const Vector2 low = m_canvas->ScreenToCanvasPoint({screen[0], screen[1]});
    const Vector2 high = m_canvas->ScreenToCanvasPoint({screen[0] + screen[2], screen[1] + screen[3]});
    // With both anchors on one point, the size delta is the card's whole size, here the difference
    // of the two converted corners.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta({high.x - low.x, high.y - low.y});
    rect->transform()->SetLocalPosition({low.x, low.y, 0.0f});
}

void TestAdOverlay::RefreshStatus(SdkType type) {
    Ad& ad = Of(type);
    if (ad.status == nullptr)
        return;
    // Must make the same choice as Present, or the bar would not start at 0. With 10 s in all and
    // 4 s left, the bar would stand at 1 - 0.4 = 0.6.
    const float duration = type == SdkType::RewardVideo ? RewardSeconds
                           : type == SdkType::Splash    ? SplashSeconds
                                                        : 0.0f;
    if (ad.progress != nullptr)
        ad.progress->SetFillAmount(duration > 0.0f && ad.closable ? 1.0f - ad.remaining / duration : 0.0f);
    // Rounds up, so 4.2 s left shows 5, exactly 4 s shows 4, and the last second shows 1 until the
    // time is over.
    const int whole = static_cast<int>(ad.remaining + 0.999f);
    // Update calls this on every frame of a countdown; the texts are set again only when the whole
    // second changes.
    if (whole == ad.shownWhole)
        return;
    ad.shownWhole = whole;
    // The hint is used below without a null test because BuildFullScreen sets it along with the
    // status.
    if (!ad.closable) {
        ad.status->SetText("Test ad");
        ad.hint->SetText("This test ad does not close");
    } else if (type == SdkType::RewardVideo) {
        ad.status->SetText(whole > 0 ? fmt::format("Reward in {} s", whole) : std::string("Reward earned"));
        ad.hint->SetText(whole > 0 ? "Watch to the end for the reward  ·  closing now gives none"
                                   : "Close the ad to collect the reward");
    } else if (type == SdkType::Splash) {
        ad.status->SetText(fmt::format("Ends in {} s", whole));
        ad.hint->SetText("The game starts after this ad");
    } else {
        ad.status->SetText("Test ad");
        ad.hint->SetText("Close the ad to go on");
    }
}

void TestAdOverlay::Update() {
    // Unscaled, because the game stands at time scale 0 while a rewarded video is up and scaled
    // time would freeze the countdown.
    const float dt = Engine::Time::unscaledDeltaTime();
    Ad& rewarded = Of(SdkType::RewardVideo);
    // Once the time is held at 0 this test fails, so ViewFinished is sent once per showing. The ad
    // then stays up, showing the reward as earned, until the player closes it.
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
            // A splash closes itself when its time is up, through the same path as its button, so
            // the plugin gets the same ViewClosed. The ad is hidden by then, which is why the
            // status is refreshed only in the other branch.
            OnClose(SdkType::Splash);
        } else {
            RefreshStatus(SdkType::Splash);
        }
    }
}

#pragma once
// The desktop's test ads: what the simulated SDK plug-in shows, drawn with the engine's UI on a
// canvas above the game's, every one labelled as a test ad.
//
//   rewarded      full screen; a countdown of RewardSeconds, then the video counts as watched
//                 (the plug-in sends REWARD); "ad.close" closes it at any time, and closing
//                 before the end gives no reward
//   interstitial  full screen, closed with "ad.close"
//   splash        full screen, catching all input; ends itself after SplashSeconds or with
//                 "ad.close"
//   banner        a strip of BannerStripHeight canvas pixels along the bottom edge; the game's
//                 layout leaves that strip free, so it never covers a button
//   feed          drawn into the rectangle of the panel that asked for it
//
// Each looks like an ad network's test creative: a yellow "TEST AD" badge, a sample offer with
// its call to action (which does nothing), and on the full-screen kinds a progress bar and the
// countdown in the corner.
//
// An ad whose outcome is "noclose" shows no close button and never ends by itself.
// The countdowns run in real time: the game's time stands still under a rewarded video.
// One overlay per process (it survives scene loads); it attaches itself to the plug-in that is
// current when it wakes and detaches when destroyed.
#include "engine/scene/Component.h"
#include "framework/sdk/simulated/SimulatedSDKPlugin.h"

#include <array>

namespace Engine {
class Button;
class Canvas;
class GameObject;
class RectTransform;
class Text;
class UIImage;
} // namespace Engine

class TestAdOverlay : public Engine::Component, public Kestrel::Framework::SDK::SimulatedSDKPlugin::IAdView {
public:
    using SdkType = Kestrel::Framework::SDK::AnySDKDefine::SdkType;

    static constexpr float BannerStripHeight = 96.0f; // canvas pixels along the bottom
    static constexpr int SortingOrder = 1000;         // above every screen of the game
    static inline float RewardSeconds = 5.0f;
    static inline float SplashSeconds = 3.0f;

    // A persistent object with the overlay, attached to the current plug-in (null without one).
    static TestAdOverlay* Create();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // IAdView.
    void Present(SdkType type, bool closable) override;
    void Dismiss(SdkType type) override;

    // What is on screen, for tests.
    bool IsShowing(SdkType type) const;
    float RemainingSeconds(SdkType type) const;

private:
    struct Ad {
        Engine::GameObject* root = nullptr;
        Engine::Text* status = nullptr; // the pill in the corner: countdown or "Test ad"
        Engine::Text* hint = nullptr;   // the line above the close button
        Engine::UIImage* progress = nullptr;
        Engine::Button* close = nullptr;
        bool showing = false;
        bool closable = true;
        float remaining = 0.0f;
        int shownWhole = -1; // whole seconds last written into the status text
    };
    // The words of one full-screen kind.
    struct Words {
        const char* kind;   // "Rewarded video"
        const char* close;  // the close button's label
        const char* action; // the sample offer's call to action
    };

    static int Index(SdkType type);
    Ad& Of(SdkType type) { return m_ads[Index(type)]; }
    const Ad& Of(SdkType type) const { return m_ads[Index(type)]; }
    void Build();
    Ad BuildFullScreen(const char* name, const Words& words, SdkType type);
    void BuildBanner();
    void BuildFeed();
    void OnClose(SdkType type);
    void PlaceFeed();
    void RefreshStatus(SdkType type);

    Kestrel::Framework::SDK::SimulatedSDKPlugin* m_plugin = nullptr;
    Engine::Canvas* m_canvas = nullptr;
    std::array<Ad, 5> m_ads{};
};

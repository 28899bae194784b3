#pragma once
// The HUD of the game scene, made in code: the top bar (level star with its experience bar --
// or the coins counter while a dialog is open -- and the diamond and fuel balances, which open
// their shops), the bottom bar (shop, speed-up, the big touch-box button with its reload fill,
// lucky wheel, missions with the badge dot), the settings and language buttons, the coins and
// earning-rate texts in the race track's infield, the two toasts, the bonus panel and the
// language dialog; and the managers that drive them (UIGameManager, MessageManager,
// UIBonusManager, UILanguageManager).
//
// The bottom bar stands on the strip the banner ad takes along the bottom edge
// (BannerStripHeight canvas pixels, "hud.bannerslot" while no banner covers it), so the banner
// never covers a button.
//
// Canvases, back to front: the main HUD (BottomBarOrder), dialogs (DialogOrder; other screens'
// dialogs belong between the two bars' orders), the top bar (TopBarOrder: the balances stay
// readable over a dialog's cover) and the toasts (ToastOrder: a message is never hidden).
// Pictures come from the sprite registry; a missing one draws as a plain colour.
//
// Widget names for scripted input: "touchbox", "shop", "speedup", "coca", "diamonds", "wheel",
// "settings", "missions", "language"; "bonus.watch", "bonus.close"; the language dialog's own
// ("language.<code>", "language.close"). Parts are named "hud.<part>" ("hud.level",
// "hud.coins", "hud.message", "hud.notice").
//
// World positions of the two texts are the layout's values "hud.coinsPosition" and
// "hud.ratePosition" (2 or 3 numbers); a missing or malformed one is reported with its file and
// place and its default is used.
#include "ads/simulated/TestAdOverlay.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLayout.h"

class MessageManager;
class UIBonusManager;
class UIGameManager;
class UILanguageManager;

namespace Engine {
class Canvas;
}

class HudSceneParts {
public:
    static constexpr int BottomBarOrder = 0;
    static constexpr int DialogOrder = 10;
    static constexpr int TopBarOrder = 20;
    static constexpr int ToastOrder = 100;
    static constexpr float BannerStripHeight = TestAdOverlay::BannerStripHeight;

    struct Parts {
        UIGameManager* hud = nullptr;
        MessageManager* messages = nullptr;
        UIBonusManager* bonusPanel = nullptr;
        UILanguageManager* language = nullptr;
        Engine::Canvas* dialogCanvas = nullptr; // where dialogs of other screens may go
    };

    // Adds the HUD to the scene being built. A bonus controller already in the scene without a
    // panel gets this one; one added later takes it from the returned parts.
    static Parts Build(Engine::Scene& scene, const Engine::SceneLayout& layout);
};

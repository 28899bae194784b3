/*
 * Builds the offline-earnings panel in code, links its widgets to a UIOfflineManager and links
 * that to an OfflineManager. The root object stays inactive while this happens, so neither
 * component wakes with null links. The coin pool is made as a separate object, outside the panel's
 * canvas. Activating the root is the last step before the controller is returned.
 */
#include "game/features/offline/UIOfflineView.h"

#include "engine/graphics/Sprites.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/core/PoolEnums.h"
#include "game/core/SpriteView.h"
#include "game/features/offline/OfflineManager.h"
#include "game/features/offline/UIOfflineManager.h"
#include "game/services/PoolRegister.h"
#include "game/services/UIPlacedDialogFrame.h"
#include "game/services/UIPlacedWidgets.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Transform;
using Engine::UIFactory;
using Engine::UIPlace;

using P = UIPlacedWidgets;

const Color kGold = Color::Hex(0xFFD23F);
const Color kPanelInk = Color::Hex(0x3A2A6B);

// Drawing order of the flying coins: over the board, the race line and its texts.
constexpr int kOrderFlying = 70;

// The coin that flies to the HUD, and its pool.
void BuildFlyingCoins() {
    GameObject* owner = GameObject::Create("OfflinePools");
    GameObject* templates = GameObject::Create("Templates", &owner->transform());
    GameObject* coin = GameObject::Create("FlyingCoin", &templates->transform());
    // The template is only a source for copies; left active, it would show as a stray coin in the
    // scene.
    coin->SetActive(false);
    GameObject* picture = GameObject::Create("Picture", &coin->transform());
    picture->AddComponent<SpriteView>("icon_coin", kOrderFlying)
        ->SetSize({UIOfflineView::FlyingCoinSize, UIOfflineView::FlyingCoinSize});
    auto* pools = owner->AddComponent<PoolRegister>();
    // The entry ties the pool's id to the template, so the code that pays the amount can ask for a
    // coin by id without knowing this object.
    pools->poolData.push_back({PoolEnums::PoolId::FxItem_Coins, coin, UIOfflineView::FlyingCoinPool, true});
}

} // namespace

OfflineManager* UIOfflineView::Build(const std::shared_ptr<const GameSceneData>& data) {
    Engine::Canvas* canvas = UIFactory::CreateCanvas("OfflineCanvas", CanvasSortingOrder);
    GameObject* root = GameObject::Create("offline", &canvas->gameObject()->transform());
    root->AddComponent<Engine::RectTransform>()->Stretch();
    root->SetActive(false); // the managers wake with every link in place

    // The frame supplies three things used below: the object to show and hide, the body that holds
    // the contents, and the title text on the ribbon.
    const UIPlacedDialogFrame::Parts dialog = UIPlacedDialogFrame::Build("offline", root->transform(),
                                                                         {.panelSize = {600.0f, 640.0f},
                                                                          .panelOffset = {0.0f, 20.0f},
                                                                          .ribbonY = 50.0f,
                                                                          .ribbonSize = {560.0f, 128.0f}});
    GameObject* hudObject = dialog.hud;
    Transform& body = *dialog.body;
    Engine::Text* title = dialog.title;

    Engine::Text* earned =
        P::Label("offline.earned", body, UIPlace::At({0.5f, 1.0f}, {0.0f, -110.0f}, {520.0f, 52.0f}), 34,
                 kPanelInk, {.outline = 0.0f});
    // Glow and coin share the centre (0, 60). The glow is 360 wide and the coin 190, so the glow
    // reaches 85 beyond the coin on each side. Move both together.
    P::Decoration("offline.glow", body, UIPlace::Centre({360.0f, 360.0f}, {0.0f, 60.0f}), "fx_glow",
                  Color(1.0f, 0.75f, 0.2f, 0.9f));
    P::Decoration("offline.coin", body, UIPlace::Centre({190.0f, 190.0f}, {0.0f, 60.0f}), "icon_coin");
    Engine::Text* revenue =
        P::Label("offline.amount", body, UIPlace::Centre({520.0f, 80.0f}, {0.0f, -80.0f}), 64, kGold);

    // The two buttons sit at x -140 and 140 and are 260 wide: 280 between them less 260 leaves a
    // gap of 20. Widening either one eats into that gap.
    Engine::Button* collect = P::PanelButton(
        "offline.collect", body, UIPlace::At({0.5f, 0.0f}, {-140.0f, 44.0f}, {260.0f, 104.0f}), "green");
    P::Decoration("icon", P::Of(collect), UIPlace::At({0.0f, 0.5f}, {16.0f, 4.0f}, {64.0f, 64.0f}),
                  "icon_coin");
    Engine::Text* collectText =
        P::Label("label", P::Of(collect), UIPlace::At({1.0f, 0.5f}, {-14.0f, 4.0f}, {160.0f, 64.0f}), 38);

    Engine::Button* watch = P::PanelButton(
        "offline.watch", body, UIPlace::At({0.5f, 0.0f}, {140.0f, 44.0f}, {260.0f, 104.0f}), "purple");
    // The group sits on the button's own object, so one alpha value fades the background, the icon
    // and the label together when doubling is used up.
    auto* group = watch->gameObject()->AddComponent<Engine::CanvasGroup>();
    P::Decoration("icon", P::Of(watch), UIPlace::At({0.0f, 0.5f}, {16.0f, 4.0f}, {70.0f, 56.0f}), "icon_ad");
    // The underscore is needed because double is a C++ keyword.
    Engine::Text* double_ =
        P::Label("label", P::Of(watch), UIPlace::At({1.0f, 0.5f}, {-14.0f, 4.0f}, {160.0f, 64.0f}), 38);

    // From here on the order matters less than completeness: each link must be set before the root
    // is activated at the end.
    auto* ui = root->AddComponent<UIOfflineManager>();
    ui->_TransformBonusHud = hudObject;
    ui->_TextRevenue = revenue;
    ui->_TextCollect = collectText;
    ui->_Collect = collect;
    ui->_WatchAds = watch;
    ui->_GroupWatchAds = group;
    ui->_LabelOfflineEarning = title;
    ui->_LabelGetDoubleReward = double_;
    ui->_LabelEarned = earned;

    auto* offline = root->AddComponent<OfflineManager>();
    offline->_UiOfflineManager = ui;
    // Points into the tables owned by data. The shared pointer stored on the next line keeps them
    // alive for as long as the controller exists.
    offline->_OfflineData = &data->Tables.Offline;
    offline->_SceneData = data;
    BuildFlyingCoins();
    // Hidden before the root is activated, so the panel does not appear until the controller opens
    // it.
    hudObject->SetActive(false);
    root->SetActive(true);
    return offline;
}

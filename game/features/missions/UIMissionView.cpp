/*
 * Builds the whole object tree of the missions screen in code and wires it. One switched-off root
 * carries the event bus, the mission model, the pool register and the screen component, with the
 * templates, the dialog frame and its two tab pages below it. The helpers make one widget group
 * each and store the pieces in the fields of the component that uses them. The root is switched on
 * only after the last field is set, so the order of the steps matters: data, templates and pools,
 * frame, pages, then activation.
 */
#include "game/features/missions/UIMissionView.h"

#include "engine/graphics/Sprites.h"
#include "engine/graphics/TextStyle.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/features/missions/MissionEventDispatcher.h"
#include "game/features/missions/MissionItems.h"
#include "game/features/missions/MissionManager.h"
#include "game/features/missions/MissionReward.h"
#include "game/features/missions/UIMissionManager.h"
#include "game/services/PoolRegister.h"
#include "game/services/UIDialogFrame.h"
#include "game/services/UIWidgets.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;
using W = UIWidgets;

// Layout in canvas pixels (the canvas is 720 x 1280), as the shop's.
constexpr Vector2 kPanelSize{680.0f, 924.0f};
constexpr float kPanelY = -52.0f;
constexpr Vector2 kTabSize{296.0f, 84.0f};
constexpr float kTabY = -80.0f;
// The page hangs 184 below the panel's top and is 700 high, so it ends at 884 of the panel's 924.
// Three cards take 3 * 180 + 2 * 14 = 568 of it; a fourth would need 762.
constexpr float kListTop = -184.0f;
constexpr float kListWidth = 640.0f;
constexpr float kListHeight = 700.0f;
// The card height comes from the class constant that is also handed to the screen for stacking, so
// cards and their spacing change together.
constexpr Vector2 kRowSize{620.0f, UIMissionView::RowHeight};
constexpr float kIconSize = 118.0f;
constexpr Vector2 kClaimSize{128.0f, 112.0f};
constexpr Vector2 kRewardSize{108.0f, 56.0f};

constexpr Color kInk = Color::Hex(0x3A2A6B);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kGold = Color::Hex(0xFFD23F);

// One reward of a row: picture and amount (the Reward_Layout template).
GameObject* MakeRewardTemplate(Engine::Transform& parent) {
    GameObject* reward = W::Make("missions.reward", parent, {0.0f, 0.5f}, {0.0f, 0.0f}, kRewardSize);
    // Switched off before its components are added, so that a template stays inactive by its own
    // flag and not only through its parent.
    reward->SetActive(false);
    auto* view = reward->AddComponent<MissionReward>();
    GameObject* icon = W::Make("icon", reward->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
    view->_Icon = W::AddIcon(*icon, "icon_coin");
    // Picture and amount share the template's width: 50 from the left and 56 from the right fill
    // 106 of 108.
    GameObject* value = W::Make("value", reward->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {56.0f, 40.0f});
    view->_TextValue = W::AddText(*value, 26, kInk, TextAnchor::MiddleLeft);
    return reward;
}

// One mission card (the Mission_Layout template).
GameObject* MakeRowTemplate(Engine::Transform& parent) {
    GameObject* row = W::Make("missions.row", parent, {0.5f, 1.0f}, {0.0f, 0.0f}, kRowSize);
    row->SetActive(false);
    W::AddImage(*row, "panel_light")->SetRaycastTarget(true);
    auto* view = row->AddComponent<MissionItems>();
    // The width of one reward plus a gap of 6, here 114. It is derived from the template's size,
    // so a wider reward needs no second edit.
    view->_RewardWidth = kRewardSize.x + 6.0f;

    // The card is laid out in three columns. The picture ends at 16 + 118 = 134, the texts run
    // from 150 to 460, and the claim button starts at 620 - 18 - 128 = 474. Widening one column
    // means moving the others.
    GameObject* iconBack =
        W::Make("icon.back", row->transform(), {0.0f, 0.5f}, {16.0f, 0.0f}, {kIconSize, kIconSize});
    W::AddImage(*iconBack, "panel_dark")->SetRaycastTarget(false);
    GameObject* icon = W::MakeFilling("icon", iconBack->transform(), 12.0f, 12.0f, 12.0f, 12.0f);
    view->_IconMission = W::AddIcon(*icon, "icon_missions");

    GameObject* description =
        W::Make("description", row->transform(), {0.0f, 1.0f}, {150.0f, -12.0f}, {310.0f, 46.0f});
    view->_TextDescription = W::AddText(*description, 30, kInk, TextAnchor::MiddleLeft);

    GameObject* frame =
        W::Make("progress", row->transform(), {0.0f, 1.0f}, {150.0f, -64.0f}, {310.0f, 34.0f});
    view->_ImageProcess = W::AddBar(*frame, Color::Hex(0x5CCB5F), "fill", 4.0f);
    GameObject* count = W::MakeFilling("count", frame->transform());
    view->_TextProcess = W::AddText(*count, 24, kWhite, TextAnchor::MiddleCenter);
    view->_TextProcess->SetOutline({Color::Hex(0x22305A), 2.0f});

    // Anchored to the card's bottom, unlike the two lines above it. From the top, the description
    // covers 12 to 58, the bar 64 to 98 and this strip 108 to 168, which holds only for a card 180
    // high.
    GameObject* rewards =
        W::Make("rewards", row->transform(), {0.0f, 0.0f}, {150.0f, 12.0f}, {320.0f, 60.0f});
    view->_RewardList = &rewards->transform();

    GameObject* claim = W::Make("missions.claim", row->transform(), {1.0f, 0.5f}, {-18.0f, 0.0f}, kClaimSize);
    // The button starts in its locked look; the background and icon named here must match the lock
    // sprites stored below.
    W::AddImage(*claim, "button_blue_disabled");
    view->_ButtonClaim = claim->AddComponent<Engine::Button>();
    GameObject* claimIcon =
        W::MakeCentred("icon", claim->transform(), {0.5f, 0.5f}, {0.0f, 4.0f}, {70.0f, 70.0f});
    view->_IconClaim = W::AddIcon(*claimIcon, "icon_lock");
    view->_SpriteUnlock = Engine::Sprites::Get("button_green_normal");
    view->_SpriteLock = Engine::Sprites::Get("button_blue_disabled");
    view->_SpriteIconUnlock = Engine::Sprites::Get("icon_check");
    view->_SpriteIconLock = Engine::Sprites::Get("icon_lock");
    return row;
}

// Returns the button and hands the label back through the reference, as the screen needs both: the
// button for its sprite and the label for its translated text.
Engine::Button* MakeTab(const char* name, Engine::Transform& panel, float x, Engine::Text*& label) {
    GameObject* tab = W::Make(name, panel, {0.5f, 1.0f}, {x, kTabY}, kTabSize);
    Engine::Button* button = W::AddButton(*tab, "blue");
    GameObject* text = W::MakeFilling("label", tab->transform(), 16.0f, 10.0f, 16.0f, 14.0f);
    label = W::AddText(*text, 34, kWhite, TextAnchor::MiddleCenter);
    label->SetOutline({Color::Hex(0x22305A), 2.0f});
    return button;
}

// A tab page: the list the rows go under, and the notice shown while it is empty.
GameObject* MakePage(const char* name, Engine::Transform& panel, Engine::Transform*& list,
                     GameObject*& notice, Engine::Text*& noticeText, const char* noticeName,
                     const char* noticeIcon) {
    GameObject* page = W::Make(name, panel, {0.5f, 1.0f}, {0.0f, kListTop}, {kListWidth, kListHeight});
    // Has no height of its own: the cards are anchored to the top centre of their parent, so they
    // hang down from this edge however many there are. A card of 620 leaves 10 free on each side.
    GameObject* content = W::Make(std::string(name) + ".content", page->transform(), {0.5f, 1.0f},
                                  {0.0f, 0.0f}, {kListWidth, 0.0f});
    list = &content->transform();
    // A sibling of the row list, not a child, so the list's parent holds nothing but rows and the
    // notice can be switched separately.
    notice = W::Make(noticeName, page->transform(), {0.5f, 1.0f}, {0.0f, -60.0f}, {600.0f, 260.0f});
    GameObject* picture =
        W::MakeCentred("icon", notice->transform(), {0.5f, 1.0f}, {0.0f, -70.0f}, {130.0f, 130.0f});
    W::AddIcon(*picture, noticeIcon);
    GameObject* text = W::Make("text", notice->transform(), {0.5f, 0.0f}, {0.0f, 10.0f}, {580.0f, 90.0f});
    noticeText = W::AddText(*text, 34, kWhite, TextAnchor::MiddleCenter);
    noticeText->SetOutline({Color::Hex(0x22305A), 2.0f});
    notice->SetActive(false);
    return page;
}

} // namespace

UIMissionManager* UIMissionView::Build(const std::shared_ptr<const GameSceneData>& data) {
    GameObject* canvasObject = GameObject::Create("MissionsCanvas");
    // Only the canvas is made here; the other overload does the rest and can equally build under
    // an existing canvas.
    canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(CanvasSortingOrder);
    return Build(canvasObject->transform(), data);
}

UIMissionManager* UIMissionView::Build(Engine::Transform& canvas,
                                       const std::shared_ptr<const GameSceneData>& data) {
    GameObject* root = GameObject::Create("Missions", &canvas);
    root->SetActive(false); // the managers wake once everything is in place
    root->AddComponent<Engine::RectTransform>()->Stretch();

    // The model and its bus come first: the screen asks the model when it starts.
    root->AddComponent<MissionEventDispatcher>();
    auto* missions = root->AddComponent<MissionManager>();
    // The model gets pointers into the scene data, not copies, so the data must not be null and
    // its tables must stay where they are.
    missions->DailyQuest = &data->Tables.DailyQuest;
    missions->MissionData = &data->Tables.Missions;
    missions->MissionIcon = &data->MissionIcons;
    // Handing over the shared pointer ties the data's lifetime to the model that points into it.
    missions->_SceneData = data;

    // Templates of the pools, never shown themselves.
    GameObject* templates = W::MakeFilling("missions.templates", root->transform());
    GameObject* rowTemplate = MakeRowTemplate(templates->transform());
    GameObject* rewardTemplate = MakeRewardTemplate(templates->transform());
    // With the parent off too, switching on the root at the end does not reach the templates.
    templates->SetActive(false);
    auto* pools = root->AddComponent<PoolRegister>();
    // The register refers to the template objects themselves, so they have to stay in the scene as
    // long as the pools use them.
    pools->poolData.push_back({PoolEnums::PoolId::Mission_Layout, rowTemplate, 3, true});
    pools->poolData.push_back({PoolEnums::PoolId::Reward_Layout, rewardTemplate, 6, true});

    const UIDialogFrame::Parts dialog = UIDialogFrame::Build(
        "missions", root->transform(), {.panelSize = kPanelSize, .panelY = kPanelY, .titleSize = 48});
    GameObject* hud = dialog.hud;
    GameObject* panel = dialog.panel;
    Engine::Text* titleText = dialog.title;
    Engine::Button* closeButton = UIDialogFrame::AddClose("missions", panel->transform());

    Engine::Text* tabDailyText = nullptr;
    Engine::Text* tabNormalText = nullptr;
    // Centred at 155 either side of the middle, tabs 296 wide span 7 to 303 on each side, leaving
    // a gap of 14 between them.
    Engine::Button* tabDaily = MakeTab("missions.tab.daily", panel->transform(), -155.0f, tabDailyText);
    Engine::Button* tabNormal = MakeTab("missions.tab.normal", panel->transform(), 155.0f, tabNormalText);

    // Added before the pages because MakePage writes the list, notice and text straight into its
    // fields. The root is still off, so the component does not wake half wired.
    auto* ui = root->AddComponent<UIMissionManager>();
    GameObject* dailyPage =
        MakePage("missions.list.daily", panel->transform(), ui->_ListDaily, ui->_NoticeDaily,
                 ui->_TextNoticeDaily, "missions.notice.daily", "icon_missions");
    GameObject* normalPage =
        MakePage("missions.list.normal", panel->transform(), ui->_ListNormal, ui->_NoticeNormal,
                 ui->_TextNoticeNormal, "missions.notice.normal", "icon_trophy");
    // The time left until the daily quests come back, under the daily notice.
    GameObject* time =
        W::Make("missions.time", dailyPage->transform(), {0.5f, 1.0f}, {0.0f, -340.0f}, {300.0f, 64.0f});
    GameObject* clock = W::Make("icon", time->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {60.0f, 60.0f});
    W::AddIcon(*clock, "icon_clock");
    GameObject* timeText = W::Make("text", time->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {230.0f, 56.0f});
    ui->_TextTimeDaily = W::AddText(*timeText, 40, kGold, TextAnchor::MiddleLeft);
    ui->_TextTimeDaily->SetOutline({Color::Hex(0x22305A), 2.0f});
    // The clock line belongs to the daily page and not to the notice, so hiding the notice does
    // not hide it; the screen needs this pointer to switch it. It sits at 340, below the notice
    // that ends at 60 + 260 = 320.
    ui->_TimeDaily = time;
    time->SetActive(false);

    ui->_Hud = hud;
    ui->_ButtonClose = closeButton;
    ui->_ButtonTabDaily = tabDaily;
    ui->_ButtonTabNormal = tabNormal;
    ui->_TabDaily = dailyPage;
    ui->_TabNormal = normalPage;
    ui->_TextTitle = titleText;
    ui->_TextTabDaily = tabDailyText;
    ui->_TextTabNormal = tabNormalText;
    ui->_SpriteTabSelected = Engine::Sprites::Get("button_orange_normal");
    ui->_SpriteTabNormal = Engine::Sprites::Get("button_blue_normal");
    ui->_RowHeight = RowHeight;
    ui->_RowDistance = RowDistance;

    // Everything the components read on waking must be set above this line.
    root->SetActive(true);
    // Only the dialog's visible part is hidden. The root stays on, so the model, the pools and the
    // screen component remain active while the screen is closed.
    hud->SetActive(false);
    return ui;
}

/*
 * Builds the shop's object tree in code and wires it to its two components. The helpers each make
 * one piece, such as a tab, a list or a row template, and hand back the pointers that Build stores
 * in UIShopManager. All of it is made under an inactive root, because UIShopManager clones the
 * templates as soon as it wakes and needs its fields set by then. The tables and icons are passed
 * on as plain pointers, and a shared ShopData object held by ShopManager keeps them alive.
 */
#include "game/features/shop/UIShopView.h"

#include "engine/graphics/Sprites.h"
#include "engine/graphics/TextStyle.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/services/art/CarArt.h"
#include "game/features/shop/ShopManager.h"
#include "game/features/shop/UIItemView.h"
#include "game/features/shop/UIOtherView.h"
#include "game/features/shop/UIShopManager.h"
#include "game/services/UIDialogFrame.h"
#include "game/services/UIWidgets.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;
using W = UIWidgets;

// Layout in canvas pixels (the canvas is 720 x 1280).
constexpr Vector2 kPanelSize{680.0f, 924.0f};
// The panel's centre lies at 640 + 52 = 692 from the canvas's top, so the panel covers 230 to 1154
// of the 1280.
constexpr float kPanelY = -52.0f; // centre below the canvas's centre
constexpr Vector2 kTabSize{296.0f, 84.0f};
constexpr float kTabY = -80.0f;
// The tabs end 80 + 84 = 164 below the panel's top, which leaves 20 between them and the list.
constexpr float kListTop = -184.0f;
constexpr float kListWidth = 640.0f;
// The view shows three and a half rows: five recycled rows always cover it (see ShopScrollList).
constexpr float kListHeight = 651.0f;
// The width leaves 10 free on each side of the 640 wide list. Build gives the same RowHeight to
// UIShopManager, so the templates and the list agree on the height of a row.
constexpr Vector2 kRowSize{620.0f, UIShopView::RowHeight};
constexpr float kIconSize = 150.0f;
constexpr Vector2 kBuySize{176.0f, 88.0f};
constexpr Vector2 kOtherBuySize{236.0f, 88.0f}; // the equipment's price may be a word
constexpr float kOtherFrameSize = 112.0f;
// The disc ends at 22 + 112 = 134, so the text starts 8 after it. With a width of 214 it ends at
// 356, just before the buy button's left edge at 620 - 24 - 236 = 360. Changing one of these
// numbers means checking the others.
constexpr float kOtherTextLeft = 142.0f;
constexpr float kOtherTextWidth = 214.0f;

// Colours of the texts.
constexpr Color kInk = Color::Hex(0x3A2A6B);     // names on the light cards
constexpr Color kEarning = Color::Hex(0x9A6200); // earning per second
constexpr Color kLabel = Color::Hex(0x6B5E86);   // bar labels
constexpr Color kWhite = Color::Hex(0xFFFFFF);

// A labelled bar: the label on the left, the frame with its fill on the right.
Engine::UIImage* AddBar(GameObject& row, const char* name, float y, const Color& fillColor,
                        Engine::Text*& label) {
    // The anchor is the row's lower left corner, so y counts upwards from the bottom. The label is
    // 28 high and starts at y - 3, the bar is 18 high and starts at y + 2: both have their middle
    // at y + 11. The label goes back through the reference, and the fill image is the return
    // value.
    GameObject* labelObject = W::Make(std::string(name) + ".label", row.transform(), {0.0f, 0.0f},
                                      {178.0f, y - 3.0f}, {94.0f, 28.0f});
    label = W::AddText(*labelObject, 19, kLabel, TextAnchor::MiddleLeft);
    GameObject* frame = W::Make(std::string(name) + ".bar", row.transform(), {0.0f, 0.0f}, {274.0f, y + 2.0f},
                                {140.0f, 18.0f});
    return W::AddBar(*frame, fillColor, std::string(name) + ".fill");
}

// The item row template: a light card with picture, texts, bars and buy button.
UIItemView* MakeItemRow(Engine::Transform& content, const CurrencyImage& currencies) {
    // Made once under the list's content; UIShopManager hides it and clones it for the rows the
    // player sees. The widget pointers stored in the view lead to objects inside this row, so they
    // can be mapped to each clone's own widgets.
    GameObject* row = W::Make("shop.item.template", content, {0.5f, 1.0f}, {0.0f, 0.0f}, kRowSize);
    // A drag may start on the card itself, so the card has to take touches.
    W::AddImage(*row, "panel_light")->SetRaycastTarget(true);
    auto* view = row->AddComponent<UIItemView>();
    // The view keeps the address and not a copy, so the icon table must outlive every row. Build
    // keeps it in ShopData for that.
    view->_CurrencyImage = &currencies;

    // Picture, with the level in the badge the car pictures carry.
    GameObject* icon = W::Make("icon", row->transform(), {0.0f, 0.5f}, {14.0f, 0.0f}, {kIconSize, kIconSize});
    view->_IconItem = W::AddIcon(*icon, "car_01");
    // The badge is given in pixels of a default-size picture and scaled to the icon. If that size
    // were 300, the scale would be 0.5, and a badge of radius 30 at (40, 40) would become a square
    // of 30 whose centre is 20 right of and 20 below the icon's upper left corner.
    const CarArt::Badge badge = CarArt::BadgeArea(CarArt::kDefaultSize);
    const float scale = kIconSize / static_cast<float>(CarArt::kDefaultSize);
    const float badgeSize = static_cast<float>(badge.radius) * 2.0f * scale;
    GameObject* level =
        W::MakeCentred("level", icon->transform(), {0.0f, 1.0f},
                       {static_cast<float>(badge.cx) * scale, -static_cast<float>(badge.cy) * scale},
                       {badgeSize, badgeSize});
    view->_TextLevel = W::AddText(*level, 24, kWhite, TextAnchor::MiddleCenter);

    // The text column starts 14 after the picture's end at 14 + 150 = 164. Its width of 240 takes
    // it to 418, 2 before the buy button's left edge at 620 - 24 - 176 = 420.
    GameObject* name = W::Make("name", row->transform(), {0.0f, 1.0f}, {178.0f, -8.0f}, {240.0f, 42.0f});
    view->_TextName = W::AddText(*name, 31, kInk, TextAnchor::MiddleLeft);

    GameObject* profit = W::Make("profit", row->transform(), {0.0f, 1.0f}, {178.0f, -50.0f}, {240.0f, 30.0f});
    // Coin and rate hang under one object, so a single pointer reaches the whole line. The coin
    // takes 28 from the left and the rate 206 from the right, which leaves 6 of the 240 between
    // them.
    view->_TransformProfit = profit;
    GameObject* coin = W::Make("coin", profit->transform(), {0.0f, 0.5f}, {0.0f, 0.0f}, {28.0f, 28.0f});
    W::AddIcon(*coin, "icon_coin");
    GameObject* rate = W::Make("rate", profit->transform(), {1.0f, 0.5f}, {0.0f, 0.0f}, {206.0f, 30.0f});
    view->_TextProfit = W::AddText(*rate, 24, kEarning, TextAnchor::MiddleLeft);

    view->_ImageProcessTime = AddBar(*row, "speed", 54.0f, Color::Hex(0x42A5F5), view->_LabelSpeed);
    view->_ImageProcessEarning = AddBar(*row, "earning", 27.0f, Color::Hex(0xFFB300), view->_LabelEarning);

    GameObject* buy = W::Make("shop.buy", row->transform(), {1.0f, 0.5f}, {-24.0f, -6.0f}, kBuySize);
    view->_BuyButton = W::AddButton(*buy, "green");
    GameObject* currency = W::Make("currency", buy->transform(), {0.0f, 0.5f}, {14.0f, 2.0f}, {44.0f, 44.0f});
    view->_IconBuy = W::AddIcon(*currency, "icon_coin");
    // The icon ends at 14 + 44 = 58 and the price starts at 176 - 10 - 108 = 58, so the two meet
    // without overlapping.
    GameObject* price = W::Make("price", buy->transform(), {1.0f, 0.5f}, {-10.0f, 2.0f}, {108.0f, 56.0f});
    view->_TextPrices = W::AddText(*price, 34, kWhite, TextAnchor::MiddleCenter);
    W::Outline(*view->_TextPrices, Color::Hex(0x1B5E20), 2.0f);

    GameObject* banner = W::Make("banner", row->transform(), {1.0f, 1.0f}, {-34.0f, -6.0f}, {112.0f, 40.0f});
    W::AddImage(*banner, "button_red_normal")->SetRaycastTarget(false);
    GameObject* discount = W::MakeFilling("discount", banner->transform(), 6.0f, 4.0f, 6.0f, 4.0f);
    view->_TextDiscount = W::AddText(*discount, 24, kWhite, TextAnchor::MiddleCenter);
    view->_TransformBanner = banner;
    // Off in the template, so a fresh clone shows no discount banner.
    banner->SetActive(false);
    return view;
}

// The equipment row template: a light card with the record's picture on a disc of its level's
// colour, the level, name and what it gives, and the buy button or the owned plate.
UIOtherView* MakeOtherRow(Engine::Transform& content, const CurrencyImage& currencies) {
    GameObject* row = W::Make("shop.other.template", content, {0.5f, 1.0f}, {0.0f, 0.0f}, kRowSize);
    W::AddImage(*row, "panel_light")->SetRaycastTarget(true);
    auto* view = row->AddComponent<UIOtherView>();
    view->_CurrencyImage = &currencies;

    GameObject* frame =
        W::Make("frame", row->transform(), {0.0f, 0.5f}, {22.0f, 0.0f}, {kOtherFrameSize, kOtherFrameSize});
    view->_ImageFrame = W::AddIcon(*frame, "badge_disc");
    // Inset by 16 on every side, so the picture gets 80 of the disc's 112 and the coloured rim
    // stays visible around it.
    GameObject* picture = W::MakeFilling("icon", frame->transform(), 16.0f, 16.0f, 16.0f, 16.0f);
    view->_IconOther = W::AddIcon(*picture, "icon_earn_coins");
    // Centred 4 above the disc's lower edge, the 34 high plate reaches from 13 below that edge to
    // 21 above it.
    GameObject* level =
        W::MakeCentred("level", frame->transform(), {0.5f, 0.0f}, {0.0f, 4.0f}, {96.0f, 34.0f});
    W::AddImage(*level, "button_blue_normal")->SetRaycastTarget(false);
    GameObject* levelText = W::MakeFilling("text", level->transform(), 6.0f, 3.0f, 6.0f, 5.0f);
    view->_TextLevel = W::AddText(*levelText, 22, kWhite, TextAnchor::MiddleCenter);

    GameObject* name =
        W::Make("name", row->transform(), {0.0f, 1.0f}, {kOtherTextLeft, -14.0f}, {kOtherTextWidth, 44.0f});
    view->_TextName = W::AddText(*name, 31, kInk, TextAnchor::MiddleLeft);
    GameObject* description = W::Make("description", row->transform(), {0.0f, 1.0f}, {kOtherTextLeft, -64.0f},
                                      {kOtherTextWidth, 84.0f});
    view->_TextDescription = W::AddText(*description, 26, kEarning, TextAnchor::MiddleLeft);

    GameObject* buy =
        W::Make("shop.other.buy", row->transform(), {1.0f, 0.5f}, {-24.0f, 0.0f}, kOtherBuySize);
    view->_BuyButton = W::AddButton(*buy, "green");
    // Panel and button are one object here, so hiding the panel hides the button together with its
    // icon and price.
    view->_TransformBuy = buy;
    GameObject* currency = W::Make("currency", buy->transform(), {0.0f, 0.5f}, {10.0f, 2.0f}, {40.0f, 40.0f});
    view->_IconCurrency = W::AddIcon(*currency, "icon_coin");
    // The width follows the button: 236 - 64 = 172. Set 12 in from the right edge, the price
    // starts at 52, which is 2 after the icon's end at 50.
    GameObject* price =
        W::Make("price", buy->transform(), {1.0f, 0.5f}, {-12.0f, 2.0f}, {kOtherBuySize.x - 64.0f, 56.0f});
    view->_TextPrices = W::AddText(*price, 34, kWhite, TextAnchor::MiddleCenter);
    W::Outline(*view->_TextPrices, Color::Hex(0x1B5E20), 2.0f);

    // Has the same anchor, offset and size as the buy button, so one can replace the other without
    // moving anything else in the row.
    GameObject* owned = W::Make("owned", row->transform(), {1.0f, 0.5f}, {-24.0f, 0.0f}, kOtherBuySize);
    W::AddImage(*owned, "button_orange_disabled")->SetRaycastTarget(false);
    GameObject* ownedText = W::MakeFilling("label", owned->transform(), 10.0f, 8.0f, 10.0f, 10.0f);
    view->_TextOwned = W::AddText(*ownedText, 32, kWhite, TextAnchor::MiddleCenter);
    W::Outline(*view->_TextOwned, Color::Hex(0x6B3A00), 2.0f);
    view->_TransformOwned = owned;
    // Off in the template; UpdateView decides for each record whether the plate or the button
    // shows.
    owned->SetActive(false);
    return view;
}

// A tab page: a scrolled list with its content.
Engine::ScrollRect* MakeList(const char* name, Engine::Transform& panel, Engine::RectTransform*& content) {
    GameObject* list = W::Make(name, panel, {0.5f, 1.0f}, {0.0f, kListTop}, {kListWidth, kListHeight});
    // Invisible, but it takes drags that start between the rows.
    list->AddComponent<Engine::UIImage>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto* scroll = list->AddComponent<Engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    // The content follows the finger and stops with it, within the list's ends.
    scroll->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    GameObject* contentObject = GameObject::Create(std::string(name) + ".content", &list->transform());
    content = contentObject->AddComponent<Engine::RectTransform>();
    // Hangs from the top edge of the view. The height starts at 0 because the number of records is
    // not known here; the manager's scroll list gets the content along with row height, gap and
    // count.
    content->Place({0.5f, 1.0f}, {0.0f, 0.0f}, {kListWidth, 0.0f});
    scroll->SetContent(content);
    return scroll;
}

// Sets no wording: RefreshTexts writes the label in the current language, which is why its pointer
// is handed back through the reference.
Engine::Button* MakeTab(const char* name, Engine::Transform& panel, float x, Engine::Text*& label) {
    GameObject* tab = W::Make(name, panel, {0.5f, 1.0f}, {x, kTabY}, kTabSize);
    Engine::Button* button = W::AddButton(*tab, "blue");
    GameObject* text = W::MakeFilling("label", tab->transform(), 16.0f, 10.0f, 16.0f, 14.0f);
    label = W::AddText(*text, 36, kWhite, TextAnchor::MiddleCenter);
    W::Outline(*label, Color::Hex(0x22305A), 2.0f);
    return button;
}

// Owns what the screen's plain pointers lead to: the scene's tables through a shared pointer, and
// the currency icons by value. ShopManager holds it in _SceneData, so both last at least as long
// as that component.
struct ShopData {
    std::shared_ptr<const GameSceneData> scene;
    CurrencyImage currencies;
};

} // namespace

// Lock is listed although nothing is paid with it, so a locked row can find its icon in the same
// table as a price does.
CurrencyImage UIShopView::CurrencyIcons() {
    using Id = CurrencyEnums::CurrencyId;
    return CurrencyImage({{Id::Diamonds, "icon_diamond"},
                          {Id::Coca, "icon_coca"},
                          {Id::Cash, "icon_coin"},
                          {Id::Ads, "icon_ad"},
                          {Id::Lock, "icon_lock"}});
}

// For callers without a canvas: makes one with the shop's sorting order and leaves the rest to the
// other overload.
ShopManager* UIShopView::Build(const std::shared_ptr<const GameSceneData>& data) {
    GameObject* canvasObject = GameObject::Create("ShopCanvas");
    canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(CanvasSortingOrder);
    return Build(canvasObject->transform(), data);
}

ShopManager* UIShopView::Build(Engine::Transform& canvas, const std::shared_ptr<const GameSceneData>& data) {
    // Lives on the heap because the rows and the manager keep the address of its icon table after
    // this function has returned.
    auto shopData = std::make_shared<ShopData>();
    shopData->scene = data;
    shopData->currencies = CurrencyIcons();
    // A reference, so the table pointers set below lead into the scene data itself, which shopData
    // keeps alive. The scene data must not be null, as it is read right here.
    const GameTables& tables = data->Tables;

    GameObject* root = GameObject::Create("Shop", &canvas);
    root->SetActive(false); // the managers wake once everything is in place
    root->AddComponent<Engine::RectTransform>()->Stretch();

    const UIDialogFrame::Parts dialog =
        UIDialogFrame::Build("shop", root->transform(), {.panelSize = kPanelSize, .panelY = kPanelY});
    GameObject* hud = dialog.hud;
    GameObject* panel = dialog.panel;
    Engine::Text* titleText = dialog.title;
    Engine::Button* closeButton = UIDialogFrame::AddClose("shop", panel->transform());

    Engine::Text* tabItemText = nullptr;
    Engine::Text* tabOtherText = nullptr;
    // The tabs are 296 wide and centred at -155 and 155, so each ends 7 from the middle and the
    // gap between them is 14.
    Engine::Button* tabItem = MakeTab("shop.tab.item", panel->transform(), -155.0f, tabItemText);
    Engine::Button* tabOther = MakeTab("shop.tab.other", panel->transform(), 155.0f, tabOtherText);

    Engine::RectTransform* itemContent = nullptr;
    Engine::RectTransform* otherContent = nullptr;
    // Both lists take the same place in the panel; ShowTab keeps one of them active at a time.
    Engine::ScrollRect* itemList = MakeList("shop.list.item", panel->transform(), itemContent);
    Engine::ScrollRect* otherList = MakeList("shop.list.other", panel->transform(), otherContent);
    UIItemView* itemRow = MakeItemRow(*itemContent->transform(), shopData->currencies);
    UIOtherView* otherRow = MakeOtherRow(*otherContent->transform(), shopData->currencies);

    // The list ends 184 + 651 = 835 below the panel's top and this label begins at 924 - 18 - 46 =
    // 860, so 25 stay free between them.
    GameObject* discount =
        W::Make("shop.discount", panel->transform(), {0.5f, 0.0f}, {0.0f, 18.0f}, {600.0f, 46.0f});
    Engine::Text* discountText = W::AddText(*discount, 30, Color::Hex(0xFFD23F), TextAnchor::MiddleCenter);
    // Stays hidden until RefreshTexts finds a discount above 0.
    discount->SetActive(false);

    auto* ui = root->AddComponent<UIShopManager>();
    ui->_ItemNodeImage = &data->DisplayImages;
    ui->_ItemShopDetail = &tables.ShopDetails;
    ui->_ItemNodeGroupData = &tables.Items;
    ui->_ItemDiamondPrices = &tables.DiamondPrices;
    ui->_CurrencyImage = &shopData->currencies;
    ui->_EquipmentGroupData = &tables.Equipment;
    ui->_EquipmentImage = &tables.EquipmentImages;
    ui->_UiItemView = itemRow;
    ui->_UiOtherView = otherRow;
    ui->_ScrollViewItem = itemList;
    ui->_ScrollViewOther = otherList;
    ui->_RectContentViewItem = itemContent;
    ui->_RectContentViewOther = otherContent;
    // Must match the real size of the templates, since the list is laid out from these two values.
    // _MaxItem is not set and keeps its default of 5, the number of rows kListHeight counts on.
    ui->_Height = RowHeight;
    ui->_Distance = RowDistance;
    ui->_Hud = hud;
    ui->_ButtonClose = closeButton;
    ui->_ButtonTabItem = tabItem;
    ui->_ButtonTabOther = tabOther;
    // The list objects themselves serve as the tab pages, so switching one off hides its rows and
    // stops its scrolling together.
    ui->_TabItem = itemList->gameObject();
    ui->_TabOther = otherList->gameObject();
    ui->_TextTitle = titleText;
    ui->_TextTabItem = tabItemText;
    ui->_TextTabOther = tabOtherText;
    ui->_TextDiscount = discountText;
    // ShowTab already uses both pictures during Init, so they have to be set before the root
    // wakes.
    ui->_SpriteTabSelected = Engine::Sprites::Get("button_orange_normal");
    ui->_SpriteTabNormal = Engine::Sprites::Get("button_blue_normal");

    auto* shop = root->AddComponent<ShopManager>();
    shop->_UIShopManager = ui;
    shop->_SceneData = shopData;
    // Wakes UIShopManager, whose Awake clones the templates and subscribes to events. A field set
    // after this line would come too late for that.
    root->SetActive(true);
    // Hidden only after the wake-up, so that the components inside the panel wake as well.
    // UIShopManager sits on the root and not in the panel, so it stays active while the shop is
    // closed.
    hud->SetActive(false);
    return shop;
}

/*
 * Builds the diamond shop's object tree in code and wires it to its components. The file overload
 * of Build loads the offers and creates a canvas; the other one makes the dialog frame, hands each
 * offer to MakeFree, MakeNoAds or MakePack, and stores the resulting views in UIDiamondManager.
 * The same offers then go to IapManager, and DiamondManager gets the screen. The root stays
 * inactive until these links are set, so the order of steps in Build matters.
 */
#include "game/features/diamonds/DiamondView.h"

#include "ads/IapManager.h"
#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TableReader.h"
#include "game/features/diamonds/DiamondItemView.h"
#include "game/features/diamonds/DiamondManager.h"
#include "game/features/diamonds/DiamondOffers.h"
#include "game/features/diamonds/UIDiamondManager.h"
#include "game/services/UIDialogFrame.h"
#include "game/services/UIWidgets.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using Engine::Vector2;
using W = UIWidgets;

// The cards hang from the panel's top by their centres. Of the 924 units the free card covers 120
// to 310, the packs 345 to 655 and remove-ads 690 to 840, which leaves 35 between the rows.
// Changing a height here means adjusting the offsets in the Make functions too.
constexpr Vector2 kPanelSize{680.0f, 924.0f};
constexpr float kPanelY = -52.0f;
constexpr Vector2 kWideCard{620.0f, 190.0f};
constexpr Vector2 kPackCard{196.0f, 310.0f};
constexpr Vector2 kPriceButton{170.0f, 76.0f};

constexpr Color kInk = Color::Hex(0x3A2A6B);
constexpr Color kWhite = Color::Hex(0xFFFFFF);

// The default covers BigDiamondsPack and keeps a picture on any other id that Build passes on as a
// pack.
const char* PackPicture(IapEnums::IapId id) {
    switch (id) {
    case IapEnums::IapId::SmallDiamondsPack:
        return "diamond_pack_01";
    case IapEnums::IapId::MediumDiamondsPack:
        return "diamond_pack_02";
    default:
        return "diamond_pack_03";
    }
}

// The value line: the diamond icon and the number, centred at y from the card's top.
Engine::Text* AddValue(GameObject& card, Vector2 anchor, Vector2 position, int fontSize) {
    // The icon takes the first 44 units and the number starts at 48 with a width of 122, which
    // together fill the 170 of the line. The text stays empty here; the caller keeps the returned
    // pointer in its view.
    GameObject* line = W::MakeCentred("value", card.transform(), anchor, position, {170.0f, 48.0f});
    GameObject* icon = W::Make("icon", line->transform(), {0.0f, 0.5f}, {0.0f, -22.0f}, {44.0f, 44.0f});
    W::AddIcon(*icon, "icon_diamond");
    GameObject* number = W::Make("number", line->transform(), {0.0f, 0.5f}, {48.0f, -24.0f}, {122.0f, 48.0f});
    Engine::Text* text = W::AddText(*number, fontSize, kInk, TextAnchor::MiddleLeft);
    return text;
}

// The lock: the card dimmed under a lock; taps go through to the button, which ignores them.
GameObject* AddLock(GameObject& card) {
    GameObject* lock = W::MakeFilling("lock", card.transform(), 12.0f, 12.0f, 12.0f, 12.0f);
    Engine::UIImage* dim = lock->AddComponent<Engine::UIImage>();
    dim->SetColor(Color(0.05f, 0.06f, 0.15f, 0.55f));
    dim->SetRaycastTarget(false);
    GameObject* icon = W::MakeCentred("icon", lock->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f});
    W::AddIcon(*icon, "icon_lock");
    // Starts hidden, so a new card is unlocked until its view is told otherwise.
    lock->SetActive(false);
    return lock;
}

// Returns the hidden badge and hands its label out through text. The badge is centred 44 left of
// the card's right edge and 4 below its top; at 100 by 42 it sticks out 6 to the right and 17
// above.
GameObject* AddSaleBadge(GameObject& card, Engine::Text*& text) {
    GameObject* badge =
        W::MakeCentred("sale", card.transform(), {1.0f, 1.0f}, {-44.0f, -4.0f}, {100.0f, 42.0f});
    W::AddImage(*badge, "button_red_normal")->SetRaycastTarget(false);
    GameObject* label = W::MakeFilling("text", badge->transform(), 6.0f, 4.0f, 6.0f, 4.0f);
    text = W::AddText(*label, 26, kWhite, TextAnchor::MiddleCenter);
    badge->SetActive(false);
    return badge;
}

// Gives the view its own copy of the offer, because Build later moves the list into IapManager.
// The card and button names end in the id's number, which scripted input relies on, so renumbering
// the ids changes those names.
DiamondItemView* MakePack(Engine::Transform& panel, const IAPData& offer, float x) {
    GameObject* card = W::MakeCentred("diamonds.offer." + std::to_string(static_cast<int>(offer.id)), panel,
                                      {0.5f, 1.0f}, {x, -500.0f}, kPackCard);
    W::AddImage(*card, "panel_light")->SetRaycastTarget(false);
    GameObject* picture =
        W::MakeCentred("picture", card->transform(), {0.5f, 1.0f}, {0.0f, -80.0f}, {124.0f, 124.0f});
    W::AddIcon(*picture, PackPicture(offer.id));
    auto* view = card->AddComponent<DiamondItemView>();
    view->_IapData = offer;
    view->_TextValue = AddValue(*card, {0.5f, 1.0f}, {0.0f, -166.0f}, 36);
    GameObject* buy = W::MakeCentred("diamonds.buy." + std::to_string(static_cast<int>(offer.id)),
                                     card->transform(), {0.5f, 0.0f}, {0.0f, 62.0f}, kPriceButton);
    view->_Button = W::AddButton(*buy, "green");
    GameObject* price = W::MakeFilling("price", buy->transform(), 10.0f, 10.0f, 10.0f, 12.0f);
    view->_TextPrice = W::AddText(*price, 34, kWhite, TextAnchor::MiddleCenter);
    W::Outline(*view->_TextPrice, Color::Hex(0x1B5E20), 2.0f);
    view->_SaleBadge = AddSaleBadge(*card, view->_TextSale);
    // Added after the other parts so that the dimming lies over them, the price button included.
    view->_LockOverlay = AddLock(*card);
    return view;
}

// Besides the view it hands out the count-down and the button label, which belong to the screen:
// UIDiamondManager times the one and translates the other. The view gets no price text or sale
// badge, so those members keep their defaults.
DiamondItemView* MakeFree(Engine::Transform& panel, const IAPData& offer, Engine::Text*& countDown,
                          Engine::Text*& label) {
    GameObject* card = W::MakeCentred("diamonds.offer.free", panel, {0.5f, 1.0f}, {0.0f, -215.0f}, kWideCard);
    W::AddImage(*card, "panel_light")->SetRaycastTarget(false);
    GameObject* ad = W::MakeCentred("ad", card->transform(), {0.0f, 0.5f}, {96.0f, 0.0f}, {130.0f, 130.0f});
    W::AddIcon(*ad, "icon_ad");
    auto* view = card->AddComponent<DiamondItemView>();
    view->_IapData = offer;
    view->_TextValue = AddValue(*card, {0.5f, 0.5f}, {-40.0f, 0.0f}, 44);
    GameObject* button =
        W::MakeCentred("diamonds.free", card->transform(), {1.0f, 0.5f}, {-136.0f, 0.0f}, {236.0f, 90.0f});
    view->_Button = W::AddButton(*button, "purple");
    GameObject* text = W::MakeFilling("label", button->transform(), 8.0f, 12.0f, 8.0f, 14.0f);
    label = W::AddText(*text, 38, kWhite, TextAnchor::MiddleCenter);
    W::Outline(*label, Color::Hex(0x3A1A6B), 2.0f);
    view->_LockOverlay = AddLock(*card);
    // The count-down stands over the lock.
    GameObject* timer = W::MakeCentred("diamonds.freeIn", card->transform(), {1.0f, 0.5f}, {-136.0f, -62.0f},
                                       {236.0f, 44.0f});
    countDown = W::AddText(*timer, 34, Color::Hex(0xFFD23F), TextAnchor::MiddleCenter);
    W::Outline(*countDown, Color::Hex(0x1B2340), 3.0f);
    // Hidden, to agree with the hidden lock: UIDiamondManager::UpdateTime takes this object's
    // active flag as the state last shown and changes the lock only when that flag changes.
    timer->SetActive(false);
    return view;
}

// Across the card's 620 units the icon covers 35 to 145, the name 165 to 355 and the button 366 to
// 602. The name has just 11 units before the button, so a wider label needs the button moved. The
// view gets neither a value text nor a sale badge.
DiamondItemView* MakeNoAds(Engine::Transform& panel, const IAPData& offer, Engine::Text*& label) {
    GameObject* card =
        W::MakeCentred("diamonds.offer.noads", panel, {0.5f, 1.0f}, {0.0f, -765.0f}, {kWideCard.x, 150.0f});
    W::AddImage(*card, "panel_light")->SetRaycastTarget(false);
    GameObject* icon =
        W::MakeCentred("icon", card->transform(), {0.0f, 0.5f}, {90.0f, 0.0f}, {110.0f, 110.0f});
    W::AddIcon(*icon, "icon_no_ads");
    GameObject* name = W::MakeCentred("diamonds.noads.label", card->transform(), {0.5f, 0.5f}, {-50.0f, 0.0f},
                                      {190.0f, 110.0f});
    label = W::AddText(*name, 36, kInk, TextAnchor::MiddleLeft);
    auto* view = card->AddComponent<DiamondItemView>();
    view->_IapData = offer;
    GameObject* buy = W::MakeCentred("diamonds.buy." + std::to_string(static_cast<int>(offer.id)),
                                     card->transform(), {1.0f, 0.5f}, {-136.0f, 0.0f}, {236.0f, 84.0f});
    view->_Button = W::AddButton(*buy, "green");
    GameObject* price = W::MakeFilling("price", buy->transform(), 10.0f, 10.0f, 10.0f, 12.0f);
    view->_TextPrice = W::AddText(*price, 36, kWhite, TextAnchor::MiddleCenter);
    W::Outline(*view->_TextPrice, Color::Hex(0x1B5E20), 2.0f);
    view->_LockOverlay = AddLock(*card);
    return view;
}

} // namespace

// A TableError leaves offers empty, since Load hands over nothing before it has finished; the shop
// is then still built, with its frame and close button but no cards. Other exceptions pass through
// to the caller.
DiamondManager* DiamondView::Build(const std::filesystem::path& offersFile) {
    std::vector<IAPData> offers;
    try {
        offers = DiamondOffers::Load(offersFile);
    } catch (const TableError& error) {
        Engine::Debug::LogError(error.what());
    }
    GameObject* canvasObject = GameObject::Create("DiamondCanvas");
    canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(CanvasSortingOrder);
    return Build(canvasObject->transform(), std::move(offers));
}

DiamondManager* DiamondView::Build(Engine::Transform& canvas, std::vector<IAPData> offers) {
    GameObject* root = GameObject::Create("DiamondShop", &canvas);
    root->SetActive(false); // the managers wake once everything is in place
    root->AddComponent<Engine::RectTransform>()->Stretch();

    const UIDialogFrame::Parts dialog =
        UIDialogFrame::Build("diamonds", root->transform(), {.panelSize = kPanelSize, .panelY = kPanelY});
    GameObject* hud = dialog.hud;
    GameObject* panel = dialog.panel;
    Engine::Text* titleText = dialog.title;
    Engine::Button* closeButton = UIDialogFrame::AddClose("diamonds", panel->transform());

    auto* ui = root->AddComponent<UIDiamondManager>();
    ui->_Hud = hud;
    ui->_ButtonClose = closeButton;
    ui->_LabelDiamondShop = titleText;
    // Centres 212 apart with cards 196 wide leave gaps of 16, and the row spans 620, the same as
    // the wide cards.
    const float packX[] = {-212.0f, 0.0f, 212.0f};
    std::size_t pack = 0;
    for (const IAPData& offer : offers) {
        // The type is tested before the id, so a FreeAds offer becomes the free card whatever its
        // id. Of several free offers the first one is shown.
        if (offer.TypeIap == IapEnums::TypeIap::FreeAds) {
            if (ui->_ItemViewFree == nullptr)
                ui->_ItemViewFree =
                    MakeFree(panel->transform(), offer, ui->_TextNextTimeViewFree, ui->_LabelFree);
        } else if (offer.id == IapEnums::IapId::RemoveAdsPack) {
            if (ui->_ItemViewNoAds == nullptr)
                ui->_ItemViewNoAds = MakeNoAds(panel->transform(), offer, ui->_LabelRemoveAds);
        } else if (pack < std::size(packX)) {
            // Packs take the places from left to right in table order. Once the three places are
            // used, a further pack gets no card, though IapManager still receives it.
            ui->_ItemViews.push_back(MakePack(panel->transform(), offer, packX[pack++]));
        }
    }

    auto* store = root->AddComponent<IapManager>();
    // Moved only after the loop, which still reads the list.
    store->_IapData = std::move(offers);
    auto* shop = root->AddComponent<DiamondManager>();
    shop->_UiDiamondManager = ui;
    root->SetActive(true);
    // Hides just the cover with the panel. The managers sit on the root, which stays active while
    // the shop is closed.
    hud->SetActive(false);
    return shop;
}

/*
 * Assembles the tutorial's object tree in code and returns the TutorialManager that drives it. The
 * shorter Build makes a canvas and hands its transform to the longer one, which does the rest.
 * Widgets are created first and kept in local pointers, then assigned to the manager's fields
 * while the root is inactive. Switching the root on is the last step, so the manager starts with
 * its references and hint settings already in place.
 */
#include "game/features/tutorial/TutorialView.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/features/tutorial/TutorialManager.h"
#include "game/services/UIWidgets.h"
#include "game/services/art/GuideArt.h"

#include <string>

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::TextAnchor;
using W = UIWidgets;

constexpr float kHandSize = 150.0f;
constexpr int kCarsShown = 3;
constexpr int kCarLevels[kCarsShown] = {3, 6, 9};

} // namespace

TutorialManager* TutorialView::Build(bool autoHints, float idleSeconds) {
    GameObject* canvasObject = GameObject::Create("TutorialCanvas");
    canvasObject->AddComponent<Engine::Canvas>()->SetSortingOrder(CanvasSortingOrder);
    return Build(canvasObject->transform(), autoHints, idleSeconds);
}

TutorialManager* TutorialView::Build(Engine::Transform& canvas, bool autoHints, float idleSeconds) {
    GameObject* root = GameObject::Create("Tutorial", &canvas);
    root->SetActive(false); // the manager wakes once everything is in place
    root->AddComponent<Engine::RectTransform>()->Stretch();

    // The message board: the mask takes every touch, so nothing under it reacts.
    GameObject* board = W::MakeFilling("tutorial.board", root->transform());
    GameObject* mask = W::MakeFilling("tutorial.mask", board->transform());
    mask->AddComponent<Engine::UIImage>()->SetColor(Color(0.02f, 0.03f, 0.08f, 0.72f));
    auto* group = mask->AddComponent<Engine::CanvasGroup>(0.0f);

    GameObject* cars =
        W::MakeCentred("tutorial.cars", board->transform(), {0.5f, 0.5f}, {0.0f, 210.0f}, {600.0f, 220.0f});
    for (int i = 0; i < kCarsShown; ++i) {
        // Offsets are from the row's centre: i = 0, 1, 2 gives x = -190, 0, 190. The middle car is
        // larger (220 against 180) and sits 30 units higher than its neighbours.
        GameObject* car = W::MakeCentred("car", cars->transform(), {0.5f, 0.5f},
                                         {(static_cast<float>(i) - 1.0f) * 190.0f, i == 1 ? 20.0f : -10.0f},
                                         {i == 1 ? 220.0f : 180.0f, i == 1 ? 220.0f : 180.0f});
        // Levels below ten get a leading zero: 3 becomes "car_03", while 12 would become "car_12".
        const std::string sprite = (kCarLevels[i] < 10 ? "car_0" : "car_") + std::to_string(kCarLevels[i]);
        W::AddIcon(*car, sprite.c_str());
    }
    cars->SetActive(false);

    GameObject* bubble =
        W::MakeCentred("tutorial.next", board->transform(), {0.5f, 0.5f}, {0.0f, -60.0f}, {600.0f, 250.0f});
    W::AddImage(*bubble, "panel_light");
    auto* next = bubble->AddComponent<Engine::Button>();
    GameObject* text = W::MakeFilling("text", bubble->transform(), 40.0f, 30.0f, 40.0f, 30.0f);
    Engine::Text* message = W::AddText(*text, 40, Color::Hex(0x3A2A6B), TextAnchor::MiddleCenter);
    bubble->SetActive(false);

    // The hand: its fingertip is the point it shows.
    GameObject* hand = GameObject::Create("tutorial.hand", &root->transform());
    auto* rect = hand->AddComponent<Engine::RectTransform>();
    // Both anchors share the parent's bottom-left corner, so the hand keeps the fixed size set
    // below instead of stretching with the screen.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // The pivot counts y upwards while the art gives the tip downwards, hence 1 - y: a tip 0.25
    // below the top gives a pivot y of 0.75. With the pivot on the fingertip, positioning the hand
    // puts the tip, not the picture's centre, on the target.
    rect->SetPivot({static_cast<float>(GuideArt::kHandTipX), static_cast<float>(1.0 - GuideArt::kHandTipY)});
    rect->SetSizeDelta({kHandSize, kHandSize});
    W::AddIcon(*hand, "tutorial_hand");

    // Made without a parent, so switching root on at the end leaves these two inactive.
    GameObject* from = GameObject::Create("TutorialHandFrom");
    GameObject* to = GameObject::Create("TutorialHandTo");
    from->SetActive(false);
    to->SetActive(false);

    auto* tutorial = root->AddComponent<TutorialManager>();
    tutorial->_TransformHand = hand;
    tutorial->_TransformBoardMessage = board;
    tutorial->_PanelMaskMessage = group;
    tutorial->_TransformCars = cars;
    tutorial->_TransformMessagePanel = bubble;
    tutorial->_TextMessageDisplay = message;
    tutorial->_ButtonNext = next;
    tutorial->_TransformHandFrom = from;
    tutorial->_TransformHandTo = to;
    tutorial->IsAutoTutorials = autoHints;
    tutorial->_TimeForRecallBack = idleSeconds;
    root->SetActive(true);
    return tutorial;
}

// Buttons: a click needs a press and a release over the same interactable button; the pressed and
// disabled looks; clicks never pass through a drag of a scrolled list.
#include "tests/engine/ui/UIFixture.h"

#include "engine/graphics/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace Engine;

// Gives each test one button on a canvas and a counter of its clicks. The counter is raised by a
// listener on the button, so the tests see exactly what game code subscribed to onClick would see.
class ButtonTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        // The button is centred at (360, 640) and 200 by 100 in size, so it covers x from 260 to
        // 460 and y from 590 to 690. The points used in the tests are chosen against these bounds.
        object = MakeImage("BtnOk", canvas->transform(), {360, 640}, {200, 100});
        button = object->AddComponent<Button>();
        button->onClick += [this] { ++clicks; };
        image = object->GetComponent<UIImage>();
    }

    Canvas* canvas = nullptr;
    GameObject* object = nullptr;
    Button* button = nullptr;
    UIImage* image = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, PressAndReleaseOverTheButtonClicksOnce) {
    Press({360, 640});
    EXPECT_EQ(clicks, 0) << "no click on the press alone";
    EXPECT_TRUE(button->isPressed());
    // The release is 20 to the right of the press and 10 above it: what counts is being over the
    // same button, not at the same point.
    Release({380, 650});
    EXPECT_EQ(clicks, 1) << "the release over the button clicks";
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, GesturesThatDoNotClick) {
    struct Case {
        const char* name;
        Vector2 press;
        Vector2 moveTo;
        Vector2 release;
    };
    // A case whose moveTo equals its press point does not leave that point before the release.
    // With x at 600 or y at 900 the pointer is outside the button.
    const Case cases[] = {
        {"released outside", {360, 640}, {360, 640}, {600, 640}},
        {"pressed outside, released inside", {600, 640}, {600, 640}, {360, 640}},
        {"pressed on the button, dragged off and released off", {360, 640}, {360, 900}, {360, 900}},
    };
    for (const Case& c : cases) {
        // Reset for each case, so that a wrong click in one case is not reported again for the
        // next ones.
        clicks = 0;
        Press(c.press);
        Move(c.moveTo);
        Release(c.release);
        EXPECT_EQ(clicks, 0) << c.name << ": no click expected";
    }
}

TEST_F(ButtonTest, LeavingAndComingBackWhileHeldStillClicks) {
    Press({360, 640});
    // Only the look changes here. The press itself is still remembered, which is why coming back
    // and releasing clicks.
    Move({360, 900});
    EXPECT_FALSE(button->isPressed()) << "off the button it no longer looks pressed";
    Move({370, 640});
    EXPECT_TRUE(button->isPressed()) << "back over it, it looks pressed again";
    Release({370, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NonInteractableButtonDoesNotClick) {
    button->SetInteractable(false);
    Tap({360, 640});
    EXPECT_EQ(clicks, 0) << "a button that is not interactable ignores taps";
    // Click reports whether the click took place, so code that calls it can tell a refused click
    // from one that reached the listeners.
    EXPECT_FALSE(button->Click()) << "and clicks from code";
    button->SetInteractable(true);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1) << "interactable again, it clicks";
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, CanvasGroupAboveCanForbidInteraction) {
    // The group sits on the canvas object, and the button's own interactable flag is never
    // touched: both the refusal and the recovery come from above.
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap({360, 640});
    EXPECT_EQ(clicks, 0) << "a group above that is not interactable disables the button";
    EXPECT_EQ(button->currentState(), Selectable::State::Disabled);
    group->SetInteractable(true);
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
}

// The state the groups above give is remembered between frames; every change of what lies above
// the button must reach it at once, in the same frame.
struct GroupChange {
    // Also used as the suffix of the test's name, so it must be unique and made of letters, digits
    // and underscores only, as googletest requires.
    const char* name;
    // Applies a change to a scene where the canvas holds a group "outer" (interactable) and the
    // button sits under a holder; returns whether the button may be interactable afterwards.
    bool (*apply)(GameObject& canvasObject, GameObject& holder, GameObject& button, CanvasGroup& outer);
};

// Builds on UIFixture and not on ButtonTest because the scene differs: a holder lies between the
// canvas and the button, so that groups can be placed on two levels.
class ButtonGroupChangeTest : public UIFixture, public ::testing::WithParamInterface<GroupChange> {};

TEST_P(ButtonGroupChangeTest, TheButtonStateFollowsTheChangeAtOnce) {
    Canvas* canvas = MakeCanvas();
    GameObject* holder = MakeWidget("Holder", canvas->transform(), {360, 640}, {400, 400});
    GameObject* object = MakeImage("Btn", holder->transform(), {200, 200}, {200, 100});
    auto* button = object->AddComponent<Button>();
    auto* outer = canvas->gameObject()->AddComponent<CanvasGroup>();
    Step();
    ASSERT_TRUE(button->IsInteractable()) << "interactable before the change";
    (void)button->currentState(); // the state is looked up (and remembered) here
    // There is no Step between the change and the first check, so a remembered state that was not
    // dropped by the change would show up as a wrong answer.
    const bool expected = GetParam().apply(*canvas->gameObject(), *holder, *object, *outer);
    EXPECT_EQ(button->IsInteractable(), expected) << "interactable right after the change";
    Step();
    // Compares two booleans: the look must be Disabled exactly when the button is expected not to
    // be interactable.
    EXPECT_EQ(button->currentState() == Selectable::State::Disabled, !expected)
        << "the look after the next frame matches";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ButtonGroupChangeTest,
    ::testing::Values(
        GroupChange{"OuterGroupSwitchedOff",
                    [](GameObject&, GameObject&, GameObject&, CanvasGroup& outer) {
                        outer.SetInteractable(false);
                        return false;
                    }},
        GroupChange{"GroupAddedOnTheHolder",
                    [](GameObject&, GameObject& holder, GameObject&, CanvasGroup&) {
                        // The outer group still allows interaction, so one forbidding group
                        // anywhere above the button is enough.
                        holder.AddComponent<CanvasGroup>()->SetInteractable(false);
                        return false;
                    }},
        GroupChange{"ForbiddingGroupDisabled",
                    [](GameObject&, GameObject&, GameObject& button, CanvasGroup& outer) {
                        // The button must first remember the forbidden state, which is why it is
                        // queried before the group is disabled. Without that query it would still
                        // hold the "interactable" from before, and a stale answer would pass as
                        // the expected true.
                        outer.SetInteractable(false);
                        (void)button.GetComponent<Button>()->IsInteractable();
                        outer.SetEnabled(false);
                        return true;
                    }},
        GroupChange{"ForbiddingGroupDestroyed",
                    [](GameObject& canvasObject, GameObject& holder, GameObject& button, CanvasGroup& outer) {
                        auto* inner = holder.AddComponent<CanvasGroup>();
                        inner->SetInteractable(false);
                        (void)button.GetComponent<Button>()->IsInteractable();
                        // The destroyed group has to stop counting before the next frame, since
                        // the test asks the button again straight away.
                        Object::Destroy(inner);
                        (void)canvasObject;
                        (void)outer;
                        return true;
                    }},
        GroupChange{"InnerGroupIgnoresTheForbiddingOuterOne",
                    [](GameObject&, GameObject& holder, GameObject& button, CanvasGroup& outer) {
                        auto* inner = holder.AddComponent<CanvasGroup>();
                        // Now the outer group forbids and the inner one allows, so the button is
                        // not interactable. Once the inner group ignores its parents, the outer
                        // one no longer counts and the answer turns to true.
                        outer.SetInteractable(false);
                        (void)button.GetComponent<Button>()->IsInteractable();
                        inner->SetIgnoreParentGroups(true);
                        return true;
                    }},
        GroupChange{"ButtonMovedUnderAForbiddingGroup",
                    [](GameObject& canvasObject, GameObject&, GameObject& button, CanvasGroup&) {
                        // The cover is a sibling of the holder, so its group has no effect on the
                        // button until the button is moved beneath it. The query in between makes
                        // sure that only the move can change the remembered answer.
                        GameObject* cover = GameObject::Create("Cover", &canvasObject.transform());
                        cover->AddComponent<CanvasGroup>()->SetInteractable(false);
                        (void)button.GetComponent<Button>()->IsInteractable();
                        button.transform().SetParent(&cover->transform());
                        return false;
                    }}),
    [](const ::testing::TestParamInfo<GroupChange>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, ColourTintFollowsTheState) {
    // The colours are, in order, the normal, pressed and disabled tint. Each differs in a channel
    // that is checked below.
    button->SetColors(Color(1, 1, 1, 1), Color(0.5f, 0.5f, 0.5f, 1), Color(0.2f, 0.2f, 0.2f, 0.5f));
    // A red of 1 differs from the pressed tint's 0.5, so the checks can tell the image's own
    // colour from the state tint laid over it.
    image->SetColor(Color(1, 0, 0, 1));
    Press({360, 640});
    EXPECT_FLOAT_EQ(image->stateTint().r, 0.5f) << "pressed tint while held";
    EXPECT_FLOAT_EQ(image->color().r, 1.0f) << "the image's own colour is left to tweens";
    Release({360, 640});
    EXPECT_FLOAT_EQ(image->stateTint().r, 1.0f) << "normal tint after the release";
    button->SetInteractable(false);
    // The disabled tint is read after a frame has run, as the look follows the state in the frame
    // update.
    Step();
    EXPECT_FLOAT_EQ(image->stateTint().a, 0.5f) << "disabled tint";
}

TEST_F(ButtonTest, SpriteSwapShowsThePressedPicture) {
    // Both pictures have the same size and content, so the checks compare sprite pointers and not
    // pixels.
    Sprite* normal = Sprites::Register("btn_normal", Image(8, 8));
    Sprite* pressed = Sprites::Register("btn_pressed", Image(8, 8));
    image->SetSprite(normal);
    button->SetTransition(Selectable::Transition::SpriteSwap);
    button->SetSprites(pressed, nullptr);
    Press({360, 640});
    EXPECT_EQ(image->activeSprite(), pressed) << "the pressed sprite shows while held";
    Release({360, 640});
    EXPECT_EQ(image->activeSprite(), normal) << "the normal sprite after the release";
}

TEST_F(ButtonTest, ListenerMayDestroyTheButton) {
    // This listener is added after the counting one from SetUp, and it destroys the object whose
    // event is being raised at that moment. The click must still be counted once and the call must
    // finish normally.
    button->onClick += [this] { Object::Destroy(object); };
    Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    Step(2);
    EXPECT_EQ(GameObject::Find("BtnOk"), nullptr) << "the button destroyed by its own click is gone";
}

TEST_F(ButtonTest, DraggingAScrolledListDoesNotClickTheButtonUnderThePointer) {
    // A list of one button, taller than its viewport.
    GameObject* viewport = MakeImage("Viewport", canvas->transform(), {360, 300}, {400, 400});
    auto* scroll = viewport->AddComponent<ScrollRect>();
    GameObject* content = MakeWidget("Content", viewport->transform(), {200, 200}, {400, 1000});
    // With the pivot on its top edge and placed at y 400, the content starts level with the top of
    // the 400-high viewport and hangs 600 below its bottom. The item, centred at 900 of 1000,
    // therefore lies 100 below the top, where it can be seen.
    content->GetComponent<RectTransform>()->SetPivot({0.5f, 1.0f});
    content->GetComponent<RectTransform>()->SetAnchoredPosition({200, 400});
    scroll->SetContent(content->GetComponent<RectTransform>());
    // Without inertia the content stops where the pointer lets go, so the distance can be checked
    // closely.
    scroll->SetInertia(false);
    GameObject* item = MakeImage("Item", content->transform(), {200, 900}, {300, 100});
    int itemClicks = 0;
    item->AddComponent<Button>()->onClick += [&itemClicks] { ++itemClicks; };
    const Vector2 itemCentre = item->GetComponent<RectTransform>()->canvasCenter();
    const float startY = content->GetComponent<RectTransform>()->anchoredPosition().y;

    // This tap proves that the item can be clicked at this point; otherwise the unchanged count
    // after the drag would prove nothing.
    Tap(itemCentre);
    EXPECT_EQ(itemClicks, 1) << "a tap on the item clicks it";
    Press(itemCentre);
    Move(itemCentre + Vector2(0, 60));
    Move(itemCentre + Vector2(0, 120));
    // The item has moved up by the same 120 as the pointer, so press and release both fall on its
    // centre. Only the drag in between keeps this from being a click.
    Release(itemCentre + Vector2(0, 120));
    EXPECT_EQ(itemClicks, 1) << "a drag that started on the item scrolls and does not click it";
    // The content is 600 taller than the viewport, so a scroll of 120 stays within its range and
    // is not cut short.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, startY + 120.0f, 0.5f)
        << "the content followed the pointer up";
}

} // namespace

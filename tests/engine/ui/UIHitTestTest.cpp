// Pointer hit testing of the UI: top-most first, across canvases by sorting order, through canvas
// groups and masks, and the board's question whether the pointer is over the UI.
#include "tests/engine/ui/UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace {

using namespace Engine;

// Records, in its Update, what the board would see for the pointer this frame.
class PointerProbe : public Component {
public:
    // The button-down state holds for the press frame alone, so the release frame of a Tap does
    // not overwrite the answer. It also means that the event system must have taken in the pointer
    // before components are updated.
    void Update() override {
        if (Input::GetMouseButtonDown(0))
            overOnPress = EventSystem::IsPointerOverUI() ? 1 : 0;
    }
    // -1 means that no press was seen, which keeps a missed press apart from one beside the UI
    // (0).
    int overOnPress = -1;
};

// Asks the event system directly what lies under a point. Apart from the last test, which taps, no
// frame is stepped, so changes to order, activity, scale or resolution must count at once.
class UIHitTestTest : public UIFixture {
protected:
    // The hit is read after a successful raycast alone; a miss becomes null, so tests can compare
    // objects.
    GameObject* Hit(Vector2 at) {
        EventSystem::Hit hit;
        return EventSystem::Current().Raycast(at, hit) ? hit.object : nullptr;
    }
};

TEST_F(UIHitTestTest, LaterSiblingIsHitFirstWhereWidgetsOverlap) {
    Canvas* canvas = MakeCanvas();
    GameObject* below = MakeImage("Below", canvas->transform(), {300, 600}, {200, 200});
    GameObject* above = MakeImage("Above", canvas->transform(), {400, 600}, {200, 200});
    // The widgets cover x 200..400 and 300..500, so 350 lies in both while 220 lies in the lower
    // one alone.
    EXPECT_EQ(Hit({350, 600}), above) << "the overlap belongs to the widget drawn last";
    EXPECT_EQ(Hit({220, 600}), below) << "outside the upper widget the lower one is hit";
    EXPECT_EQ(Hit({600, 100}), nullptr) << "empty canvas area hits nothing";
    above->transform().SetAsFirstSibling();
    EXPECT_EQ(Hit({350, 600}), below) << "moving a widget first in sibling order puts it below";
}

TEST_F(UIHitTestTest, ChildrenAreAboveTheirParent) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeImage("Panel", canvas->transform(), {360, 640}, {600, 600});
    // The position counts from the panel's corner at (60, 340), which puts the child's centre at
    // (360, 640) and its sides at x 310..410. The point x = 200 is therefore on the panel alone.
    GameObject* child = MakeImage("Child", panel->transform(), {300, 300}, {100, 100});
    EXPECT_EQ(Hit({360, 640}), child) << "the child sits at the centre of its 600x600 parent";
    EXPECT_EQ(Hit({200, 640}), panel);
}

TEST_F(UIHitTestTest, WidgetsThatAreNotTargetsOrInactiveLetThePointerThrough) {
    Canvas* canvas = MakeCanvas();
    GameObject* back = MakeImage("Back", canvas->transform(), {360, 640}, {400, 400});
    GameObject* label = MakeImage("Label", canvas->transform(), {360, 640}, {400, 400});
    // The label is the later sibling and covers the same square, so it would win if it still took
    // raycasts.
    label->GetComponent<UIImage>()->SetRaycastTarget(false);
    EXPECT_EQ(Hit({360, 640}), back) << "a graphic without raycastTarget is not hit";
    GameObject* cover = MakeImage("Cover", canvas->transform(), {360, 640}, {400, 400});
    cover->SetActive(false);
    EXPECT_EQ(Hit({360, 640}), back) << "an inactive widget is not hit";
    // The cover is made active again before its colour is cleared; otherwise the next check could
    // not tell transparency from inactivity.
    cover->SetActive(true);
    cover->GetComponent<UIImage>()->SetColor(Color(0, 0, 0, 0));
    EXPECT_EQ(Hit({360, 640}), cover) << "a transparent graphic still blocks, like a modal cover";
}

TEST_F(UIHitTestTest, CanvasGroupThatDoesNotBlockRaycastsPassesThePointerOn) {
    Canvas* canvas = MakeCanvas();
    GameObject* back = MakeImage("Back", canvas->transform(), {360, 640}, {400, 400});
    // The group has no image of its own, so what its CanvasGroup lets through or blocks here is
    // the child. With blocking off, the ray goes on to the earlier sibling behind it.
    GameObject* group = MakeWidget("Group", canvas->transform(), {360, 640}, {400, 400});
    GameObject* inside = MakeImage("Inside", group->transform(), {200, 200}, {100, 100});
    auto* canvasGroup = group->AddComponent<CanvasGroup>();
    EXPECT_EQ(Hit({360, 640}), inside);
    canvasGroup->SetBlocksRaycasts(false);
    EXPECT_EQ(Hit({360, 640}), back) << "blocksRaycasts off hands the pointer to what lies below";
    canvasGroup->SetBlocksRaycasts(true);
    canvasGroup->SetAlpha(0.0f);
    EXPECT_EQ(Hit({360, 640}), inside) << "an invisible group still blocks unless told otherwise";
}

TEST_F(UIHitTestTest, CanvasesAreTriedInReverseSortingOrder) {
    // The front canvas is made first, so a rule that went by creation order would fail here; the
    // sorting order has to decide.
    Canvas* top = MakeCanvas("Top", 10);
    Canvas* bottom = MakeCanvas("Bottom", 0);
    GameObject* onTop = MakeImage("OnTop", top->transform(), {360, 640}, {100, 100});
    GameObject* onBottom = MakeImage("OnBottom", bottom->transform(), {360, 640}, {300, 300});
    EXPECT_EQ(Hit({360, 640}), onTop) << "the canvas with the higher sorting order is in front";
    // x = 260 is inside the lower image (210..510) but outside the upper one (310..410).
    EXPECT_EQ(Hit({260, 640}), onBottom);
    top->SetSortingOrder(-1);
    EXPECT_EQ(Hit({360, 640}), onBottom) << "lowering the order puts the canvas behind";
}

TEST_F(UIHitTestTest, MaskClipsHitsToItsRectangle) {
    Canvas* canvas = MakeCanvas();
    // A plain widget without an image: outside the item there is nothing else to hit, so a clipped
    // point gives null and not the viewport.
    GameObject* viewport = MakeWidget("Viewport", canvas->transform(), {360, 640}, {200, 200});
    viewport->AddComponent<RectMask>();
    // A tall child reaching out of the viewport above and below.
    GameObject* item = MakeImage("Item", viewport->transform(), {100, 100}, {200, 800});
    // The item covers y 240..1040 while the mask covers 540..740. The point at 900 is thus on the
    // item but clipped away.
    EXPECT_EQ(Hit({360, 640}), item) << "inside the mask the child is hit";
    EXPECT_EQ(Hit({360, 900}), nullptr) << "the part of the child outside the mask is not";
}

TEST_F(UIHitTestTest, ScaledAndTurnedWidgetsAreHitWhereTheyAreDrawn) {
    Canvas* canvas = MakeCanvas();
    GameObject* image = MakeImage("Image", canvas->transform(), {360, 640}, {100, 20});
    // The image is 20 high, so it ends at y = 650. Turned by 90 degrees it covers 350..370 by
    // 590..690, which takes in (360, 680) and leaves out (400, 640).
    EXPECT_EQ(Hit({360, 680}), nullptr);
    image->transform().SetLocalAngle(90.0f);
    EXPECT_EQ(Hit({360, 680}), image) << "turned a quarter, the long side runs vertically";
    EXPECT_EQ(Hit({400, 640}), nullptr);
    image->transform().SetLocalAngle(0.0f);
    // Twice 100 x 20 covers x 260..460, so 450 is inside; unscaled, the image would end at 410.
    image->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    EXPECT_EQ(Hit({450, 640}), image) << "scaled twice, it reaches 100 px from its centre";
}

TEST_F(UIHitTestTest, ScreenPointsAreConvertedThroughTheCanvasFit) {
    // A wide screen: the canvas is fitted by height and centred, bars left and right.
    Screen::SetResolution(1440, 1280);
    Canvas* canvas = MakeCanvas();
    // The height gives 1280 / 1280 = 1 and the width would give 1440 / 720 = 2. The smaller one is
    // used, which leaves 720 px of width, or a bar of 360 on either side.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->screenRect(), Rect(360, 0, 720, 1280)) << "the canvas is centred";
    GameObject* image = MakeImage("Image", canvas->transform(), {50, 50}, {100, 100});
    EXPECT_EQ(Hit({410, 50}), image) << "canvas x 50 is screen x 410";
    EXPECT_EQ(Hit({50, 50}), nullptr) << "the bar left of the canvas hits nothing";
    // A large phone screen: 1080 x 1920 is the canvas at 1.5.
    Screen::SetResolution(1080, 1920);
    // The same canvas and image are kept across the change of resolution. Width and height now
    // agree, 1080 / 720 = 1920 / 1280 = 1.5, so there are no bars and no offset.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(Canvas::canvasScaleFactor(), 1.5f);
    EXPECT_EQ(Hit({75, 75}), image) << "canvas (50, 50) is screen (75, 75) at scale 1.5";
}

TEST_F(UIHitTestTest, BoardSeesWhetherThePressIsOverTheUI) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Hud", canvas->transform(), {360, 1200}, {720, 160});
    // The probe sits on an object outside the canvas, as it stands for game code that asks about
    // the UI and is not part of it.
    auto* probe = GameObject::Create("Board")->AddComponent<PointerProbe>();
    // The HUD covers y 1120..1280 over the full width, so this press is on it and the one at y =
    // 400 is below it.
    Tap({360, 1200});
    EXPECT_EQ(probe->overOnPress, 1) << "a press on the HUD is over the UI in the same frame";
    Tap({360, 400});
    EXPECT_EQ(probe->overOnPress, 0) << "a press on the board is not";
    Step();
    EXPECT_FALSE(EventSystem::IsPointerOverUI()) << "with nothing touching the screen nothing is over the UI";
}

} // namespace

// Anchored layout: anchors, pivots and sizes give the rectangles the player sees, stretched
// widgets follow their parent, and transforms of the UI objects move them.
#include "tests/engine/ui/UIFixture.h"

namespace {

using namespace Engine;

// Exercises RectTransform's layout arithmetic on a 720 x 1280 canvas with its origin at the bottom
// left. The tests change anchors, pivot, size or transform and read the bounds straight away, with
// no frame stepped in between, so results must be current as soon as a setter returns.
class RectTransformTest : public UIFixture {};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    Canvas* canvas = MakeCanvas();
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Rect expected; // canvas bounds
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, Rect(310, 615, 100, 50)},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, Rect(610, 1210, 100, 50)},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 160}, Rect(0, 0, 720, 160)},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -80}, Rect(20, 40, 680, 1200)},
        {"left column", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {200, 0}, Rect(30, 0, 200, 1280)},
    };
    for (const Case& c : cases) {
        GameObject* object = GameObject::Create(c.name, canvas->transform());
        auto* rt = object->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.position);
        // The anchors span a rectangle in the parent, sizeDelta is added to its size, and position
        // offsets the pivot point. Top-right: (720, 1280) + (-10, -20) = (710, 1260), less the
        // whole size because the pivot is (1, 1), gives (610, 1210). Stretched: 720 - 40 = 680
        // wide and centred, so it starts at x = 20.
        EXPECT_EQ(rt->canvasBounds(), c.expected) << c.name;
    }
}

TEST_F(RectTransformTest, StretchFollowsTheParentAndScaleTurnsAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = MakeWidget("Panel", canvas->transform(), {360, 640}, {400, 300});
    GameObject* inner = GameObject::Create("Inner", &panel->transform());
    // The margins run left, bottom, right, top: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240
    // high.
    inner->AddComponent<RectTransform>()->Stretch(10, 20, 30, 40);
    EXPECT_EQ(inner->GetComponent<RectTransform>()->canvasBounds(), Rect(170, 510, 360, 240))
        << "panel (160..560, 490..790) less the margins";
    // The panel's pivot stays at x = 360, so its left edge moves to 60 and the child starts at 60
    // + 10 = 70.
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    EXPECT_EQ(inner->GetComponent<RectTransform>()->canvasBounds(), Rect(70, 510, 560, 240))
        << "a wider parent widens the stretched child";
    // 600 x 300 at half scale is 300 x 150 around (360, 640), hence the corner (210, 565).
    panel->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    EXPECT_EQ(panel->GetComponent<RectTransform>()->canvasBounds(), Rect(210, 565, 300, 150))
        << "scaled to half about its centre";
    EXPECT_EQ(panel->GetComponent<RectTransform>()->canvasCenter(), Vector2(360, 640));
}

TEST_F(RectTransformTest, AnchoredPositionIsTheTransformsLocalPosition) {
    Canvas* canvas = MakeCanvas();
    GameObject* toast = MakeWidget("Toast", canvas->transform(), {360, 640}, {300, 80});
    toast->transform().SetLocalPosition({360, 700, 0});
    EXPECT_EQ(toast->GetComponent<RectTransform>()->anchoredPosition(), Vector2(360, 700))
        << "moving the transform (a position tween) moves the widget";
    EXPECT_EQ(toast->GetComponent<RectTransform>()->canvasCenter(), Vector2(360, 700));
}

} // namespace

// Scrolled lists: dragging moves the content, the edges hold it (clamped) or pull it back
// (elastic), inertia glides on, the wheel scrolls, and the viewport clips what it hides.
#include "tests/engine/ui/UIFixture.h"

#include "engine/graphics/DrawList.h"
#include "engine/graphics/FrameComposer.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace Engine;

// Drives a ScrollRect with injected pointer and wheel input and judges it by one number, the y of
// the content's top edge inside the viewport. The content is 1000 high in a 400 high viewport, so
// that number runs from 400 (top of the list) to 1000 (bottom), a travel of 600. Tests that set no
// movement type or inertia rest on the defaults, which are elastic and gliding.
class ScrollRectTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        // Viewport 400 x 400 centred at (360, 640); content 400 x 1000, its top at the top.
        viewport = MakeImage("List", canvas->transform(), {360, 640}, {400, 400});
        scroll = viewport->AddComponent<ScrollRect>();
        content = MakeWidget("Content", viewport->transform(), {200, 400}, {400, 1000})
                      ->GetComponent<RectTransform>();
        // The widget helper pivots at the centre; moving the pivot to the top edge makes the
        // anchored y mean the top of the content. The position is set after it, so that 400 is the
        // viewport's top edge.
        content->SetPivot({0.5f, 1.0f});
        content->SetAnchoredPosition({200, 400});
        scroll->SetContent(content);
    }
    float ContentY() const { return content->anchoredPosition().y; }
    // One frame passes per move, so the number of steps sets the pointer's speed: 200 px in 4
    // steps is 50 px a frame. The last move already lands on the end point, and the release adds
    // no further distance.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            Move(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }

    GameObject* viewport = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, ViewportGetsAMaskAndClipsContent) {
    EXPECT_NE(viewport->GetComponent<RectMask>(), nullptr) << "the scroll rect adds a mask to its viewport";
    // The content reaches from -600 to 400 in viewport coordinates, so this row lies at
    // -600..-500, outside the visible 0..400.
    MakeImage("Row", content->transform(), {200, 50}, {400, 100}); // far below the viewport
    DrawList list;
    FrameComposer composer;
    composer.Compose(list, 720, 1280);
    EXPECT_EQ(list.culledCount(), 1) << "the hidden row is dropped by the clip";
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEdges) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    Drag({360, 600}, {360, 500}, 4);
    EXPECT_FLOAT_EQ(ContentY(), 400.0f) << "pulling the top down past its edge is refused";
    Drag({360, 500}, {360, 800}, 4);
    EXPECT_FLOAT_EQ(ContentY(), 700.0f) << "pushed up by 300 px";
    // 700 + 600 would be 1300; the clamp holds it at 1000, where the content's bottom meets the
    // viewport's.
    Drag({360, 500}, {360, 1100}, 6);
    EXPECT_FLOAT_EQ(ContentY(), 1000.0f) << "the bottom stops at the viewport's bottom";
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-4f) << "at the bottom the vertical position is 0";
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    EXPECT_FLOAT_EQ(ContentY(), 400.0f) << "position 1 is the top";
}

TEST_F(ScrollRectTest, ElasticContentIsPulledBackAfterTheRelease) {
    scroll->SetInertia(false);
    // A rigid drag would bring the content to 200, so a value between 200 and 400 shows the
    // resistance.
    Drag({360, 700}, {360, 500}, 4);
    EXPECT_LT(ContentY(), 400.0f) << "elastic content can be pulled past the edge";
    EXPECT_GT(ContentY(), 200.0f) << "but follows less than the pointer";
    Step(90);
    EXPECT_NEAR(ContentY(), 400.0f, 0.5f) << "it springs back within a second and a half";
}

TEST_F(ScrollRectTest, InertiaGlidesOnAndSlowsDown) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    // The drag leaves the content near 600, well short of the edge at 1000, so the glide has room
    // to show.
    Drag({360, 450}, {360, 650}, 4);
    const float released = ContentY();
    Step(5);
    const float later = ContentY();
    EXPECT_GT(later, released) << "the content goes on moving after a fast release";
    Step(200);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f) << "and stops";
    EXPECT_LE(ContentY(), 1000.0f) << "never past the bottom edge";
}

TEST_F(ScrollRectTest, WheelScrollsTheListUnderThePointer) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    UIInput::InjectScroll({0, -3}, {360, 640});
    Step();
    // The check for 520 further down needs the default sensitivity to be 40: 400 + 3 * 40.
    EXPECT_FLOAT_EQ(ContentY(), 400.0f + 3 * scroll->scrollSensitivity())
        << "wheel down shows what lies below";
    // (100, 100) lies outside the viewport, which covers 160..560 by 440..840.
    UIInput::InjectScroll({0, -3}, {100, 100});
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 520.0f) << "a wheel elsewhere leaves the list alone";
}

} // namespace

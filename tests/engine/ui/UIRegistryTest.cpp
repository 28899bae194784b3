// Finding widgets by name for scripted input: shown, interactable and reachable as a player
// would see them, and a scripted tap that goes through the same input path as a finger.
#include "tests/engine/ui/UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIRegistry.h"

namespace {

using namespace Engine;

// Looks widgets up by name or path and checks the snapshot that UIRegistry::Find returns: centre,
// shown, interactable, reachable. These answers are read without stepping a frame. A scripted tap
// differs, as it merely queues input, and its click arrives while later frames run.
class UIRegistryTest : public UIFixture {
protected:
    // Canvas hands out its transform as a pointer and GameObject as a reference; the two overloads
    // accept either.
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 centre) {
        return MakeButton(name, *parent, centre);
    }
    Button* MakeButton(const std::string& name, Transform& parent, Vector2 centre) {
        return MakeImage(name, parent, centre, {200, 100})->AddComponent<Button>();
    }
};

TEST_F(UIRegistryTest, FindsByNameOrPathWithItsCentre) {
    Canvas* canvas = MakeCanvas();
    GameObject* shop = MakeWidget("DialogShop", canvas->transform(), {360, 640}, {600, 800});
    MakeButton("BtnClose", shop->transform(), {550, 750});
    GameObject* wheel = MakeWidget("DialogWheel", canvas->transform(), {360, 640}, {600, 800});
    // The parent is switched off, not the button, so the button is hidden through its ancestor
    // alone.
    wheel->SetActive(false);
    MakeButton("BtnClose", wheel->transform(), {50, 50});

    const UIWidgetInfo info = UIRegistry::Find("DialogShop/BtnClose");
    ASSERT_TRUE(info) << "the path names the shop's close button";
    EXPECT_EQ(info.canvasCenter, Vector2(610, 990)) << "parent's corner (60, 240) plus (550, 750)";
    EXPECT_EQ(info.screenCenter, Vector2(610, 990)) << "the screen is the canvas at scale 1";
    EXPECT_TRUE(info.shown && info.interactable && info.reachable);
    EXPECT_NE(info.selectable, nullptr);

    const UIWidgetInfo hidden = UIRegistry::Find("DialogWheel/BtnClose");
    ASSERT_TRUE(hidden) << "inactive widgets are found too";
    EXPECT_FALSE(hidden.shown) << "but not shown";
    // Two widgets bear this name, one of them hidden, so a bare name needs this preference to be
    // useful.
    EXPECT_EQ(UIRegistry::Find("BtnClose").object, info.object) << "by bare name the shown one wins";
    EXPECT_FALSE(UIRegistry::Find("Missing")) << "an unknown name finds nothing";
    // "Shop/BtnClose" is the tail of "DialogShop/BtnClose", so a plain comparison of endings would
    // wrongly accept it.
    EXPECT_FALSE(UIRegistry::Find("Shop/BtnClose")) << "a path must match whole names";
}

TEST_F(UIRegistryTest, ReportsCoveredTransparentAndDisabledWidgets) {
    Canvas* canvas = MakeCanvas();
    Button* play = MakeButton("BtnPlay", canvas->transform(), {360, 200});
    Button* shop = MakeButton("BtnShop", canvas->transform(), {360, 400});
    Button* wheel = MakeButton("BtnWheel", canvas->transform(), {360, 600});
    play->SetInteractable(false);
    // The cover spans y 340..460 over the full width. It hides the shop button (350..450) and
    // leaves the other two, at 150..250 and 550..650, uncovered.
    MakeImage("Cover", canvas->transform(), {360, 400}, {720, 120}); // drawn over the shop button
    wheel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.0f);

    const UIWidgetInfo p = UIRegistry::Find("BtnPlay");
    EXPECT_TRUE(p.shown);
    EXPECT_FALSE(p.interactable) << "a disabled button is shown but not interactable";
    const UIWidgetInfo s = UIRegistry::Find("BtnShop");
    EXPECT_TRUE(s.shown);
    // Being covered does not alter shown: the two flags answer different questions, and a caller
    // that wants to tap needs both.
    EXPECT_FALSE(s.reachable) << "a covered button is not reachable";
    EXPECT_FALSE(UIRegistry::Find("BtnWheel").shown) << "a fully transparent button is not shown";
    (void)shop;
}

TEST_F(UIRegistryTest, ScriptedTapClicksThroughTheInputPath) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("BtnSpin", canvas->transform(), {360, 640});
    int clicks = 0;
    button->onClick += [&clicks] { ++clicks; };
    // True means that the press and release were queued; the click count is still 0 until the two
    // frames below have run.
    ASSERT_TRUE(UIRegistry::Tap("BtnSpin"));
    Step(2);
    EXPECT_EQ(clicks, 1) << "down in one frame, up in the next: one click";
    button->gameObject()->SetActive(false);
    EXPECT_FALSE(UIRegistry::Tap("BtnSpin")) << "a hidden button cannot be tapped";
    // A refused tap must leave the queue empty, or the next frame would deliver a press to
    // whatever lies at that point.
    EXPECT_FALSE(Input::HasQueuedEvents()) << "and nothing was queued";
}

} // namespace

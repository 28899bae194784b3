// The HUD's place in the game scene: every widget of the scripts is there under its name, the
// ones of the always-visible layer are shown and reachable where the board does not take the
// finger, they stay on the canvas and do not overlap, and the dialogs' widgets wait hidden.
#include "tests/game/hud/HudSceneFixture.h"

#include "engine/graphics/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/features/bonus/UIBonusManager.h"

#include <vector>

namespace {

class HudSceneTest : public HudSceneFixture {};

const char* const kHudButtons[] = {"touchbox", "shop",     "speedup",  "coca",    "diamonds",
                                   "wheel",    "settings", "missions", "language"};

Engine::Rect Bounds(const char* name) {
    return Engine::UIRegistry::Find(name).object->GetComponent<Engine::RectTransform>()->canvasBounds();
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST_F(HudSceneTest, EveryHudButtonIsShownAndReachableUnderItsName) {
    LoadHud();
    for (const char* name : kHudButtons) {
        const Engine::UIWidgetInfo widget = Engine::UIRegistry::Find(name);
        ASSERT_TRUE(widget) << name << " exists";
        EXPECT_TRUE(widget.shown) << name << " is shown";
        EXPECT_TRUE(widget.reachable) << name << " can be pressed";
        EXPECT_TRUE(widget.interactable) << name << " is a working button";
    }
}

TEST_F(HudSceneTest, HudButtonsStayOnTheCanvasApartAndOffTheCellsTouchAreas) {
    // The largest board: every cell usable.
    UseLevels({{16, 10}});
    LoadHud();
    ASSERT_EQ(board->GetMaxNodeActive(), 16) << "the whole 4 x 4 board";
    const Engine::Rect canvas{0.0f, 0.0f, 720.0f, 1280.0f};
    for (std::size_t i = 0; i < std::size(kHudButtons); ++i) {
        const Engine::Rect a = Bounds(kHudButtons[i]);
        EXPECT_TRUE(a.x >= canvas.x && a.y >= canvas.y && a.x + a.width <= canvas.width &&
                    a.y + a.height <= canvas.height)
            << kHudButtons[i] << " lies inside the 720 x 1280 canvas";
        for (std::size_t j = i + 1; j < std::size(kHudButtons); ++j)
            EXPECT_FALSE(Overlap(a, Bounds(kHudButtons[j])))
                << kHudButtons[i] << " and " << kHudButtons[j] << " overlap";
        // A press on a button must not also pick up a car: the centre is off every cell's hit area.
        const Engine::UIWidgetInfo widget = Engine::UIRegistry::Find(kHudButtons[i]);
        const Engine::Vector3 world =
            Engine::Camera::main()->ScreenToWorldPoint({widget.screenCenter.x, widget.screenCenter.y, 10.0f});
        const int column = board->GetIndexXWithPositionX(world.x);
        const int row = board->GetIndexYWithPositionY(world.y);
        EXPECT_TRUE(board->IsOutOfGrid(column, row))
            << kHudButtons[i] << " sits over the cell (" << column << ", " << row << ")";
    }
}

TEST_F(HudSceneTest, DialogWidgetsWaitHidden) {
    LoadHud();
    for (const char* name : {"bonus.watch", "bonus.close", "language.close", "language.en"}) {
        const Engine::UIWidgetInfo widget = Engine::UIRegistry::Find(name);
        ASSERT_TRUE(widget) << name << " is in the scene";
        EXPECT_FALSE(widget.shown) << name << " is hidden until its dialog opens";
    }
    EXPECT_FALSE(MessageShown()) << "no message at start";
    EXPECT_FALSE(NoticeShown()) << "no notice at start";
}

} // namespace

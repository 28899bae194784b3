// The HUD's place in the game scene: every widget of the scripts is there under its name, the
// ones of the always-visible layer are shown and reachable where the board does not take the
// finger, they stay on the canvas and do not overlap, and the dialogs' widgets wait hidden.
#include "tests/game/hud/HudSceneFixture.h"

#include "engine/graphics/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/features/bonus/UIBonusManager.h"
#include "game/scene/HudSceneParts.h"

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

TEST_F(HudSceneTest, TheBannerStripStaysFreeOfButtonsAndCells) {
    // The largest board: its lowest row is the closest to the bottom bar.
    UseLevels({{16, 10}});
    LoadHud();
    const float strip = HudSceneParts::BannerStripHeight;
    ASSERT_GT(strip, 0.0f) << "the banner takes a strip";
    for (const char* name : kHudButtons) {
        const Engine::Rect bounds = Bounds(name);
        EXPECT_GE(bounds.y, strip) << name << " lies above the banner's strip of " << strip << " px";
    }
    const Engine::Rect bar = Bounds("hud.bottom");
    EXPECT_GE(bar.y + 28.0f, strip - 0.01f) << "the bottom bar stands on the strip";
    const Engine::Rect slot = Bounds("hud.bannerslot");
    EXPECT_EQ(slot.y, 0.0f) << "the banner's slot lies along the bottom edge";
    EXPECT_EQ(slot.height, strip) << "and is the banner's height";
    // Every cell's picture is clear of the bottom bar (and so of the strip) and of the top bar.
    const float barTop = bar.y + bar.height;
    const float topBar = Bounds("hud.top").y;
    const Engine::Camera* camera = Engine::Camera::main();
    for (int row = 0; row < board->GetRow(); ++row) {
        for (int column = 0; column < board->GetColumn(); ++column) {
            const Engine::Vector3 centre = board->GetPositionWithIndex(column, row);
            const float half = board->GetBoardModel()._HeightOffset / 2.0f;
            const float bottom = camera->WorldToScreenPoint({centre.x, centre.y - half, 0.0f}).y;
            const float top = camera->WorldToScreenPoint({centre.x, centre.y + half, 0.0f}).y;
            EXPECT_GT(bottom, barTop) << "cell (" << column << ", " << row << ") is above the bottom bar";
            EXPECT_LT(top, topBar) << "cell (" << column << ", " << row << ") is below the top bar";
        }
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

// Where the board, the race line's row and the payout texts land in the built game scene with
// its real HUD: the full board clear of the bottom bar and the track, the line's slots and
// count on the pad for every capacity, payouts of racers finishing together apart,
// racing cells that tell the racing car's level, racers big enough to read.
#include "tests/game/hud/HudSceneFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/board/FXCoin.h"
#include "engine/graphics/TextRasterizer.h"
#include "game/services/art/TrackArt.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds the game scene with its HUD through the fixture and measures where things land, in world
// units. Each test first sets its levels and saved cars, then calls LoadHud, because the scene is
// built from them. After that it reads positions and sizes from the live objects, either at rest
// or after dragging cars onto the race line. The helpers turn canvas heights into world heights
// and search every root object of the active scene, so results are null or empty until a scene is
// loaded.
class BoardLayoutTest : public HudSceneFixture {
protected:
    // World y of a canvas height (the canvas spans the camera's view).
    static float WorldY(float canvasY) {
        // Orthographic size is half the view's height. A canvas y of zero maps to -half, the
        // middle to 0 and the reference height to +half, which holds for a camera centred on world
        // y 0.
        const float half = Engine::Camera::main()->orthographicSize();
        return (canvasY / Engine::Canvas::kReferenceHeight - 0.5f) * 2.0f * half;
    }
    // Checks each root's own name before searching below it and returns the first match in root
    // order. The result is null when nothing matches, so callers assert on it before use.
    static Engine::GameObject* Find(const char* name) {
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (root->name() == name)
                return root;
            if (Engine::Transform* found = root->transform().Find(name))
                return found->gameObject();
        }
        return nullptr;
    }
    std::vector<FXCoin*> ShownPayouts() const {
        std::vector<FXCoin*> all;
        // One vector is handed to every root in turn and gathers the payouts of the whole scene.
        // The false leaves inactive objects out, so only payouts on show are compared.
        for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
            root->GetComponentsInChildren<FXCoin>(all, false);
        return all;
    }
};

TEST_F(BoardLayoutTest, TheFullBoardStandsBetweenTheTrackAndTheBottomBar) {
    std::vector<SavedItem> items;
    // Levels run from 1 to 5 and differ between neighbouring cells: cell 0,0 gets 1, cell 0,1 gets
    // 2, and cell 3,3 gets 1 + 6 % 5 = 2.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            items.push_back({x, y, 1 + (x + y) % 5});
    SaveItems(items);
    UseLevels({{16, 6}});
    LoadHud(5);
    ASSERT_EQ(board->GetColumn(), 4) << "the full board";
    ASSERT_EQ(board->GetRow(), 4) << "the full board";

    Engine::GameObject* bar = Find("hud.bottom");
    ASSERT_NE(bar, nullptr) << "the HUD has its bottom bar";
    const float barTop = WorldY(bar->GetComponent<Engine::RectTransform>()->canvasBounds().yMax());
    // The track picture's lower edge: the board may not run onto the circuit either.
    Engine::GameObject* track = Find("Track");
    ASSERT_NE(track, nullptr) << "the scene has its track";
    const float trackBottom = track->transform().position().y - 5.6f / 2.0f;
    // Cell positions are centres, so half a cell height is taken off below and added above to get
    // the edges that must clear the bar and the track.
    const float half = board->GetBoardModel()._HeightOffset / 2.0f;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y) {
            const Engine::Vector3 centre = Centre(x, y);
            EXPECT_GE(centre.y - half, barTop + 0.05f)
                << "cell " << x << "," << y << " ends above the bottom bar (top at " << barTop << ")";
            EXPECT_LE(centre.y + half, trackBottom)
                << "cell " << x << "," << y << " starts below the track (edge at " << trackBottom << ")";
        }
    }
    EXPECT_GE(board->GetBoardModel()._HeightOffset, 0.9f) << "cells stay big enough to touch (90 px)";
}

TEST_F(BoardLayoutTest, TheLineRowStaysOnItsPadForEveryCapacity) {
    // The pad is drawn at the centre of the track picture, 100 pixels to the world unit.
    const float padHalf = static_cast<float>(TrackArt::kLinePadWidth) / 200.0f;
    // Every capacity gets its own scene. The pad's half width above is pixels / 100 for world
    // units and / 2 for the half, so a pad 400 pixels wide would reach 2 units to each side.
    for (int capacity : {2, 6, 10}) {
        SCOPED_TRACE("capacity " + std::to_string(capacity));
        UseLevels({{4, capacity}});
        LoadHud(2);
        Engine::GameObject* track = Find("Track");
        ASSERT_NE(track, nullptr) << "the scene has its track";
        const float padCentre = track->transform().position().x;
        const auto& slots = board->GetRendererBaseActive();
        ASSERT_EQ(static_cast<int>(slots.size()), capacity) << "one slot per place";
        const float size = board->_SizeBaseActive;
        // Slot positions are centres, so half a slot is added on either side to reach the outer
        // edges of the row.
        const float left = slots.front()->transform()->position().x - size / 2.0f;
        const float lastRight = slots.back()->transform()->position().x + size / 2.0f;
        // The widest count of this capacity ("10/10"), measured with the real font.
        const TextView& count = *board->_TextBaseActive;
        Engine::TextLayoutRequest request;
        const std::string full = std::to_string(capacity) + "/" + std::to_string(capacity);
        request.text = full;
        request.style = count.fontStyle();
        request.pixelSize = count.fontSize();
        // The measured width is in font pixels; dividing by the label's pixels per unit makes it
        // comparable with the world positions around it.
        const float countWidth = Engine::TextRasterizer::Measure(request).x / count.pixelsPerUnit();
        // The label's position is taken as the left edge of its text, so the text ends at this x
        // plus the measured width.
        const float countLeft = count.transform()->position().x;
        EXPECT_GE(left, padCentre - padHalf) << "the first slot on the pad";
        EXPECT_LE(countLeft + countWidth, padCentre + padHalf) << "the count \"" << full << "\" on the pad";
        EXPECT_GE(countLeft, lastRight) << "the count after the last slot, not over it";
        for (std::size_t i = 1; i < slots.size(); ++i)
            EXPECT_GE(slots[i]->transform()->position().x - slots[i - 1]->transform()->position().x, size)
                << "slot " << i << " beside the one before";
        // Drops this capacity's scene before the next pass loads one with another number of slots.
        Engine::SceneManager::Reset();
    }
}

TEST_F(BoardLayoutTest, PayoutsOfRacersFinishingTogetherDoNotPile) {
    UseLevels({{4, 3}});
    SaveItems({{0, 0, 1}, {1, 0, 1}, {0, 1, 1}});
    LoadHud(30);
    // Three cars sent one right after the other finish their laps a few frames apart.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}})
        Drag(Centre(x, y), LinePoint(), 0.0f);
    // A missing runner yields -1, which fails the assertion with a readable number instead of
    // dereferencing null.
    ASSERT_EQ(Runner() != nullptr ? Runner()->GetMovingCount() : -1, 3) << "three racers";
    int together = 0;
    // Starts far above any accepted distance and is only ever lowered by a pair of payouts.
    // Without such a pair it would stay at 100 and pass the last check, which is why together is
    // asserted first.
    float closest = 100.0f;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Step();
        const std::vector<FXCoin*> shown = ShownPayouts();
        if (shown.size() >= 2)
            ++together;
        for (std::size_t i = 0; i < shown.size(); ++i)
            for (std::size_t j = i + 1; j < shown.size(); ++j) {
                const Engine::Vector3 a = shown[i]->transform()->position();
                const Engine::Vector3 b = shown[j]->transform()->position();
                // Only the height difference counts, so two texts at the same height are too close
                // even when they stand side by side.
                closest = std::min(closest, std::abs(a.y - b.y));
            }
    }
    ASSERT_GT(together, 0) << "payout texts were shown together";
    EXPECT_GE(closest, 0.3f) << "texts shown together stay a text height apart";
}

TEST_F(BoardLayoutTest, ARacingCellShowsTheLevelOfItsCar) {
    UseLevels({{4, 3}});
    // The two cars have different levels, so a marker that took the other car's level would read 3
    // instead of 7.
    SaveItems({{0, 0, 7}, {1, 1, 3}});
    LoadHud(30);
    Drag(Centre(0, 0), LinePoint(), 0.5f);
    ASSERT_TRUE(Cell(0, 0)->IsIconBackShown()) << "the cell shows its racing marker";
    EXPECT_EQ(Cell(0, 0)->IconBackLevelText(), "7") << "with the level of the car out racing";
    ASSERT_NE(Cell(0, 0)->_TextLevelBack, nullptr) << "the marker has its level text";
    EXPECT_EQ(Cell(0, 0)->_TextLevelBack->text(), "7") << "drawn on the marker";
    EXPECT_TRUE(Cell(0, 0)->_TextLevelBack->gameObject()->activeInHierarchy()) << "and shown";
}

TEST_F(BoardLayoutTest, RacersAreDrawnAlmostAsBigAsTheCarsOnTheBoard) {
    UseLevels({{4, 3}});
    SaveItems({{0, 0, 2}});
    LoadHud(30);
    Drag(Centre(0, 0), LinePoint(), 0.5f);
    std::vector<BasePlaneMoving*> racers;
    for (Engine::GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects())
        root->GetComponentsInChildren<BasePlaneMoving>(racers, false);
    ASSERT_EQ(racers.size(), 1u) << "one racer on the track";
    const float racer = racers.front()->_RendererItem->size().x;
    const float cell = board->GetBoardModel()._WidthOffset;
    // The limit scales with the cell: for cells 1 unit wide a racer must be at least 0.7 units
    // wide.
    EXPECT_GE(racer, 0.7f * cell) << "a racer is drawn at " << racer << " units, cells are " << cell;
}

} // namespace

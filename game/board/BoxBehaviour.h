#pragma once
// A box standing in a cell of the merge grid: it holds one item definition, lands in its cell
// when placed, and opens on a tap into the item it holds. Boxes come from the BaseItemBox pool
// and go back to it when opened.
//
// On the board a box is always busy (the base answer): a press on it is a tap, never the start
// of a drag, and SetEnable, SetDisable and SetBusy do nothing. The cell records the level of the
// item inside, so a box not opened before the game ends comes back at the next start as that
// item.
//
// Landing (SetPosition): the box appears 3 world units above its cell and falls into it in
// 0.2 s with an overshoot; only then is it ready (IsReady) and plays its landing sound. A tap
// while it lands does nothing.
//
// Opening (TouchBusy, UnBox), when ready: the opening sound, an item of the held definition
// takes the cell (saved, with its appear effect), the box returns to its pool, a firework bursts
// where it stood, and the missions hear of the item owned. When no item could be made (its pool
// is exhausted) the box stays closed in its cell.
#include "game/core/BoxEnums.h"
#include "game/board/NodeComponent.h"

class BoxData;
class SpriteView;

class BoxBehaviour : public NodeComponent {
public:
    // Landing: drop height (world units) and seconds.
    static constexpr float kDropHeight = 3.0f;
    static constexpr float kLandSeconds = 0.2f;

    BoxBehaviour() = default;
    BoxBehaviour(const BoxBehaviour&) = default;

    // Scene data.
    SpriteView* _SpriteBox = nullptr;  // its picture
    const BoxData* _BoxData = nullptr; // pictures by kind

    // Landed and may be opened.
    bool IsReady = false;

    // NodeComponent.
    NodeComponent* TouchBusy() override;                           // opens the box
    NodeComponent* SetPosition(Engine::Vector3 position) override; // lands in the cell at position

    // The picture of a kind (none when the table has no record for it).
    void SetIcon(BoxEnums::BoxId id);
    // Opens the box when it has landed.
    void UnBox();

    void OnCloned(const Engine::CloneMap& map) override;
};

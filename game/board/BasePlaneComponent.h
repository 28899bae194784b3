#pragma once
// An item (a car) standing in a cell of the merge grid. It shows the board picture of its
// level; while it races it is hidden and busy (IsMinerGold), keeps its cell, and is linked to
// its racer on the race line. A tap on a racing item calls the racer back to the cell.
//
// Items come from the BaseItemGrid pool; the picture (and the level number drawn in its badge)
// sit on child objects so that the item's own scale can be animated (appear, merge) without
// touching the picture's size.
#include "game/board/ItemNodeImage.h"
#include "game/board/NodeComponent.h"
#include "game/core/SpriteView.h"
#include "game/core/TextView.h"

class BasePlaneMoving;

class BasePlaneComponent : public NodeComponent {
public:
    BasePlaneComponent() = default;
    BasePlaneComponent(const BasePlaneComponent&) = default;

    // Scene data.
    const ItemNodeImage* _ItemNodeImage = nullptr; // board pictures per level
    SpriteView* _RendererItem = nullptr;           // its picture
    TextView* _TextLevel = nullptr;                // the level number in the picture's badge

    // Busy = racing.
    bool IsMinerGold = false;

    // NodeComponent.
    NodeComponent* Init(const ItemNodeData* itemNodeData) override; // picture of the level, then base
    NodeComponent* TouchBusy() override;                            // calls the racer back
    NodeComponent* SetEnable() override;                            // shows the picture and number
    NodeComponent* SetDisable() override;                           // hides them
    NodeComponent* SetBusy(bool isBusy) override;
    bool IsBusy() const override { return IsMinerGold; }

    // The racer of this item while it races (nullptr otherwise).
    void SetPlaneMoving(BasePlaneMoving* basePlaneMoving) { _BasePlaneMoving = basePlaneMoving; }
    BasePlaneMoving* GetPlaneMoving() const { return _BasePlaneMoving; }

    void OnCloned(const Engine::CloneMap& map) override;

private:
    BasePlaneMoving* _BasePlaneMoving = nullptr;
};

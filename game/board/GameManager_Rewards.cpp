// The reward side of the board controller: boxes placed on random free cells, and opening every
// landed box at once (the tutorial's guided steps).
#include "game/board/GameManager.h"

#include "engine/log/Debug.h"
#include "engine/scene/GameObject.h"
#include "game/services/ApplicationManager.h"
#include "game/core/PoolExtension.h"
#include "game/board/BoxBehaviour.h"
#include "game/core/BoxEnums.h"
#include "game/board/NodeComponent.h"

namespace {

// The steps the three placements share. The item level is drawn only once a cell was found, so
// a full board consumes no draw.
template <typename DrawLevel> void PlaceBox(GameManager& board, BoxEnums::BoxId kind, DrawLevel drawLevel) {
    const Vector2Int cell = board.GetFreeIndexGrid();
    if (cell.x < 0 || cell.y < 0 || board.IsOutOfGrid(cell.x, cell.y))
        return;
    Engine::Transform* taken = PoolExtension::GetPool(PoolEnums::PoolId::BaseItemBox, true);
    BoxBehaviour* box = taken != nullptr ? taken->gameObject()->GetComponent<BoxBehaviour>() : nullptr;
    if (box == nullptr) {
        // The cell was taken off the free lists for this box: it is free again.
        board.SetFreeIndexGrid(cell.x, cell.y);
        Engine::Debug::LogWarning("GameManager: no box left in the pool base_item_box");
        return;
    }
    box->SetEnable();
    box->SetBusy(false);
    box->SetIndex(cell.x, cell.y);
    box->SetPosition(board.GetPositionWithIndex(cell.x, cell.y));
    box->Init(board.GetItemDefinition(drawLevel()));
    box->SetIcon(kind);
    board.SetNodeInGrid(cell.x, cell.y, box);
    if (kind == BoxEnums::BoxId::ShopBox)
        board.SetStateInGrid(cell.x, cell.y, false);
}

} // namespace

void GameManager::SetRandomReward() {
    PlaceBox(*this, BoxEnums::BoxId::RewardBox, [] {
        const ApplicationManager* application = ApplicationManager::InstanceLookup();
        return application != nullptr ? application->GetRandomItemReward() : 1;
    });
}

void GameManager::SetRandomTouchBoxReward() {
    PlaceBox(*this, BoxEnums::BoxId::RandomBox, [] {
        const ApplicationManager* application = ApplicationManager::InstanceLookup();
        return application != nullptr ? application->GetRandomItemTouchBox() : 1;
    });
}

void GameManager::SetBoxReward(std::int32_t item_level) {
    PlaceBox(*this, BoxEnums::BoxId::ShopBox, [item_level] { return item_level; });
}

void GameManager::ForceUnlockAllBoxes() {
    for (std::int32_t x = 0; x < GetColumn(); ++x)
        for (std::int32_t y = 0; y < GetRow(); ++y)
            if (NodeComponent* node = GetNodeInGrid(x, y);
                node != nullptr && node->GetPoolId() == PoolEnums::PoolId::BaseItemBox)
                node->TouchBusy();
}

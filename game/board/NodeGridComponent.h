#pragma once
// The cell object of the merge grid: a parking bay with three overlays, each a child object
// of the cell -- the ghost icon (a translucent picture of the lifted item's level), the racing
// marker and the merge-target outline. Every show or hide is skipped when the element is
// missing or already in the wanted state, so the board may call them freely every drag.
//
// Copies (the board makes one per cell from a template) point at their own overlays.
#include "engine/scene/GameObject.h"
#include "game/board/INodeGrid.h"
#include "game/board/ItemNodeImage.h"
#include "game/board/NodeComponent.h"
#include "game/core/SpriteView.h"
#include "game/core/TextView.h"

#include <cstdint>
#include <string>

class NodeGridComponent : public NodeComponent, public INodeGrid {
public:
    NodeGridComponent() = default;
    NodeGridComponent(const NodeGridComponent&) = default;

    // Scene data.
    const ItemNodeImage* _ItemNodeImage = nullptr;         // ghost pictures per level
    SpriteView* _SpriteRendererIcon = nullptr;             // ghost icon
    Engine::GameObject* _TransformIconBack = nullptr;      // racing marker
    TextView* _TextLevelBack = nullptr;                    // the racing car's level on the marker
    Engine::GameObject* _TransformOutlineSelect = nullptr; // merge-target outline

    // INodeGrid.
    void EnableIconItem(std::int32_t level) override;
    void DisableIconItem() override;
    void EnableIconBack(std::int32_t level) override;
    void DisableIconBack() override;
    void EnableOutline(std::int32_t instanceId, std::int32_t level) override;
    void DisableOutline() override;
    void SetInfo(std::int32_t instanceId, std::int32_t level) override;
    void SetState(bool isActive) override;
    void Enable() override;
    void Disable() override;

    // State (the board's tests and the tutorial read it).
    std::int32_t GetInstanceIdInCell() const { return _InstanceId; }
    std::int32_t GetLevelInCell() const { return _Level; }
    bool IsCellBusy() const { return _IsBusy; }
    bool IsCellActive() const { return _IsActive; }
    bool IsIconItemShown() const;
    bool IsIconBackShown() const;
    const std::string& IconBackLevelText() const { return m_LevelBackText; }
    bool IsOutlineShown() const;

    void OnCloned(const Engine::CloneMap& map) override;

private:
    static void Show(Engine::GameObject* element, bool shown);

    std::string m_LevelBackText; // the marker's level, as shown
    std::int32_t _InstanceId = -1;
    std::int32_t _Level = -1;
    bool _IsBusy = false;
    bool _IsActive = false;
};

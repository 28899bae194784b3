#pragma once
// The base of everything that stands in a cell of the merge grid -- an item (BasePlaneComponent),
// a box (BoxBehaviour) -- and of the cell object itself (NodeGridComponent). It knows the item
// definition it shows, its cell (column, row; -1 when it has none) and the pool it was taken
// from, so that whoever is done with it can give it back.
//
// The board drives every kind through the overridable operations below (they return the object
// itself, for chaining). The base shows nothing and counts as busy: a press on it is a tap,
// never the start of a drag. Definitions belong to the item table, which outlives the scene.
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "game/core/PoolEnums.h"
#include "game/core/ItemNodeData.h"

#include <cstdint>

class NodeComponent : public Engine::Component {
public:
    NodeComponent() = default;
    NodeComponent(const NodeComponent&) = default;

    // Scene data: the pool this object returns to.
    PoolEnums::PoolId _PoolId = PoolEnums::PoolId::None;

    // Overridable operations.
    // Stores the definition (none for a cell) and takes the scene object's id as identity.
    virtual NodeComponent* Init(const ItemNodeData* itemNodeData);
    virtual NodeComponent* TouchBusy(); // a tap while busy; base: nothing
    virtual NodeComponent* SetEnable(); // base: nothing
    virtual NodeComponent* SetPosition(Engine::Vector3 position);
    virtual NodeComponent* SetDisable();         // base: nothing
    virtual NodeComponent* SetBusy(bool isBusy); // base: nothing
    virtual bool IsBusy() const;                 // base: true

    // Place and identity.
    Engine::Vector3 GetPosition() const;
    NodeComponent* SetIndex(std::int32_t xColumn, std::int32_t yRow);
    std::int32_t GetIndexX() const { return _XColumn; }
    std::int32_t GetIndexY() const { return _YRow; }
    std::int32_t GetId() const { return _IndexId; }
    PoolEnums::PoolId GetPoolId() const { return _PoolId; }

    // The definition and what it says; level -1 and experience 0 without one.
    const ItemNodeData* GetItemNodeData() const { return _ItemNodeData; }
    std::int32_t GetLevel() const;
    std::int32_t GetExp() const;

protected:
    const ItemNodeData* _ItemNodeData = nullptr;
    std::int32_t _IndexId = 0;
    std::int32_t _XColumn = -1;
    std::int32_t _YRow = -1;
};

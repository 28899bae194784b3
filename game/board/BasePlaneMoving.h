#pragma once
// A racer on the race line: the race-line picture of an item that was sent racing. It exists
// only while its item is busy; the item keeps its grid cell the whole time. Registering puts it
// on the path runner's laps and adds its earning to the rate; unregistering takes both away.
//
// Racers come from the BaseItemMoving pool. Higher levels are drawn on top of lower ones
// (drawing order = the order at creation + the item level).
#include "engine/scene/Component.h"
#include "game/core/PoolEnums.h"
#include "game/core/ColorData.h"
#include "game/core/EffectView.h"
#include "game/board/IMoving.h"
#include "game/core/ItemNodeData.h"
#include "game/core/SpriteView.h"

#include <string>

class BasePlaneMoving : public Engine::Component, public IMoving {
public:
    BasePlaneMoving() = default;
    BasePlaneMoving(const BasePlaneMoving&) = default;

    // Scene data.
    PoolEnums::PoolId _PoolId = PoolEnums::PoolId::BaseItemMoving;
    SpriteView* _RendererItem = nullptr;   // race-line picture
    EffectView* _FxRunLine = nullptr;      // speed-up trail
    const ColorData* _ColorData = nullptr; // trail colour per level

    // Identity, taken when the object is created.
    int InstanceId = 0;

    // The definition of the racing item and its race-line picture (a picture name; "" keeps the
    // previous one).
    void SetItemData(const ItemNodeData* _itemNodeData, const std::string* spriteIcon);
    const ItemNodeData* GetItemNodeData() const { return _ItemNodeData; }

    // IMoving.
    void Register(int indexPoint) override;
    void Stop() override {}
    void UnRegister() override;
    void EnableFx() override;
    void DisableFx() override;
    Engine::Transform* GetTransform() override { return transform(); }

    // Gives the racer back to its pool.
    void ReturnToPools();

    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    const ItemNodeData* _ItemNodeData = nullptr;
    int _SortingOrderDefault = 0;
};

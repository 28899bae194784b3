#pragma once
// The board controller of the game scene: the merge grid, the one-finger input that merges,
// swaps and moves items and sends them racing, and the race line's capacity, slot indicators
// and finish effects. One per game scene (Singleton).
//
// The grid is indexed [column][row], column 0 leftmost, row 0 on top; all cells of the largest
// board (_MaxColumn x _MaxRow) are made at start-up and hidden, and the player's level decides
// how many are usable: the first _MaxNodeActive cells in row order from the top-left, so only
// the bottom row can be partly usable. Every loop over usable cells runs column by column (x
// outer, y inner) and stops a column at the first row that is not usable. The board re-centres
// on its centre (_DefaultPosition) whenever it grows.
//
// Invariants: an item stands in exactly the cell of its _ItemNode entry (a racing item too,
// hidden, until it is called back); the free lists hold exactly the usable cells without an
// item (a dragged item keeps its cell until the drop resolves); every SetNodeInGrid saves the
// cell's level at once. _IsReady is false from the start of a merge, swap, return or call-back
// animation until its completion, and is the only guard against overlapping board animations:
// while it is false, presses are ignored and a dragged item does not follow the finger.
//
// Input, every frame (Update) while _IsReady and _IsTouchReady: press on an item (busy items --
// racing items and boxes -- are tapped, never dragged), drag once the finger has moved 0.1 from
// the press point (the item follows in LateUpdate, after every frame's logic), release: a tap on
// a busy item calls it back or opens it; a drop merges with an equal item of the cell under the
// drop, swaps with another item, moves to an empty usable cell, goes racing on the race line
// when it has room, or glides back. Merges, swaps and line drops need _IsInteractGame (the
// tutorial may switch them off); moves do not.
//
// The cell hit areas are not centred on the cells: a column spans W/2 left of its centre to
// W/2 + D right of it, a row D below its centre to H above it.
//
// The parts are implemented by concern: GameManager.cpp (life cycle), GameManager_Grid.cpp
// (cells, geometry, free lists, items), GameManager_Effects.cpp (board animations),
// GameManager_Input.cpp (touch handling and merging), GameManager_RaceLine.cpp (line capacity,
// sending and calling back racers, finish effects), GameManager_Rewards.cpp (boxes placed on
// free cells and opened).
#include "engine/anim/Tween.h"
#include "engine/core/Delegate.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/WeakRef.h"
#include "game/board/EffectView.h"
#include "game/board/ItemNodeGroupData.h"
#include "game/board/ItemNodeImage.h"
#include "game/board/LevelData.h"
#include "game/board/SpriteView.h"
#include "game/board/TextView.h"
#include "game/board/Vector2Int.h"

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BasePlaneComponent;
class BasePlaneMoving;
class INodeGrid;
class NodeComponent;

class GameManager : public Singleton<GameManager> {
public:
    using Done = Engine::Delegate<void()>;

    // Effect durations, seconds.
    static constexpr float kMoveNodeSeconds = 0.1f;
    static constexpr float kPutNodeSeconds = 0.25f;
    static constexpr float kAppearSeconds = 0.25f;
    static constexpr float kMergeHalfSeconds = 0.2f;
    static constexpr float kMergeGrowSeconds = 0.2f;
    static constexpr float kStarSeconds = 0.5f;
    static constexpr float kBackToNodeSeconds = 0.2f;
    static constexpr float kShakeEndLineSeconds = 0.2f;
    // Finger travel from the press point that starts a drag, world units.
    static constexpr float kDragThreshold = 0.1f;
    // Drawing order added to a dragged item's picture so that it passes over the others.
    static constexpr int kDragSortingBoost = 100;

    GameManager() = default;
    GameManager(const GameManager&) = delete;

    // ---- Scene data: grid --------------------------------------------------------------------
    Engine::GameObject* _TransformNode = nullptr;         // cell template (NodeComponent + INodeGrid)
    Engine::Transform* _TransformStartPosition = nullptr; // grid centre; parent of all cells
    std::int32_t _MaxRow = 4;
    std::int32_t _MaxColumn = 4;
    float _DistanceOffset = 0.1f;                          // gap between cells
    float _WidthOffset = 1.0f;                             // cell width
    float _HeightOffset = 1.0f;                            // cell height
    const ItemNodeGroupData* _ItemNodeGroupData = nullptr; // item definitions
    const ItemNodeImage* _BaseMovingItemImage = nullptr;   // race-line pictures
    const ItemNodeImage* _BaseDisplayItemImage = nullptr;  // display pictures
    const LevelData* _LevelData = nullptr;                 // board size and line capacity per level
    Engine::Vector3 _HubExpPosition{};                     // star target when there is no HUD

    // ---- Scene data: race line ---------------------------------------------------------------
    Engine::Transform* _TransformLine = nullptr;    // line start, drop rectangle centre, indicators' parent
    Engine::Transform* _TransformEndLine = nullptr; // finish marker
    std::string _SpriteBaseActive = "slot_lit";     // indicator of a used place
    std::string _SpriteBaseDeActive = "slot_unlit"; // indicator of a free place
    TextView* _TextBaseActive = nullptr;            // "{0}/{1}" next to the indicators
    float _OffsetHeightSpriteBaseActive = 0.3f;     // indicator height H
    float _OffsetDistanceEachBase = 0.05f;          // gap between indicators D
    float _HeightLine = 1.0f;                       // drop rectangle
    float _WidthLine = 1.0f;
    EffectView* _AnimationEndLine = nullptr; // finish-marker animation (else a scale shake)
    EffectView* _AnimationCoin = nullptr;    // HUD coin animation
    EffectView* _FxExploseGold = nullptr;    // burst at the finish
    SpriteView* _EndLineRenderer = nullptr;  // finish-marker sprite
    int _SortingOrderBaseActive = 20;        // drawing order of the indicators
    float _SizeBaseActive = 0.0f;            // indicator picture size (0: its own)

    // Keeps the tables the pointers above refer to alive as long as the board.
    std::shared_ptr<const void> _SceneData;

    // ---- Grid (GameManager_Grid.cpp) ---------------------------------------------------------
    // Geometry: centre of a cell; column / row under a point (-1 before the first; values beyond
    // the board are returned as they are).
    Engine::Vector3 GetPositionWithIndex(std::int32_t xColumn, std::int32_t yRow) const;
    std::int32_t GetIndexXWithPositionX(float x) const;
    std::int32_t GetIndexYWithPositionY(float y) const;
    // The finger's screen position as a world point (Vector::Vector3Null without a camera).
    Engine::Vector3 ConvertScreenTouchToPosition() const;

    // Cells and their contents; operations outside _Column x _Row are ignored.
    NodeComponent* GetNodeInGrid(std::int32_t xColumn, std::int32_t yRow) const;
    bool IsExistsNodeInGrid(std::int32_t xColumn, std::int32_t yRow) const;
    bool IsOutOfGrid(std::int32_t xColumn, std::int32_t yRow) const;
    bool IsOutOfMaxBase(std::int32_t xColumn, std::int32_t yRow) const;
    void SetNodeInGrid(std::int32_t xColumn, std::int32_t yRow, NodeComponent* node); // saves the cell
    void SetStateInGrid(std::int32_t xColumn, std::int32_t yRow, bool isActive);
    void SetEnableNodeIconItem(std::int32_t level, std::int32_t xColumn, std::int32_t yRow);
    void SetDisableNodeIconItem(std::int32_t xColumn, std::int32_t yRow);
    void SetEnableNodeIconBack(std::int32_t xColumn, std::int32_t yRow);
    void SetDisableNodeIconBack(std::int32_t xColumn, std::int32_t yRow);
    void EnableOutlineSelected(std::int32_t instanceId, std::int32_t level);
    void DisableOutlineSelected();

    // Free cells: a random one taken out of the lists ((-1, -1) when the board is full), and the
    // bookkeeping.
    Vector2Int GetFreeIndexGrid();
    void SetFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow);
    void SetUnFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow);
    bool IsFreeIndexGrid() const;
    void InitFreeList();
    void UpdateFreeList();

    // Items: a new one of a definition in a cell (the caller takes the cell off the free lists);
    // a new highest item level.
    void SetBaseItemGrid(const ItemNodeData* itemNodeData, std::int32_t xColumn, std::int32_t yRow);
    void SetUnlockHighItem(std::int32_t level);
    // Board size for the player's level, re-centred.
    void InstanceBase();

    // Input switches: panels (EnableTouch/DisableTouch) and the tutorial (OnInteractGame).
    void EnableTouch() { _IsTouchReady = true; }
    void DisableTouch() { _IsTouchReady = false; }
    void OnInteractGame(bool state) { _IsInteractGame = state; }

    // For the tutorial: the first busy item's cell centre, the first free item's position,
    // positions of the first mergeable pair (empty when none); Vector3Null when none.
    Engine::Vector3 GetPositionBusyItemNode() const;
    Engine::Vector3 GetPositionFreeItemNode() const;
    std::vector<Engine::Vector3> GetRandomFreeToUseItemNode() const;

    // The item definition of a level (the table's first entry for an unknown level).
    const ItemNodeData* GetItemDefinition(std::int32_t level) const;
    void LoadBackgroundMusic();

    // ---- Effects (GameManager_Effects.cpp) ---------------------------------------------------
    // Each first finishes any animation still running on the same objects.
    void FxMoveNode(Engine::Vector3 position, NodeComponent* item, Done done);
    void FxPutNode(NodeComponent* item, Done done = {});
    void FxAppear(Engine::Transform* item, Done done = {});
    void FxDeAppear(Engine::Transform* item, Done done = {});
    void FxMergeTwo(Engine::Vector3 position, NodeComponent* first, NodeComponent* second, Done done);
    void FxStarsExp(Engine::Vector3 from, Engine::Vector3 to, Done done);
    void FXSunshine(Engine::Vector3 position);

    // ---- Race line (GameManager_RaceLine.cpp) ------------------------------------------------
    // The drop point lies strictly inside the line's rectangle and the line has room.
    bool IsSetItemForMinerGold(Engine::Vector3 position) const;
    void InitBaseActive();
    void InstanceBaseActive();         // capacity for the level, indicators laid out
    void UpdateBaseActiveForEarning(); // indicators, count text, colours, saved racer count
    void MinusBaseActive();
    void LoadBaseMoving();     // racers of the save, restored at start-up
    void LoadRevenueOffline(); // offline earnings at the restored rate
    // Calls an item back from the line: it glides home, shows again and the racer is pooled.
    void SetItemBackToNode(std::int32_t indexX, std::int32_t indexY, BasePlaneMoving* racer,
                           NodeComponent* item);
    void ShakeEndLine();
    void ShakeCoins();
    void FxExploseGold();
    void FxDisplayGold(Engine::Vector3 position, std::string_view text);
    Engine::Vector3 GetPositionStartLine() const;
    Engine::Vector3 GetPositionEndLine() const;

    // ---- Rewards (GameManager_Rewards.cpp) ---------------------------------------------------
    // One box on a random free cell, landing; nothing when the board is full. A reward box holds
    // an item of the reward table, a touch box one of the touch-box table, a shop box the item
    // bought (its cell shows no merge outline until an item is placed there).
    void SetRandomReward();
    void SetRandomTouchBoxReward();
    void SetBoxReward(std::int32_t item_level);
    // Opens every box that has landed; boxes still landing stay closed.
    void ForceUnlockAllBoxes();

    // ---- State (tests, tutorial, HUD) --------------------------------------------------------
    std::int32_t GetColumn() const { return _Column; }
    std::int32_t GetRow() const { return _Row; }
    std::int32_t GetMaxNodeActive() const { return _MaxNodeActive; }
    std::int32_t GetNumberBaseActive() const { return _NumberBaseActive; }
    std::int32_t GetMaxBaseActive() const { return _MaxBaseActive; }
    int GetFreeCount() const { return static_cast<int>(_FreeIndexXColumn.size()); }
    Vector2Int GetFreeAt(int index) const;
    INodeGrid* GetNodeGrid(std::int32_t xColumn, std::int32_t yRow) const;
    NodeComponent* GetGridNode(std::int32_t xColumn, std::int32_t yRow) const;
    const std::vector<SpriteView*>& GetRendererBaseActive() const { return _RendererBaseActive; }
    bool IsReady() const { return _IsReady; }
    bool IsTouchReady() const { return _IsTouchReady; }
    bool IsStarted() const { return m_Started; } // the board is built from the save
    bool IsInteractGame() const { return _IsInteractGame; }
    bool IsDragging() const { return _IsDrag; }
    bool IsBeginDrag() const { return _IsBeginDrag; }

    // ---- Life cycle (GameManager.cpp) --------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // Grid.
    void InitNodes();
    void InitGrids();
    void LoadBase();
    bool IsUsable(std::int32_t xColumn, std::int32_t yRow) const;
    static int CellIndex(std::int32_t xColumn, std::int32_t yRow, std::int32_t rows) {
        return xColumn * rows + yRow;
    }
    void HandleStateInteractGame(const std::any& payload);

    // Input.
    void UpdateTouch();
    void OnPress();
    void OnHeld();
    void OnRelease();
    void ResolveDrop();
    void DropMerge(NodeComponent* first, NodeComponent* second);
    void DropSwap(NodeComponent* dragged, NodeComponent* other);
    void DropMove(NodeComponent* dragged);
    void DropReturn(NodeComponent* dragged);
    void OnMergeCompleted(NodeComponent* merged, NodeComponent* consumed);
    void SetDragSorting(NodeComponent* node, bool lifted);

    // Race line.
    bool SetItemForMinerGold(NodeComponent* node); // sends an item racing; false: no racer
    void LinkRacer(BasePlaneComponent* item, BasePlaneMoving* racer);
    void PlaceBaseActive();

    // Run-time state (grid side), in the order of the design.
    Engine::Vector3 _DefaultPosition{};
    Engine::Vector3 _SetPosition{};
    Engine::Vector3 _DragPosition{};
    Engine::Vector3 _OffsetPosition{};
    Engine::WeakRef<Engine::Camera> _MainCamera;
    bool _IsDrag = false;
    bool _IsBeginDrag = false;
    bool _IsReady = true;
    bool _IsRenderDrag = false;
    bool _IsTouchReady = true;
    bool _IsNodeInBusy = false;
    bool _IsEnableOutline = false;
    bool _IsInteractGame = true;
    Vector2Int _PreviousIndex;
    Vector2Int _LastIndex;
    Vector2Int _FreeIndex;
    std::vector<NodeComponent*> _ItemNode; // [column][row], flattened column-major
    std::vector<NodeComponent*> _GridNode;
    NodeComponent* _NodeComponentInDrag = nullptr;
    NodeComponent* _NodeComponentMerge = nullptr;
    std::vector<std::int32_t> _FreeIndexXColumn;
    std::vector<std::int32_t> _FreeIndexYColumn;
    std::vector<INodeGrid*> _INodeGrids;
    Engine::Transform* _TransformInDrag = nullptr;
    std::int32_t _Row = 0;
    std::int32_t _Column = 0;
    std::int32_t _MaxNodeActive = 0;
    Engine::AnyDelegate HandleStateInteractGameDelegate;

    // Run-time state (race line).
    Engine::Vector3 _PositionLine{};
    Engine::Vector3 _PositionEndLine{};
    std::int32_t _NumberBaseActive = 0;
    std::int32_t _MaxBaseActive = 0;
    std::vector<SpriteView*> _RendererBaseActive;
    std::string m_CountText; // "{0}/{1}" of the indicators, reused
    bool m_Started = false;
};

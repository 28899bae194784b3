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
// The grid itself -- geometry, growth, cell contents, free lists, the saved cells and the drop
// rules -- is a plain BoardModel the controller owns; the controller adds the scene: the cell
// objects, the items' pictures and animations, the finger and the race line.
//
// Invariants: an item stands in exactly the cell of its model entry (a racing item too,
// hidden, until it is called back); the free lists hold exactly the usable cells without an
// item (a dragged item keeps its cell until the drop resolves); every SetNodeInGrid saves the
// cell's level at once. _IsReady is false from the start of a merge, swap, return or call-back
// animation until its completion, and is the only guard against overlapping board animations:
// while it is false, presses are ignored and a dragged item does not follow the finger.
//
// Input, every frame (Update) while _IsReady and _IsTouchReady, one InputState at a time:
// press on an item (busy items -- racing items and boxes -- are tapped, never dragged), drag
// once the finger has moved 0.1 from the press point (the item follows in LateUpdate, after
// every frame's logic), release: a tap on a busy item calls it back or opens it; a drop merges
// with an equal item of the cell under the drop, swaps with another item, moves to an empty
// usable cell, goes racing on the race line when it has room, or glides back. Merges, swaps and
// line drops need _IsInteractGame (the tutorial may switch them off); moves do not. The four
// switches (_IsReady, _IsTouchReady, _IsInteractGame, _IsEnableOutline) are independent of the
// input state and of each other.
//
// Lap payouts are the earnings keeper's; the board only shows them at the finish (OnLapPaid).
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
#include "game/core/ActionTraits.h"
#include "game/core/EffectView.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/core/GameManagerExtension.h"
#include "game/board/BoardModel.h"
#include "game/core/EffectView.h"
#include "game/core/ItemNodeGroupData.h"
#include "game/board/ItemNodeImage.h"
#include "game/core/LevelData.h"
#include "game/core/SpriteView.h"
#include "game/core/TextView.h"
#include "game/core/Vector2Int.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BasePlaneComponent;
class BasePlaneMoving;
class EarningManager;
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

    // The finger's part in the board, one state at a time. A press on a busy item never lifts it.
    enum class InputState : std::uint8_t {
        Idle,        // no press in progress
        Pressed,     // a free item is held; the finger has not yet moved kDragThreshold
        Dragging,    // the free item is lifted and stands where the finger last was
        DragPending, // the finger moved this frame: the lifted item follows it in LateUpdate
        PressedBusy, // a busy item is held: released now, it is a tap
        DraggedBusy, // the finger left a busy item: the release does nothing
    };

    GameManager() = default;
    GameManager(const GameManager&) = delete;

    // ---- Scene data: grid --------------------------------------------------------------------
    Engine::GameObject* _TransformNode = nullptr;          // cell template (NodeComponent + INodeGrid)
    Engine::Transform* _TransformStartPosition = nullptr;  // grid centre; parent of all cells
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

    // The grid's model; its editor geometry (_MaxColumn, _MaxRow, _WidthOffset, _HeightOffset,
    // _DistanceOffset) is set there before the board starts.
    BoardModel& GetBoardModel() { return m_Board; }
    const BoardModel& GetBoardModel() const { return m_Board; }

    // ---- Grid (GameManager_Grid.cpp) ---------------------------------------------------------
    // Geometry: centre of a cell; column / row under a point (-1 before the first; values beyond
    // the board are returned as they are).
    Engine::Vector3 GetPositionWithIndex(std::int32_t xColumn, std::int32_t yRow) const {
        return m_Board.GetPositionWithIndex(xColumn, yRow);
    }
    std::int32_t GetIndexXWithPositionX(float x) const { return m_Board.GetIndexXWithPositionX(x); }
    std::int32_t GetIndexYWithPositionY(float y) const { return m_Board.GetIndexYWithPositionY(y); }
    // The finger's screen position as a world point (Vector::Vector3Null without a camera).
    Engine::Vector3 ConvertScreenTouchToPosition() const;

    // Cells and their contents; operations outside _Column x _Row are ignored.
    NodeComponent* GetNodeInGrid(std::int32_t xColumn, std::int32_t yRow) const {
        return m_Board.GetNodeInGrid(xColumn, yRow);
    }
    bool IsExistsNodeInGrid(std::int32_t xColumn, std::int32_t yRow) const {
        return GetNodeInGrid(xColumn, yRow) != nullptr;
    }
    bool IsOutOfGrid(std::int32_t xColumn, std::int32_t yRow) const {
        return m_Board.IsOutOfGrid(xColumn, yRow);
    }
    bool IsOutOfMaxBase(std::int32_t xColumn, std::int32_t yRow) const {
        return m_Board.IsOutOfMaxBase(xColumn, yRow);
    }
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
    Vector2Int GetFreeIndexGrid() { return m_Board.GetFreeIndexGrid(); }
    void SetFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow) {
        m_Board.SetFreeIndexGrid(xColumn, yRow);
    }
    void SetUnFreeIndexGrid(std::int32_t xColumn, std::int32_t yRow) {
        m_Board.SetUnFreeIndexGrid(xColumn, yRow);
    }
    bool IsFreeIndexGrid() const { return m_Board.IsFreeIndexGrid(); }
    void InitFreeList() { m_Board.InitFreeList(); }
    void UpdateFreeList() { m_Board.UpdateFreeList(); }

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
    // The level-up: fireworks over the board and the line, the fanfare, and the cells the new
    // level added growing in one after the other.
    void CelebrateLevelUp();
    static constexpr float kGrowInSeconds = 0.45f;
    static constexpr float kGrowInStagger = 0.06f;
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
    std::int32_t GetColumn() const { return m_Board.GetColumn(); }
    std::int32_t GetRow() const { return m_Board.GetRow(); }
    std::int32_t GetMaxNodeActive() const { return m_Board.GetMaxNodeActive(); }
    std::int32_t GetNumberBaseActive() const { return _NumberBaseActive; }
    std::int32_t GetMaxBaseActive() const { return _MaxBaseActive; }
    int GetFreeCount() const { return m_Board.GetFreeCount(); }
    Vector2Int GetFreeAt(int index) const { return m_Board.GetFreeAt(index); }
    INodeGrid* GetNodeGrid(std::int32_t xColumn, std::int32_t yRow) const;
    NodeComponent* GetGridNode(std::int32_t xColumn, std::int32_t yRow) const;
    const std::vector<SpriteView*>& GetRendererBaseActive() const { return _RendererBaseActive; }
    bool IsReady() const { return _IsReady; }
    bool IsTouchReady() const { return _IsTouchReady; }
    bool IsStarted() const { return m_Started; } // the board is built from the save
    bool IsInteractGame() const { return _IsInteractGame; }
    InputState GetInputState() const { return m_InputState; }
    // The finger has moved kDragThreshold since the press (busy item or not).
    bool IsDragging() const {
        return m_InputState == InputState::Dragging || m_InputState == InputState::DragPending ||
               m_InputState == InputState::DraggedBusy;
    }
    // A press on an item is in progress.
    bool IsBeginDrag() const { return m_InputState != InputState::Idle; }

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
    void HandleStateInteractGame(bool state);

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
    // A lap was paid: the finish shakes, the coins jump, the payout text rises.
    void OnLapPaid(std::string_view text);

    // Run-time state (grid side), in the order of the design; the grid's own state is the model.
    BoardModel m_Board;
    Engine::Vector3 _SetPosition{};
    Engine::Vector3 _DragPosition{};
    Engine::Vector3 _OffsetPosition{};
    Engine::WeakRef<Engine::Camera> _MainCamera;
    InputState m_InputState = InputState::Idle;
    bool _IsReady = true;
    bool _IsTouchReady = true;
    bool _IsEnableOutline = false;
    bool _IsInteractGame = true;
    Vector2Int _PreviousIndex;
    Vector2Int _LastIndex;
    std::vector<NodeComponent*> _GridNode; // the cell objects, indexed as the model's cells
    NodeComponent* _NodeComponentInDrag = nullptr;
    NodeComponent* _NodeComponentMerge = nullptr;
    std::vector<INodeGrid*> _INodeGrids;
    Engine::Transform* _TransformInDrag = nullptr;
    ActionListener<ActionEnums::ActionID::SetStateInteractGame> HandleStateInteractGameDelegate;

    // Run-time state (race line).
    Engine::Vector3 _PositionLine{};
    Engine::Vector3 _PositionEndLine{};
    std::int32_t _NumberBaseActive = 0;
    std::int32_t _MaxBaseActive = 0;
    std::vector<SpriteView*> _RendererBaseActive;
    std::string m_CountText;                    // "{0}/{1}" of the indicators, reused
    std::vector<char> m_UsableBefore;           // per cell: usable before the last InstanceBase
    float m_LastPayoutTime = -1.0f;             // game time of the last payout text
    int m_PayoutLane = 0;                       // its lane below the finish
    Engine::WeakRef<EarningManager> m_Earnings; // whose lap payouts the board shows
    bool m_Started = false;
    GameManagerExtension::Installed m_ExtensionFront; // from Start until OnDestroy
};
